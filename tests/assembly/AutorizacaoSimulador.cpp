/*
 * Wraps one signed NF-e in a single-document batch inside a SOAP 1.2 envelope, posts it to the
 * local simulator with a client certificate and reads the verdict from the reply. Requests are
 * built by joining bytes and replies are read with regular expressions, so the patterns match only
 * unprefixed tags without attributes. An HTTP status other than 200 throws instead of returning a
 * result.
 */
#include "AutorizacaoSimulador.h"

#include "HttpsPost.h"
#include "PkiFiles.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {
const char kWsdl[] = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4";

// Returns the first capture group of the first match, so the pattern needs a group. No match gives
// a null string.
QString campo(const QByteArray &xml, const char *padrao) {
    const QRegularExpressionMatch m =
        QRegularExpression(QString::fromLatin1(padrao)).match(QString::fromUtf8(xml));
    return m.hasMatch() ? m.captured(1) : QString();
}
} // namespace

AutorizacaoSimulador::Resposta AutorizacaoSimulador::autorizar(const QByteArray &nfeAssinada) {
    QByteArray nfe = nfeAssinada;
    // An XML declaration is legal only at the very start of a document, so it has to go before the
    // NF-e is embedded. The + 2 skips the "?>" itself.
    if (nfe.startsWith("<?xml"))
        nfe = nfe.mid(nfe.indexOf("?>") + 2);
    // Only tpAmb 1 selects P; 2 or a missing tag falls to H.
    const QString ambiente = campo(nfe, "<tpAmb>([12])</tpAmb>") == QLatin1String("1")
                                 ? QStringLiteral("P")
                                 : QStringLiteral("H");
    HttpsRequest pedido;
    pedido.url = QStringLiteral("https://127.0.0.1:%1/SP/%2/NFeAutorizacao4")
                     .arg(m_sim.porta())
                     .arg(ambiente);
    pedido.body = QByteArray("<soap12:Envelope xmlns:soap12=\"http://www.w3.org/2003/05/"
                             "soap-envelope\"><soap12:Body><nfeDadosMsg xmlns=\"") +
                  kWsdl +
                  "\"><enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                  "<idLote>1</idLote><indSinc>1</indSinc>" +
                  nfe + "</enviNFe></nfeDadosMsg></soap12:Body></soap12:Envelope>";
    // SOAP 1.2 carries the action as a parameter of the content type, not in a separate SOAPAction
    // header.
    pedido.contentType = QByteArray("application/soap+xml; charset=utf-8; action=\"") + kWsdl +
                         "/nfeAutorizacaoLote\"";
    pedido.clientCertificatePem = PkiFiles::bytes(QStringLiteral("demo.crt"));
    pedido.clientKeyPem = PkiFiles::bytes(QStringLiteral("demo.key"));
    pedido.caBundle = PkiFiles::path(QStringLiteral("ca.crt"));
    const HttpsResponse resposta = HttpsPost::send(pedido);
    if (resposta.httpStatus != 200)
        throw std::runtime_error("the stand-in answered HTTP " +
                                 std::to_string(resposta.httpStatus) + ": " +
                                 resposta.body.toStdString());
    // The document's answer follows the batch's, so the last code is the one that decided.
    static const QRegularExpression codigo(
        QStringLiteral("<cStat>([0-9]+)</cStat><xMotivo>([^<]*)</xMotivo>"));
    Resposta r;
    // Each match overwrites the one before: codes 104 and then 100 leave 100. A reply with no
    // match leaves cStat at 0 and the text empty.
    for (const QRegularExpressionMatch &m : codigo.globalMatch(QString::fromUtf8(resposta.body))) {
        r.cStat = m.captured(1).toInt();
        r.xMotivo = m.captured(2);
    }
    return r;
}
