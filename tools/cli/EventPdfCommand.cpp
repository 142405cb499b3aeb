// fxnfe event-pdf ARQUIVO [--nfe NFE] [--out PDF] [--logo IMAGEM]: the print of an event (a
// processed event, a single event or a batch) as a PDF, with the issuer and recipient of the NF-e
// when its XML is given.
#include "CliDanfe.h"
#include "DANFeFormato.h"
#include "Exception.h"
#include "TEventoDANFe.h"
#include "TFxNFeDANFeRL.h"
#include "TFxXmlDocument.h"
#include "TRetEventoNFe.h"

namespace {

// A processed event carries its registration in retEvento: read it as the answer it came in.
TRetInfEvento registroDoEvento(const QByteArray &xml) {
    TFxXmlDocument doc;
    try {
        doc.LoadFromXml(xml);
    } catch (const Exception &) {
        return {};
    }
    const TFxXmlNode ret = doc.Root().ChildAnyNs(QStringLiteral("retEvento"));
    if (ret.isNull())
        return {};
    TRetEventoNFe resposta;
    resposta.LerXml("<retEnvEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\">" +
                    ret.OuterXml() + "</retEnvEvento>");
    return resposta.retEvento.isEmpty() ? TRetInfEvento() : resposta.retEvento.first();
}

int eventPdf(const QStringList &args, QTextStream &out, QTextStream &) {
    QHash<QString, QString> valores;
    QSet<QString> marcadas;
    const QStringList arquivos = CliDanfe::opcoes(
        args, {QStringLiteral("out"), QStringLiteral("nfe"), QStringLiteral("logo")}, {}, valores,
        marcadas);
    if (arquivos.size() != 1)
        throw CliFalha{
            QStringLiteral("Uso: fxnfe event-pdf ARQUIVO [--nfe NFE] [--out PDF] [--logo IMAGEM]")};
    const QByteArray xml = CliDocumento::lerArquivo(arquivos.first());
    TRetEventoNFe lido;
    if (!lido.LerXml(xml) || lido.InfEvento.chNFe.isEmpty())
        throw CliFalha{QStringLiteral("O arquivo não contém um evento de NF-e (procEventoNFe, "
                                      "evento ou envEvento).")};
    const TEventoDANFe evento = TEventoDANFe::De(lido.InfEvento, registroDoEvento(xml));

    TNFe nfe;
    const QString arquivoNFe = valores.value(QStringLiteral("nfe"));
    if (!arquivoNFe.isEmpty())
        CliDocumento::lerNFe(CliDocumento::lerArquivo(arquivoNFe), nfe);

    TFxNFeDANFeRL componente;
    CliDanfe::configurarComoAplicacao(componente);
    componente.Logo = valores.value(QStringLiteral("logo"));
    componente.setFonteEventos([evento] { return std::vector<TEventoDANFe>{evento}; });
    CliDanfe::destino(componente, valores.value(QStringLiteral("out")),
                      QString::number(evento.tpEvento) + DANFeFormato::Digitos(evento.chNFe) +
                          QStringLiteral("-evento.pdf"));
    QString arquivo;
    try {
        arquivo = componente.ImprimirEVENTOPDF(arquivoNFe.isEmpty() ? nullptr : &nfe);
    } catch (const Exception &e) {
        throw CliFalha{e.Message(), cliInvalido};
    }
    out << arquivo << Qt::endl;
    return cliOk;
}

const CliRegistration registro(
    {QStringLiteral("event-pdf"), QStringLiteral("ARQUIVO [--nfe NFE] [--out PDF] [--logo IMAGEM]"),
     QStringLiteral("grava em PDF a impressão de um evento (carta de correção, cancelamento...)"),
     eventPdf});
} // namespace
