#include "EnvelopeSoap.h"

#include "XmlDeclaration.h"

namespace {
QByteArray atributo(const QString &valor) {
    QString texto = valor;
    texto.replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    return texto.toUtf8();
}
} // namespace

namespace EnvelopeSoap {
QByteArray Montar(const QByteArray &dadosMsg, const QString &namespaceServico, bool compactado) {
    const QByteArray elemento = compactado ? "nfeDadosMsgZip" : "nfeDadosMsg";
    QByteArray envelope;
    // A declaration in front of a signed document would not break its signature, but the
    // authorities' own clients leave it out there; we follow them.
    const bool assinado = dadosMsg.contains("<Signature") || dadosMsg.contains(":Signature");
    if (!assinado)
        envelope += XmlDeclaration::Utf8;
    envelope += "<soap12:Envelope"
                " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
                " xmlns:soap12=\"";
    envelope += NamespaceSoap12;
    envelope += "\"><soap12:Body><" + elemento + " xmlns=\"" + atributo(namespaceServico) + "\">";
    envelope += XmlDeclaration::remove(dadosMsg);
    envelope += "</" + elemento + "></soap12:Body></soap12:Envelope>";
    return envelope;
}
} // namespace EnvelopeSoap
