// fxnfe consult CHAVE OPTIONS: asks the authority of the key's state what it holds about the key
// (protocol, cancellation, events); the answer is saved as <key>-sit.xml in the save folder.
#include "CliWebServices.h"
#include "Exception.h"
#include "TFxNFe.h"
#include "TWebServices.h"

#include <QDateTime>

namespace {
QString uso() {
    return QStringLiteral("CHAVE ") + CliWebServices::usoOpcoes();
}

int consult(const QStringList &args, QTextStream &out, QTextStream &) {
    QHash<QString, QString> valores;
    const QStringList chaves = CliDocumento::opcoes(args, CliWebServices::nomesOpcoes(), valores);
    if (chaves.size() != 1)
        throw CliFalha{QStringLiteral("Uso: fxnfe consult ") + uso()};
    TFxNFe fxnfe;
    CliWebServices::configurar(fxnfe, valores);
    TNFeConsulta &consulta = fxnfe.WebServices->Consulta;
    try {
        consulta.setNFeChave(chaves.first());
    } catch (const Exception &e) {
        throw CliFalha{e.Message()};
    }
    const bool ok = CliWebServices::executar([&] { return consulta.Executar(); });
    CliWebServices::imprimir(out, consulta);
    if (!consulta.Protocolo.isEmpty())
        out << "Protocolo: " << consulta.Protocolo << Qt::endl;
    if (consulta.DhRecbto > 0)
        out << "dhRecbto: " << DateTimeUtil::toQDateTime(consulta.DhRecbto).toString(Qt::ISODate)
            << Qt::endl;
    out << "Cancelada: " << (consulta.Cancelado ? "sim" : "não") << Qt::endl;
    for (const TProcEventoNFe &e : consulta.procEventoNFe)
        out << "Evento " << e.tpEvento << " seq " << e.nSeqEvento << ": " << e.cStat << " - "
            << e.xMotivo << " (protocolo " << e.nProt << ")" << Qt::endl;
    return ok ? cliOk : cliInvalido;
}

const CliRegistration registro({QStringLiteral("consult"), uso(),
                                QStringLiteral("consulta a situação de uma chave de acesso na "
                                               "SEFAZ"),
                                consult});
} // namespace
