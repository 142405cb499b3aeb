/*
 * Builds RSA keys from PEM or an OpenSSL handle and routes their use according to where the
 * private half lives. A key always sits behind m_key; when m_token is set as well, sign() goes to
 * the token and export is refused, otherwise OpenSSL does the work in memory. A
 * default-constructed key or one adopted from a null handle is null, which sign() rejects with an
 * exception while toPkcs8Pem() answers with an empty array.
 */
#include "PrivateKey.h"

#include "DigestAlgorithm_p.h"
#include "ECryptoError.h"
#include "OpenSslHandles_p.h"
#include "Pkcs11_p.h"

#include <openssl/pem.h>

namespace {
// Refuses to ask for a pass phrase: without it, OpenSSL would prompt on the terminal for an
// encrypted key.
int noPassphrase(char *, int, int, void *) {
    return -1;
}

// Ties EVP_PKEY_free to the last copy, so the caller must pass in a reference it owns and not free
// it afterwards.
std::shared_ptr<evp_pkey_st> shared(EVP_PKEY *key) {
    return std::shared_ptr<evp_pkey_st>(key, EVP_PKEY_free);
}
} // namespace

PrivateKey PrivateKey::fromPem(const QByteArray &pem) {
    // The BIO reads straight from pem's memory without copying it, so pem has to outlive the BIO.
    BioPtr bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    // An encrypted key ends up as a null result here, because noPassphrase answers -1 instead of
    // supplying a phrase.
    EVP_PKEY *key = PEM_read_bio_PrivateKey(bio.get(), nullptr, noPassphrase, nullptr);
    if (!key)
        throw ECryptoError(QStringLiteral("Chave privada ilegível: ") + OpenSslText::takeErrors());
    PrivateKey k;
    k.m_key = shared(key);
    return k;
}

PrivateKey PrivateKey::adopt(evp_pkey_st *handle) {
    PrivateKey k;
    if (handle)
        k.m_key = shared(handle);
    return k;
}

// The reference to handle is taken over by adopt(). With a null handle the result counts as null,
// and sign() throws even though a token is set.
PrivateKey PrivateKey::onToken(std::shared_ptr<Pkcs11::ChaveNoToken> token, evp_pkey_st *handle) {
    PrivateKey k = adopt(handle);
    k.m_token = std::move(token);
    return k;
}

QString PrivateKey::tokenProblem() const {
    return m_token ? m_token->problema() : QString();
}

QByteArray PrivateKey::sign(const QByteArray &data, DigestAlgorithm algorithm) const {
    if (!m_key)
        throw ECryptoError(QStringLiteral("Chave privada não carregada"));
    // The token is asked before any check of the OpenSSL handle, so the RSA test below applies to
    // memory keys alone.
    if (m_token)
        return m_token->assinar(data, algorithm);
    if (EVP_PKEY_get_base_id(m_key.get()) != EVP_PKEY_RSA)
        throw ECryptoError(QStringLiteral("A chave privada do certificado não é RSA"));
    EvpMdCtxPtr context(EVP_MD_CTX_new());
    size_t size = 0;
    if (!context ||
        EVP_DigestSignInit(context.get(), nullptr, evpDigest(algorithm), nullptr, m_key.get()) !=
            1 ||
        EVP_DigestSignUpdate(context.get(), data.constData(), size_t(data.size())) != 1 ||
        EVP_DigestSignFinal(context.get(), nullptr, &size) != 1)
        throw ECryptoError(QStringLiteral("Falha ao assinar: ") + OpenSslText::takeErrors());
    // The first EVP_DigestSignFinal, given a null buffer, reports just the maximum size; the
    // second writes the signature and sets size to the bytes really used, hence the truncate.
    QByteArray signature(qsizetype(size), Qt::Uninitialized);
    if (EVP_DigestSignFinal(context.get(), reinterpret_cast<unsigned char *>(signature.data()),
                            &size) != 1)
        throw ECryptoError(QStringLiteral("Falha ao assinar: ") + OpenSslText::takeErrors());
    signature.truncate(qsizetype(size));
    return signature;
}

QByteArray PrivateKey::toPkcs8Pem() const {
    if (!m_key)
        return QByteArray();
    if (m_token)
        throw ECryptoError(
            QStringLiteral("A chave privada está no token e não pode ser exportada"));
    // The secure-memory BIO wipes its buffer when freed, so only the returned copy remains.
    BioPtr bio(BIO_new(BIO_s_secmem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), m_key.get(), nullptr, nullptr, 0, nullptr,
                                         nullptr) != 1)
        throw ECryptoError(QStringLiteral("Falha ao exportar a chave privada: ") +
                           OpenSslText::takeErrors());
    return OpenSslText::bioBytes(bio.get());
}
