#pragma once
// An X.509 certificate as an immutable value (copies share one OpenSSL handle). Gives the fields
// the engine's certificate record is made of and checks signatures with the certificate's public
// key. Constructors from bytes throw ECryptoError on malformed input; the accessors of a null value
// return empties.
#include "DigestAlgorithm.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

struct x509_st;
class PrivateKey;

class X509Certificate {
public:
    X509Certificate() = default;
    static X509Certificate fromDer(const QByteArray &der);
    static X509Certificate fromPem(const QByteArray &pem);
    // Every certificate of a PEM text, in order (an empty list when there is none).
    static QList<X509Certificate> listFromPem(const QByteArray &pem);
    // Takes over one reference of an OpenSSL handle (platform code only).
    static X509Certificate adopt(x509_st *handle);

    bool isNull() const { return !m_x509; }
    QByteArray der() const;
    QByteArray pem() const;

    // The serial's big-endian bytes (the leading zero byte of a positive serial with the high bit
    // set included, as the Windows store shows it) as upper-case hexadecimal without separators.
    QString serialNumberHex() const;
    // SHA-1 of the DER bytes, upper-case hexadecimal (the Windows "thumbprint").
    QString thumbprintSha1Hex() const;
    // Distinguished names as the Windows store prints them: "C=BR, O=..., CN=..." in encoding
    // order.
    QString subjectText() const;
    QString issuerText() const;
    QString subjectCommonName() const;
    QString issuerCommonName() const;
    QDateTime notBefore() const; // UTC
    QDateTime notAfter() const;  // UTC
    // Values of the subject-alternative-name otherName entries with the given dotted OID, as text.
    QStringList subjectAltOtherNames(const QByteArray &oid) const;

    // True when signature is a valid PKCS #1 v1.5 signature of data under this certificate's public
    // key.
    bool verifySignature(const QByteArray &data, const QByteArray &signature,
                         DigestAlgorithm algorithm) const;
    bool matchesKey(const PrivateKey &key) const;

    x509_st *handle() const { return m_x509.get(); }

private:
    std::shared_ptr<x509_st> m_x509;
};
