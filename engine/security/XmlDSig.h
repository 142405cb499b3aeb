#pragma once
// The XML-DSig vocabulary of the signatures this engine writes and checks: namespace, algorithm
// identifiers, and the Signature text with empty values that signing fills in.
#include "DFeSSLTypes.h"
#include "XmlDSigUris.h"

#include <QString>

namespace XmlDSig {
QString CanonicalizationUri(TSSLC14NMode mode);
QString SignatureMethodUri(TSSLDgst dgst);
QString DigestMethodUri(TSSLDgst dgst);
// The digest a DigestMethod identifier names; false when it is not one of ours.
bool DigestFromDigestMethod(const QString &uri, TSSLDgst &dgst);

// The Signature element with empty DigestValue, SignatureValue and X509Certificate; uri is the
// reference without "#" (empty: the whole document): the signed element's Id value as parsed.
QString SignatureTemplate(TSSLDgst dgst, TSSLC14NMode mode, const QString &uri);
} // namespace XmlDSig
