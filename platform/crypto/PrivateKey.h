#pragma once
// An RSA private key held in memory (copies share one OpenSSL handle). It is read from and written
// to unencrypted PKCS #8 PEM only by the certificate store and handed to the TLS library as PEM
// bytes; it never appears in a log or an exception text. Throws ECryptoError.
#include "DigestAlgorithm.h"

#include <QByteArray>
#include <memory>

struct evp_pkey_st;

class PrivateKey {
public:
    PrivateKey() = default;
    // An unencrypted key in PEM (PKCS #8 or the traditional RSA form).
    static PrivateKey fromPem(const QByteArray &pem);
    // Takes over one reference of an OpenSSL handle (platform code only).
    static PrivateKey adopt(evp_pkey_st *handle);

    bool isNull() const { return !m_key; }
    // PKCS #1 v1.5 signature of the digest of data.
    QByteArray sign(const QByteArray &data, DigestAlgorithm algorithm) const;
    // Unencrypted PKCS #8 PEM: a secret; the caller keeps it only as long as it needs it.
    QByteArray toPkcs8Pem() const;

    evp_pkey_st *handle() const { return m_key.get(); }

private:
    std::shared_ptr<evp_pkey_st> m_key;
};
