// fxnfe status OPTIONS: asks the configured state's authority whether its services run (107).
#include "CliWebServices.h"
#include "TFxNFe.h"
#include "TWebServices.h"

namespace {
// Takes no positional arguments: whatever opcoes returns beyond the named options ends in the
// usage message.
int status(const QStringList &args, QTextStream &out, QTextStream &) {
    QHash<QString, QString> valores;
    if (!CliDocumento::opcoes(args, CliWebServices::nomesOpcoes(), valores).isEmpty())
        throw CliFalha{QStringLiteral("Uso: fxnfe status ") + CliWebServices::usoOpcoes()};
    TFxNFe fxnfe;
    CliWebServices::configurar(fxnfe, valores);
    // A reference into fxnfe, so the object that runs the query is the one whose answer is printed
    // below.
    TNFeStatusServico &servico = fxnfe.WebServices->StatusServico;
    const bool ok = CliWebServices::executar([&] { return servico.Executar(); });
    // Printed before the exit code is chosen, so a result of false still shows the answer's fields
    // and then returns cliInvalido.
    CliWebServices::imprimir(out, servico);
    out << "tMed: " << servico.TMed << Qt::endl;
    return ok ? cliOk : cliInvalido;
}

const CliRegistration registro({QStringLiteral("status"), CliWebServices::usoOpcoes(),
                                QStringLiteral("consulta o status do serviço da SEFAZ (107 = em "
                                               "operação)"),
                                status});
} // namespace
