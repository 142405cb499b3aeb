#pragma once
// The XML-DSig vocabulary of the signatures this engine writes and checks: namespace, algorithm
// identifiers, and the Signature text with empty values that signing fills in.
#include "DFeSSLTypes.h"

#include <QString>

namespace XmlDSig {
inline constexpr char Namespace[] = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr char EnvelopedSignature[] =
    "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
inline constexpr char C14N[] = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
inline constexpr char C14NWithComments[] =
    "http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments";
inline constexpr char ExcC14N[] = "http://www.w3.org/2001/10/xml-exc-c14n#";
inline constexpr char ExcC14NWithComments[] = "http://www.w3.org/2001/10/xml-exc-c14n#WithComments";

QString CanonicalizationUri(TSSLC14NMode mode);
QString SignatureMethodUri(TSSLDgst dgst);
QString DigestMethodUri(TSSLDgst dgst);
// The digest a DigestMethod identifier names; false when it is not one of ours.
bool DigestFromDigestMethod(const QString &uri, TSSLDgst &dgst);

// The Signature element with empty DigestValue, SignatureValue and X509Certificate; uri is the
// reference without "#" (empty: the whole document) as it stands in the document's Id attribute
// text.
QString SignatureTemplate(TSSLDgst dgst, TSSLC14NMode mode, const QString &uri);
} // namespace XmlDSig
