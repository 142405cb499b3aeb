/*
 * Translates the digest and canonicalization settings into XML-DSig algorithm identifiers, and
 * builds the empty Signature element from them. One digest setting drives both SignatureMethod and
 * DigestMethod, so the two name the same hash. DigestFromDigestMethod goes the other way, for
 * reading a signature.
 */
#include "XmlDSig.h"

namespace XmlDSig {
QString CanonicalizationUri(TSSLC14NMode mode) {
    return QLatin1String(mode == cmExcC14N_1_0 ? ExcC14N : C14N);
}

QString SignatureMethodUri(TSSLDgst dgst) {
    switch (dgst) {
    case dgstSHA256:
        return QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");
    case dgstSHA512:
        return QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha512");
    case dgstSHA1:
        // Leaves the switch for the SHA-1 return below, which also serves a value outside the
        // enumeration.
        break;
    }
    return QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1");
}

QString DigestMethodUri(TSSLDgst dgst) {
    switch (dgst) {
    case dgstSHA256:
        return QLatin1String(DigestSHA256);
    case dgstSHA512:
        return QLatin1String(DigestSHA512);
    case dgstSHA1:
        break;
    }
    return QLatin1String(DigestSHA1);
}

bool DigestFromDigestMethod(const QString &uri, TSSLDgst &dgst) {
    // Compares with the identifiers DigestMethodUri writes, so both directions stay in step. The
    // match is exact, and dgst is left untouched when nothing matches.
    for (const TSSLDgst candidate : {dgstSHA1, dgstSHA256, dgstSHA512})
        if (uri == DigestMethodUri(candidate)) {
            dgst = candidate;
            return true;
        }
    return false;
}

QString SignatureTemplate(TSSLDgst dgst, TSSLC14NMode mode, const QString &uri) {
    // Used twice: for SignedInfo itself and as the last transform of the referenced content.
    const QString c14n = CanonicalizationUri(mode);
    // An empty URI references the whole document; "#" alone would reference nothing.
    const QString reference = uri.isEmpty() ? QString() : QLatin1Char('#') + uri;
    // No whitespace is put between the elements, because text inside SignedInfo is part of what
    // gets signed. The enveloped transform comes first: it removes the Signature from the node
    // set, which canonicalization then turns into bytes. The reference is escaped because the Id
    // arrives as parsed; a"b is written as #a&quot;b.
    return QStringLiteral("<Signature xmlns=\"") + QLatin1String(Namespace) +
           QStringLiteral("\">") + QStringLiteral("<SignedInfo>") +
           QStringLiteral("<CanonicalizationMethod Algorithm=\"") + c14n + QStringLiteral("\" />") +
           QStringLiteral("<SignatureMethod Algorithm=\"") + SignatureMethodUri(dgst) +
           QStringLiteral("\" />") + QStringLiteral("<Reference URI=\"") +
           reference.toHtmlEscaped() + QStringLiteral("\">") + QStringLiteral("<Transforms>") +
           QStringLiteral("<Transform Algorithm=\"") + QLatin1String(EnvelopedSignature) +
           QStringLiteral("\" />") + QStringLiteral("<Transform Algorithm=\"") + c14n +
           QStringLiteral("\" />") + QStringLiteral("</Transforms>") +
           QStringLiteral("<DigestMethod Algorithm=\"") + DigestMethodUri(dgst) +
           QStringLiteral("\" />") + QStringLiteral("<DigestValue></DigestValue>") +
           QStringLiteral("</Reference>") + QStringLiteral("</SignedInfo>") +
           QStringLiteral("<SignatureValue></SignatureValue>") +
           QStringLiteral(
               "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo>") +
           QStringLiteral("</Signature>");
}
} // namespace XmlDSig
