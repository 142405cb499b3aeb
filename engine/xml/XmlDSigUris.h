#pragma once
// The identifiers of the XML Signature and Canonical XML recommendations that the engine writes,
// reads and checks.
namespace XmlDSig {
inline constexpr char Namespace[] = "http://www.w3.org/2000/09/xmldsig#";
inline constexpr char EnvelopedSignature[] =
    "http://www.w3.org/2000/09/xmldsig#enveloped-signature";
inline constexpr char C14N[] = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315";
inline constexpr char C14NWithComments[] =
    "http://www.w3.org/TR/2001/REC-xml-c14n-20010315#WithComments";
inline constexpr char ExcC14N[] = "http://www.w3.org/2001/10/xml-exc-c14n#";
inline constexpr char ExcC14NWithComments[] = "http://www.w3.org/2001/10/xml-exc-c14n#WithComments";
inline constexpr char DigestSHA1[] = "http://www.w3.org/2000/09/xmldsig#sha1";
inline constexpr char DigestSHA256[] = "http://www.w3.org/2001/04/xmlenc#sha256";
inline constexpr char DigestSHA512[] = "http://www.w3.org/2001/04/xmlenc#sha512";
} // namespace XmlDSig
