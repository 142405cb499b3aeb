#pragma once
// An RSA private key (copies share one OpenSSL handle): held in memory, or kept on a PKCS #11 token
// (Pkcs11Tokens), where it signs and never leaves. A memory key is read from and written to
// unencrypted PKCS #8 PEM only by the certificate store and handed to the TLS library as PEM
// bytes; it never appears in a log or an exception text. Throws ECryptoError.
#include "DigestAlgorithm.h"

#include <QByteArray>
#include <memory>

struct evp_pkey_st;
namespace Pkcs11 {
class ChaveNoToken;
}

class PrivateKey {
public:
    PrivateKey() = default;
    // An unencrypted key in PEM (PKCS #8 or the traditional RSA form).
    static PrivateKey fromPem(const QByteArray &pem);
    // Takes over one reference of an OpenSSL handle (platform code only).
    static PrivateKey adopt(evp_pkey_st *handle);

    // A key on a token and the OpenSSL handle whose private operation it does (platform code).
    static PrivateKey onToken(std::shared_ptr<Pkcs11::ChaveNoToken> token, evp_pkey_st *handle);

    bool isNull() const { return !m_key; }
    bool isOnToken() const { return bool(m_token); }
    // PKCS #1 v1.5 signature of the digest of data (on the token, hashed there, for a token key).
    QByteArray sign(const QByteArray &data, DigestAlgorithm algorithm) const;
    // Unencrypted PKCS #8 PEM: a secret; the caller keeps it only as long as it needs it. A key on
    // a token cannot be exported and throws.
    QByteArray toPkcs8Pem() const;
    // For a key on a token: empty while its token answers, else what went wrong (removed, logged
    // out). Always empty for a memory key.
    QString tokenProblem() const;

    evp_pkey_st *handle() const { return m_key.get(); }
    // The handle, shared with whoever must keep the key alive (the TLS client of a token key).
    std::shared_ptr<evp_pkey_st> sharedHandle() const { return m_key; }

private:
    std::shared_ptr<evp_pkey_st> m_key;
    std::shared_ptr<Pkcs11::ChaveNoToken> m_token;
};
