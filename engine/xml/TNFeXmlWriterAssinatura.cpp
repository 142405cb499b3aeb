// The parts of the document the writer does not compose itself but carries: the issuer's signature
// and the authority's protocol.
#include "TNFeXmlWriter.h"
#include "XmlReferencia_p.h"

#include <QRegularExpression>

namespace {
QString textoDe(xmlNode *node) {
    if (!node)
        return QString();
    XmlCharPtr content(xmlNodeGetContent(node));
    QString text =
        content ? QString::fromUtf8(reinterpret_cast<const char *>(content.get())) : QString();
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// True when the signature as read still covers infNFe as written: one reference to its Id, whose
// digest (by the reference's own transforms and digest method) is the one the signature carries.
bool cobre(const TFxXmlNode &assinatura, const TFxXmlNode &infNFe) {
    xmlNode *signedInfo = XmlReferencia::findDSig(assinatura.handle(), "SignedInfo");
    xmlNode *reference = XmlReferencia::findDSig(signedInfo, "Reference");
    if (!reference)
        return false;
    XmlCharPtr uri(xmlGetNoNsProp(reference, reinterpret_cast<const xmlChar *>("URI")));
    if (!uri || QString::fromUtf8(reinterpret_cast<const char *>(uri.get())) !=
                    QLatin1Char('#') + infNFe.Attribute(QStringLiteral("Id")))
        return false;
    QString erro;
    const QByteArray calculado =
        XmlReferencia::digest(infNFe.handle()->doc, reference, infNFe.handle(), assinatura.handle(),
                              QCryptographicHash::Sha1, erro);
    return !calculado.isEmpty() && QString::fromLatin1(calculado) ==
                                       textoDe(XmlReferencia::findDSig(reference, "DigestValue"));
}
} // namespace

TFxXmlNode TNFeXmlWriter::Gerar_Assinatura(const TFxXmlNode &infNFe) {
    TSignature &sig = m_nfe.Signature;
    if (sig.XML.isEmpty()) {
        sig.URI = QStringLiteral("#NFe") + m_chave;
        return GerarSignature(sig);
    }
    // A signature read or made earlier is the signer's text, never rebuilt from its fields: kept
    // byte for byte while it covers what is written, dropped (with an alert) once it no longer
    // does, since a signature that does not verify is worse than none.
    const TFxXmlNode lida = m_document.ImportElement(sig.XML.toUtf8());
    if (!lida.isNull() && lida.Name() == QLatin1String("Signature") && cobre(lida, infNFe))
        return lida;
    wAlerta(QStringLiteral("ZZ01"), QStringLiteral("Signature"), QStringLiteral("Assinatura"),
            QStringLiteral("Assinatura descartada: o documento gerado difere do que foi assinado"));
    return TFxXmlNode();
}

TFxXmlNode TNFeXmlWriter::Gerar_ProtNFeLido() {
    const TProcNFe &p = m_nfe.procNFe;
    if (p.XML_prot.isEmpty())
        return TFxXmlNode();
    const TFxXmlNode lido = m_document.ImportElement(p.XML_prot.toUtf8());
    if (lido.isNull() || lido.Name() != QLatin1String("protNFe"))
        return TFxXmlNode();
    // The text must still be this document's protocol: the model's fields may have been changed
    // since (then they win, as the writer builds them).
    const TFxXmlNode inf = lido.ChildAnyNs(QStringLiteral("infProt"));
    const auto campo = [&inf](const char *tag) {
        const TFxXmlNode n = inf.ChildAnyNs(QLatin1String(tag));
        return n.isNull() ? QString() : n.Content().trimmed();
    };
    if (campo("nProt") != p.nProt.trimmed() || campo("chNFe") != p.chNFe.trimmed())
        return TFxXmlNode();
    return lido;
}
