#pragma once
// Private to platform/crypto: the PKCS #11 interface (the standard header as Debian's p11-kit ships
// it) and our owners of a loaded module, an open session and a key on a token.
#include "DigestAlgorithm.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <memory>
#include <p11-kit/pkcs11.h>

class X509Certificate;
struct evp_pkey_st;

namespace Pkcs11 {
// A module loaded with dlopen and initialised once per process: a module keeps process-wide state,
// so two owners of the same path share one instance (Module::open) and the last one finalises it.
class Module {
public:
    ~Module();
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;

    // Throws ECryptoError when the file is not a PKCS #11 module or refuses to start.
    static std::shared_ptr<Module> open(const QString &path);
    CK_FUNCTION_LIST *api() const { return m_api; }
    const QString &path() const { return m_path; }

private:
    Module() = default;
    void *m_library = nullptr;
    CK_FUNCTION_LIST *m_api = nullptr;
    bool m_finalizar = false;
    QString m_path;
};

// An open session, closed when the owner goes (the token logs the user out when its last session
// of the process closes). Move-only.
class Sessao {
public:
    Sessao(std::shared_ptr<Module> module, CK_SLOT_ID slot);
    ~Sessao();
    Sessao(Sessao &&other) noexcept;
    Sessao(const Sessao &) = delete;
    Sessao &operator=(const Sessao &) = delete;
    Sessao &operator=(Sessao &&) = delete;

    CK_SESSION_HANDLE handle() const { return m_handle; }
    CK_FUNCTION_LIST *api() const { return m_module->api(); }
    const std::shared_ptr<Module> &module() const { return m_module; }

private:
    std::shared_ptr<Module> m_module;
    CK_SESSION_HANDLE m_handle = CK_INVALID_HANDLE;
};

// A private key on a token, reached through a logged-in session that it keeps open. Signing is
// serialised: a session serves one operation at a time.
class ChaveNoToken {
public:
    ChaveNoToken(Sessao sessao, CK_OBJECT_HANDLE chave, QString token);

    // PKCS #1 v1.5 signature of data, hashed on the token (CKM_SHA1_RSA_PKCS and its siblings).
    QByteArray assinar(const QByteArray &dados, DigestAlgorithm algoritmo);
    // The raw private-key operation TLS needs: CKM_RSA_PKCS over a DigestInfo (pkcs1 true) or
    // CKM_RSA_X_509 over an already padded block.
    QByteArray operacaoPrivada(const QByteArray &entrada, bool pkcs1);
    // Empty while the session and the token answer; else the operator's text of what went wrong.
    QString problema();

private:
    QByteArray assinarCom(CK_MECHANISM_TYPE mecanismo, const QByteArray &dados);

    QMutex m_trava;
    Sessao m_sessao;
    CK_OBJECT_HANDLE m_chave;
    QString m_token;
};

// An OpenSSL key whose private operation the token does (for the TLS client); the public half
// comes from the certificate. The key keeps the token's session alive. Throws ECryptoError.
evp_pkey_st *chaveTls(const std::shared_ptr<ChaveNoToken> &chave,
                      const X509Certificate &certificado);

// The operator's text for a return value (token removed, PIN refused ...); never holds a secret.
QString textoErro(CK_RV rv, const QString &contexto);
// True for the return values that mean the token or its session is gone.
bool tokenAusente(CK_RV rv);
// A blank-padded fixed-size text field of the interface, trimmed.
QString textoFixo(const unsigned char *campo, size_t tamanho);
} // namespace Pkcs11
