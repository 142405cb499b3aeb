// fxnfe send ARQUIVO [--sync] [--zip] [--lote N] OPTIONS: asks the authority about the document's
// key first (an earlier send may have gone through unheard), then signs, validates and sends an
// NF-e (or nfeProc) file as the application does, polls the result unless synchronous, and reports
// the protocol. The processed document is written to the save folder; the input file is never
// rewritten. Without --lote the batch gets the installation's next number. When the outcome is
// unknown (a lost answer) the receipt is printed, and `consult KEY --nfe ARQUIVO` finishes the job.
#include "CliWebServices.h"
#include "Exception.h"
#include "NotaFiscal.h"
#include "TFxNFe.h"
#include "TNotasFiscais.h"
#include "TWebServices.h"

namespace {
QString uso() {
    return QStringLiteral("ARQUIVO [--sync] [--zip] [--lote N] ") + CliWebServices::usoOpcoes();
}

int send(const QStringList &args, QTextStream &out, QTextStream &err) {
    QStringList flags;
    const QStringList resto =
        CliWebServices::separarFlags(args, {QStringLiteral("sync"), QStringLiteral("zip")}, flags);
    QHash<QString, QString> valores;
    QStringList nomes = CliWebServices::nomesOpcoes();
    nomes << QStringLiteral("lote");
    const QStringList arquivos = CliDocumento::opcoes(resto, nomes, valores);
    if (arquivos.size() != 1)
        throw CliFalha{QStringLiteral("Uso: fxnfe send ") + uso()};

    TFxNFe fxnfe;
    CliWebServices::configurar(fxnfe, valores);
    const qint64 lote = CliWebServices::lote(fxnfe, valores);
    CliWebServices::carregarNFe(fxnfe, arquivos.first());

    const bool sincrono = flags.contains(QStringLiteral("sync"));
    TWebServices &ws = *fxnfe.WebServices;
    bool sucesso = false;
    try {
        sucesso = CliWebServices::executar([&] {
            return fxnfe.EnviarConsultandoAntes(lote, false, sincrono,
                                                flags.contains(QStringLiteral("zip")));
        });
    } catch (const CliFalha &) {
        // The batch may have been authorised without us hearing of it: what is known goes out.
        out << "Lote: " << lote << Qt::endl;
        if (!ws.Enviar.Recibo.isEmpty())
            out << "Recibo: " << ws.Enviar.Recibo << Qt::endl;
        // A batch that went out without an answer, or whose result was never heard, may have
        // been authorised: only a query of the key tells.
        const bool desconhecido =
            !ws.Enviar.Envelope.isEmpty() &&
            (ws.Enviar.cStat == 0 || (!ws.Enviar.Recibo.isEmpty() && ws.Retorno.ProtNFe.isEmpty()));
        if (desconhecido)
            for (int i = 0; i < fxnfe.NotasFiscais.Count(); ++i)
                if (!fxnfe.NotasFiscais.Items(i).Confirmada())
                    err << "Resultado desconhecido; conclua com: fxnfe consult "
                        << fxnfe.NotasFiscais.Items(i).NumID() << " --nfe " << arquivos.first()
                        << Qt::endl;
        throw;
    }
    out << "Lote: " << lote << Qt::endl;
    CliWebServices::imprimir(out, ws.Enviar);
    if (!ws.Enviar.Recibo.isEmpty())
        out << "Recibo: " << ws.Enviar.Recibo << Qt::endl;
    if (ws.Retorno.Requisicoes > 0)
        out << "Retorno: " << ws.Retorno.Msg.trimmed() << Qt::endl;
    CliWebServices::imprimirNotas(out, fxnfe);
    return sucesso ? cliOk : cliInvalido;
}

const CliRegistration registro({QStringLiteral("send"), uso(),
                                QStringLiteral("assina, valida e envia NF-e à SEFAZ (assíncrono, "
                                               "ou síncrono com --sync)"),
                                send});
} // namespace
