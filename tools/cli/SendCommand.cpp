// fxnfe send ARQUIVO [--sync] [--zip] [--lote N] OPTIONS: signs, validates and sends an NF-e (or
// nfeProc) file as the application does, polls the result unless synchronous, and reports the
// protocol; the processed document is written to the save folder.
#include "CliWebServices.h"
#include "Exception.h"
#include "NotaFiscal.h"
#include "TFxNFe.h"
#include "TWebServices.h"

namespace {
QString uso() {
    return QStringLiteral("ARQUIVO [--sync] [--zip] [--lote N] ") + CliWebServices::usoOpcoes();
}

int send(const QStringList &args, QTextStream &out, QTextStream &) {
    QStringList flags;
    const QStringList resto =
        CliWebServices::separarFlags(args, {QStringLiteral("sync"), QStringLiteral("zip")}, flags);
    QHash<QString, QString> valores;
    QStringList nomes = CliWebServices::nomesOpcoes();
    nomes << QStringLiteral("lote");
    const QStringList arquivos = CliDocumento::opcoes(resto, nomes, valores);
    if (arquivos.size() != 1)
        throw CliFalha{QStringLiteral("Uso: fxnfe send ") + uso()};
    bool ok = true;
    const qint64 lote = valores.value(QStringLiteral("lote"), QStringLiteral("1")).toLongLong(&ok);
    if (!ok || lote <= 0)
        throw CliFalha{QStringLiteral("Lote inválido: ") + valores.value(QStringLiteral("lote"))};

    TFxNFe fxnfe;
    CliWebServices::configurar(fxnfe, valores);
    try {
        if (!fxnfe.NotasFiscais.LoadFromFile(arquivos.first()))
            throw CliFalha{QStringLiteral("Nenhuma NF-e no arquivo: ") + arquivos.first()};
    } catch (const Exception &e) {
        throw CliFalha{e.Message()};
    }

    const bool sincrono = flags.contains(QStringLiteral("sync"));
    const bool sucesso = CliWebServices::executar(
        [&] { return fxnfe.Enviar(lote, false, sincrono, flags.contains(QStringLiteral("zip"))); });
    TWebServices &ws = *fxnfe.WebServices;
    CliWebServices::imprimir(out, ws.Enviar);
    if (!ws.Enviar.Recibo.isEmpty())
        out << "Recibo: " << ws.Enviar.Recibo << Qt::endl;
    if (ws.Retorno.Requisicoes > 0)
        out << "Retorno: " << ws.Retorno.Msg.trimmed() << Qt::endl;
    for (int i = 0; i < fxnfe.NotasFiscais.Count(); ++i) {
        const NotaFiscal &nota = fxnfe.NotasFiscais.Items(i);
        out << nota.NumID() << ": " << nota.cStat() << " - " << nota.Msg();
        if (!nota.NFe.procNFe.nProt.isEmpty())
            out << " (protocolo " << nota.NFe.procNFe.nProt << ")";
        out << Qt::endl;
    }
    return sucesso ? cliOk : cliInvalido;
}

const CliRegistration registro({QStringLiteral("send"), uso(),
                                QStringLiteral("assina, valida e envia NF-e à SEFAZ (assíncrono, "
                                               "ou síncrono com --sync)"),
                                send});
} // namespace
