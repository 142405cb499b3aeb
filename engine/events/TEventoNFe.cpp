/*
 * Writes, signs and checks a batch of NF-e events, and reads a stored event back into it. GerarXML
 * must come before MontarMensagem, because signing cuts the events out of the text in XmlEnvio and
 * not out of the items. MontarMensagem then takes the type of each event from Evento by position,
 * so the items must keep their order and types between the two calls. Reading goes through
 * TRetEventoNFe, once for the event and once more for its registration.
 */
#include "TEventoNFe.h"

#include "FxDFeException.h"
#include "TDFeSSL.h"
#include "TEventoNFeWriter.h"
#include "TFxXmlDocument.h"
#include "TRetEventoNFe.h"
#include "XmlDeclaration.h"

namespace {
const QString CRLF = QStringLiteral("\r\n");
const QByteArray NAMESPACE_NFE = "http://www.portalfiscal.inf.br/nfe";

// The events of the batch text in order; cabeca receives what precedes the first one.
QList<QByteArray> separarEventos(const QByteArray &texto, QByteArray &cabeca) {
    // The space in the searched start tag keeps longer element names out and relies on evento
    // carrying an attribute. The 9 added to fim is the length of the end tag, so each piece
    // includes it. What follows the last event is dropped.
    QList<QByteArray> eventos;
    const qsizetype primeiro = texto.indexOf("<evento ");
    cabeca = primeiro < 0 ? texto : texto.left(primeiro);
    qsizetype inicio = primeiro;
    while (inicio >= 0) {
        const qsizetype fim = texto.indexOf("</evento>", inicio);
        if (fim < 0)
            break;
        eventos << texto.mid(inicio, fim + 9 - inicio);
        inicio = texto.indexOf("<evento ", fim);
    }
    return eventos;
}

// The content of an event's detEvento, wrapped again so the detail schema sees it as its root.
QByteArray detalhe(const QByteArray &evento, const QString &versao) {
    const qsizetype abre = evento.indexOf("<detEvento");
    const qsizetype conteudo = evento.indexOf('>', abre) + 1;
    const qsizetype fecha = evento.lastIndexOf("</detEvento>");
    if (abre < 0 || conteudo <= 0 || fecha < conteudo)
        return {};
    // The event's own start tag is replaced because the cut content no longer inherits the
    // namespace declared on evento.
    return "<detEvento versao=\"" + versao.toUtf8() + "\" xmlns=\"" + NAMESPACE_NFE + "\">" +
           evento.mid(conteudo, fecha - conteudo) + "</detEvento>";
}
// A processed event carries its registration in retEvento: read it as the answer it came in.
TRetInfEvento registroDoEvento(const QByteArray &xml) {
    TFxXmlDocument doc;
    try {
        doc.LoadFromXml(xml);
    } catch (const std::exception &) {
        return {};
    }
    const TFxXmlNode ret = doc.Root().ChildAnyNs(QStringLiteral("retEvento"));
    if (ret.isNull())
        return {};
    // TRetEventoNFe reads a retEvento only under a retEnvEvento root, so the element gets that
    // wrapper.
    TRetEventoNFe resposta;
    resposta.LerXml("<retEnvEvento xmlns=\"" + NAMESPACE_NFE + "\" versao=\"1.00\">" +
                    ret.OuterXml() + "</retEnvEvento>");
    return resposta.retEvento.isEmpty() ? TRetInfEvento() : resposta.retEvento.first();
}
} // namespace

bool TEventoNFe::LerXML(const QByteArray &texto) {
    Evento.clear();
    TRetEventoNFe lido;
    // LerXml also returns true for XML that holds no event, so the empty chNFe is what tells that
    // nothing was read.
    if (!lido.LerXml(texto) || lido.InfEvento.chNFe.isEmpty())
        return false;
    TInfEventoCollectionItem &item = New();
    item.InfEvento = lido.InfEvento;
    item.signature = lido.signature;
    item.RetInfEvento = registroDoEvento(texto);
    // A non-zero cStat shows that an answer was read, so the stored text itself becomes the
    // processed event.
    if (item.RetInfEvento.XML.isEmpty() && item.RetInfEvento.cStat != 0)
        item.RetInfEvento.XML = texto;
    return true;
}

TInfEventoCollectionItem &TEventoNFe::New() {
    // The returned reference points into the list, so fill the item before adding or removing
    // another.
    Evento.append(TInfEventoCollectionItem());
    return Evento.last();
}

QByteArray TEventoNFe::GerarXML() {
    TEventoNFeWriter writer(Opcoes, TimeZoneConf);
    XmlEnvio = writer.Gerar(*this);
    Alertas = writer.ListaDeAlertas();
    return XmlEnvio;
}

QByteArray
TEventoNFe::MontarMensagem(TDFeSSL &ssl,
                           const std::function<QString(const QString &nome)> &arquivoSchema) {
    QByteArray cabeca;
    const QByteArray semDeclaracao = XmlDeclaration::remove(XmlEnvio);
    const QList<QByteArray> eventos = separarEventos(semDeclaracao, cabeca);

    QByteArray declaracao;
    QByteArray assinados;
    EventosAssinados.clear();
    for (const QByteArray &evento : eventos) {
        QByteArray assinado;
        try {
            assinado = ssl.Assinar(evento, QStringLiteral("evento"), QStringLiteral("infEvento"));
        } catch (const std::exception &e) {
            throw EFxDFeException(QStringLiteral("Falha ao assinar o Envio de Evento ") + CRLF +
                                  QString::fromUtf8(e.what()));
        }
        const QByteArray decl = XmlDeclaration::find(assinado);
        // A declaration may come back with a signed event; the last one found goes once in front
        // of the whole batch.
        if (!decl.isEmpty())
            declaracao = decl;
        EventosAssinados << XmlDeclaration::remove(assinado).trimmed();
        assinados += EventosAssinados.last();
    }
    // The end tag is added by hand because separarEventos left out what came after the last event.
    const QByteArray mensagem = declaracao + cabeca + assinados + "</envEvento>";

    QString erro;
    const QString schemaLote = arquivoSchema(QStringLiteral("envEvento"));
    // An empty batch, or a single type without a detail schema, refuses the whole message even
    // when the batch schema accepts it.
    bool semSchema = Evento.isEmpty();
    for (const TInfEventoCollectionItem &item : std::as_const(Evento))
        semSchema = semSchema || TabelaEventos::SchemaDetalhe(item.InfEvento.tpEvento).isEmpty();
    if (!ssl.Validar(mensagem, schemaLote, erro) || semSchema) {
        if (erro.isEmpty())
            erro = QStringLiteral("Schema do Evento não foi definido");
        throw EFxDFeException(QStringLiteral("Falha na validação da Mensagem do Evento: ") + erro);
    }
    // Each event against the detail schema of its own type: a batch may mix a correction letter
    // with a cancellation, and one type's schema refuses the other's detail.
    for (qsizetype i = 0; i < eventos.size() && i < Evento.size(); ++i) {
        const QString schemaDetalhe =
            arquivoSchema(TabelaEventos::SchemaDetalhe(Evento[i].InfEvento.tpEvento));
        if (!ssl.Validar(detalhe(eventos[i], Versao), schemaDetalhe, erro))
            throw EFxDFeException(QStringLiteral("Falha na validação dos dados do Evento: ") +
                                  erro);
    }
    return mensagem;
}
