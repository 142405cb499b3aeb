#include "Pkcs12Bundle.h"

#include "ECryptoError.h"
#include "OpenSslHandles_p.h"

#include <openssl/crypto.h>
#include <openssl/provider.h>

namespace {
// Files exported by Windows and older tools still use RC2/3DES, which OpenSSL 3 keeps in its legacy
// provider; loading it (beside the default one) is needed to read them. The providers stay for the
// process's life and are unloaded at exit; the holder is built after OpenSSL registered its own
// exit handler, so it runs before OpenSSL's clean-up.
class LegacyProviders {
public:
    LegacyProviders()
        : m_legacy(OSSL_PROVIDER_load(nullptr, "legacy")),
          m_default(OSSL_PROVIDER_load(nullptr, "default")) {
        OpenSslText::takeErrors();
    }
    ~LegacyProviders() {
        if (m_default)
            OSSL_PROVIDER_unload(m_default);
        if (m_legacy)
            OSSL_PROVIDER_unload(m_legacy);
    }
    LegacyProviders(const LegacyProviders &) = delete;
    LegacyProviders &operator=(const LegacyProviders &) = delete;

private:
    OSSL_PROVIDER *m_legacy;
    OSSL_PROVIDER *m_default;
};

void loadLegacyProvider() {
    static const LegacyProviders providers;
}

// Keeps the password's bytes out of the heap after use.
class WipedBytes {
public:
    explicit WipedBytes(const QString &text) : m_bytes(text.toUtf8()) {}
    ~WipedBytes() { OPENSSL_cleanse(m_bytes.data(), size_t(m_bytes.size())); }
    const char *data() const { return m_bytes.constData(); }

private:
    QByteArray m_bytes;
};
} // namespace

Pkcs12Bundle Pkcs12Bundle::parse(const QByteArray &pfx, const QString &password) {
    const auto *p = reinterpret_cast<const unsigned char *>(pfx.constData());
    Pkcs12Ptr pkcs12(d2i_PKCS12(nullptr, &p, long(pfx.size())));
    if (!pkcs12) {
        OpenSslText::takeErrors();
        throw ECryptoError(QStringLiteral("Arquivo PFX inválido ou corrompido"));
    }
    const WipedBytes pass(password);
    if (PKCS12_mac_present(pkcs12.get()) && PKCS12_verify_mac(pkcs12.get(), pass.data(), -1) != 1) {
        OpenSslText::takeErrors();
        throw ECryptoError(QStringLiteral("Senha do certificado inválida"));
    }
    EVP_PKEY *key = nullptr;
    X509 *certificate = nullptr;
    STACK_OF(X509) *chain = nullptr;
    int ok = PKCS12_parse(pkcs12.get(), pass.data(), &key, &certificate, &chain);
    if (ok != 1) {
        OpenSslText::takeErrors();
        loadLegacyProvider();
        ok = PKCS12_parse(pkcs12.get(), pass.data(), &key, &certificate, &chain);
    }
    EvpPkeyPtr keyOwner(key);
    X509Ptr certificateOwner(certificate);
    X509StackPtr chainOwner(chain);
    if (ok != 1)
        throw ECryptoError(QStringLiteral("Não foi possível ler o arquivo PFX: ") +
                           OpenSslText::takeErrors());
    if (!certificateOwner || !keyOwner)
        throw ECryptoError(
            QStringLiteral("O arquivo PFX não contém o certificado com sua chave privada"));
    Pkcs12Bundle bundle;
    bundle.certificate = X509Certificate::adopt(certificateOwner.release());
    bundle.key = PrivateKey::adopt(keyOwner.release());
    while (chainOwner && sk_X509_num(chainOwner.get()) > 0)
        bundle.chain << X509Certificate::adopt(sk_X509_shift(chainOwner.get()));
    if (!bundle.certificate.matchesKey(bundle.key))
        throw ECryptoError(
            QStringLiteral("A chave privada do arquivo PFX não corresponde ao certificado"));
    return bundle;
}
