/*
 * Lists the X.509 certificates on the connected tokens and turns a chosen one into a usable
 * private key. Both public queries walk the slots afresh through certificadosDoModulo, which needs
 * no PIN, so nothing is cached between calls. privateKey then opens a session on the matching
 * slot, logs in through entrar, looks for the key with the certificate's CKA_ID and moves the
 * session into a ChaveNoToken. Login has to come before the key search, since tokens hide private
 * objects from sessions without it.
 */
#include "Pkcs11Tokens.h"

#include "Pkcs11_p.h"

#include <openssl/crypto.h>
#include <vector>

using namespace Pkcs11;

namespace {
struct CertificadoNoToken {
    CK_SLOT_ID slot = 0;
    QString token;
    X509Certificate certificado;
    QByteArray id; // CKA_ID: ties the certificate to its key
};

// Asks for the length first and for the bytes second. A missing, unreadable or zero-length
// attribute gives an empty array, so callers cannot tell these apart.
QByteArray atributo(const Sessao &sessao, CK_OBJECT_HANDLE objeto, CK_ATTRIBUTE_TYPE tipo) {
    CK_ATTRIBUTE pedido = {tipo, nullptr, 0};
    if (sessao.api()->C_GetAttributeValue(sessao.handle(), objeto, &pedido, 1) != CKR_OK ||
        pedido.ulValueLen == CK_UNAVAILABLE_INFORMATION)
        return QByteArray();
    QByteArray valor(qsizetype(pedido.ulValueLen), Qt::Uninitialized);
    pedido.pValue = valor.data();
    if (sessao.api()->C_GetAttributeValue(sessao.handle(), objeto, &pedido, 1) != CKR_OK)
        return QByteArray();
    return valor;
}

// The template entries hold bare pointers, so the values they point to must live until this
// returns.
std::vector<CK_OBJECT_HANDLE> procurar(const Sessao &sessao, std::vector<CK_ATTRIBUTE> modelo) {
    std::vector<CK_OBJECT_HANDLE> achados;
    CK_FUNCTION_LIST *api = sessao.api();
    CK_RV rv = api->C_FindObjectsInit(sessao.handle(), modelo.data(), CK_ULONG(modelo.size()));
    if (rv != CKR_OK)
        throw ECryptoError(textoErro(rv, QStringLiteral("Falha ao ler o token")));
    CK_OBJECT_HANDLE lote[16];
    CK_ULONG quantos = 0;
    // Handles come in batches until one is empty: 20 objects arrive as 16, then 4, then 0.
    while ((rv = api->C_FindObjects(sessao.handle(), lote, 16, &quantos)) == CKR_OK && quantos > 0)
        achados.insert(achados.end(), lote, lote + quantos);
    // Ends the search before rv is checked, because a session left with an active search refuses
    // to start another.
    api->C_FindObjectsFinal(sessao.handle());
    if (rv != CKR_OK)
        throw ECryptoError(textoErro(rv, QStringLiteral("Falha ao ler o token")));
    return achados;
}

std::vector<CK_SLOT_ID> slotsComToken(CK_FUNCTION_LIST *api) {
    CK_ULONG quantos = 0;
    // CK_TRUE limits the list to slots with a token in them; this first call only counts them.
    CK_RV rv = api->C_GetSlotList(CK_TRUE, nullptr, &quantos);
    std::vector<CK_SLOT_ID> lista(quantos);
    if (rv == CKR_OK && quantos > 0)
        rv = api->C_GetSlotList(CK_TRUE, lista.data(), &quantos);
    if (rv != CKR_OK)
        throw ECryptoError(textoErro(rv, QStringLiteral("Falha ao listar os tokens")));
    // Fewer slots may come back than were counted if a token was pulled out between the two calls.
    lista.resize(quantos);
    return lista;
}

std::vector<CertificadoNoToken> certificadosDoModulo(const std::shared_ptr<Module> &modulo) {
    std::vector<CertificadoNoToken> todos;
    for (const CK_SLOT_ID slot : slotsComToken(modulo->api())) {
        // The try sits inside the loop so that one failing token costs only its own remaining
        // certificates; those already added stay in the list.
        try {
            CK_TOKEN_INFO info = {};
            if (modulo->api()->C_GetTokenInfo(slot, &info) != CKR_OK)
                continue;
            // Lives for this slot's turn only and closes on every way out of it, including
            // continue and a throw.
            const Sessao sessao(modulo, slot);
            CK_OBJECT_CLASS classe = CKO_CERTIFICATE;
            CK_CERTIFICATE_TYPE tipo = CKC_X_509;
            for (const CK_OBJECT_HANDLE objeto :
                 procurar(sessao, {{CKA_CLASS, &classe, sizeof classe},
                                   {CKA_CERTIFICATE_TYPE, &tipo, sizeof tipo}})) {
                const QByteArray der = atributo(sessao, objeto, CKA_VALUE);
                if (der.isEmpty())
                    continue;
                try {
                    todos.push_back({slot, textoFixo(info.label, sizeof info.label),
                                     X509Certificate::fromDer(der),
                                     atributo(sessao, objeto, CKA_ID)});
                } catch (const ECryptoError &) {
                    // Tokens hold other objects of this class too; one we cannot read is not ours.
                }
            }
        } catch (const ECryptoError &) {
            // A token that does not answer (pulled out while listing) is left out of the list.
        }
    }
    return todos;
}

// The user's PIN is handed to the token once; a refusal is reported and never retried here, as
// tokens block themselves after a few wrong PINs.
void entrar(const Sessao &sessao, const CertificadoNoToken &c,
            const Pkcs11Tokens::PinSource &askPin) {
    const CK_SLOT_ID slot = c.slot;
    const QString &token = c.token;
    CK_FUNCTION_LIST *api = sessao.api();
    CK_TOKEN_INFO info = {};
    CK_RV rv = api->C_GetTokenInfo(slot, &info);
    if (rv != CKR_OK)
        throw ECryptoError(textoErro(rv, QStringLiteral("Token \"%1\"").arg(token)));
    // Checked before asking, so the operator does not type a PIN that the token would refuse
    // anyway. EPinRecusado sets PIN refusals apart from other failures.
    if (info.flags & CKF_USER_PIN_LOCKED)
        throw EPinRecusado(textoErro(CKR_PIN_LOCKED, QStringLiteral("Token \"%1\"").arg(token)));
    if (!(info.flags & CKF_LOGIN_REQUIRED))
        return;
    // Logging in is per process and token: another owner's login already covers this session.
    CK_SESSION_INFO estado = {};
    if (api->C_GetSessionInfo(sessao.handle(), &estado) == CKR_OK &&
        (estado.state == CKS_RO_USER_FUNCTIONS || estado.state == CKS_RW_USER_FUNCTIONS))
        return;
    // A missing PIN source and a cancelled dialog end the same way, without spending one of the
    // token's attempts.
    QString pin = askPin ? askPin(token, c.certificado) : QString();
    if (pin.isEmpty())
        throw ECryptoError(QStringLiteral("PIN do token \"%1\" não informado").arg(token));
    QByteArray bytes = pin.toUtf8();
    pin.fill(QChar(0));
    rv = api->C_Login(sessao.handle(), CKU_USER, reinterpret_cast<CK_UTF8CHAR *>(bytes.data()),
                      CK_ULONG(bytes.size()));
    // Wiped before the result is looked at, so the bytes are gone on every path below;
    // OPENSSL_cleanse is not optimised away as a plain fill could be.
    OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    // Another session may have logged in since the state was read, which serves this one equally
    // well.
    if (rv == CKR_OK || rv == CKR_USER_ALREADY_LOGGED_IN)
        return;
    const QString contexto = QStringLiteral("Token \"%1\"").arg(token);
    if (rv == CKR_PIN_INCORRECT) {
        QString aviso;
        // The flags are read again because the failed attempt may have changed them. If this read
        // fails, the message simply goes without the extra warning.
        if (api->C_GetTokenInfo(slot, &info) == CKR_OK) {
            if (info.flags & CKF_USER_PIN_LOCKED)
                aviso = QStringLiteral(" O token bloqueou o PIN.");
            else if (info.flags & CKF_USER_PIN_FINAL_TRY)
                aviso = QStringLiteral(" Resta só uma tentativa antes de o token bloquear o PIN.");
        }
        throw EPinRecusado(textoErro(rv, contexto) +
                           QStringLiteral(". Confira o PIN antes de tentar de novo: o token "
                                          "bloqueia após algumas tentativas erradas.") +
                           aviso);
    }
    if (rv == CKR_PIN_LOCKED || rv == CKR_PIN_EXPIRED || rv == CKR_PIN_INVALID ||
        rv == CKR_PIN_LEN_RANGE)
        throw EPinRecusado(textoErro(rv, contexto));
    throw ECryptoError(textoErro(rv, contexto));
}
} // namespace

Pkcs11Tokens::Pkcs11Tokens(const QString &modulePath) : m_module(Module::open(modulePath)) {}

Pkcs11Tokens::~Pkcs11Tokens() = default;

QList<TokenCertificate> Pkcs11Tokens::certificates() const {
    QList<TokenCertificate> lista;
    for (const CertificadoNoToken &c : certificadosDoModulo(m_module))
        lista << TokenCertificate{c.certificado, c.token};
    return lista;
}

PrivateKey Pkcs11Tokens::privateKey(const QString &serial, const PinSource &askPin,
                                    TokenCertificate *found) const {
    for (const CertificadoNoToken &c : certificadosDoModulo(m_module)) {
        // The first certificate with this serial decides: if its login or key search fails, the
        // error goes to the caller and no other token holding the same serial is tried.
        if (c.certificado.serialNumberHex() != serial)
            continue;
        Sessao sessao(m_module, c.slot);
        entrar(sessao, c, askPin);
        CK_OBJECT_CLASS classe = CKO_PRIVATE_KEY;
        std::vector<CK_ATTRIBUTE> modelo{{CKA_CLASS, &classe, sizeof classe}};
        // The template needs a writable pointer, and c is const; the copy must outlive the search
        // below.
        QByteArray id = c.id;
        // Without a CKA_ID the search goes by class alone, so it succeeds only on a token that
        // shows exactly one private key.
        if (!id.isEmpty())
            modelo.push_back({CKA_ID, id.data(), CK_ULONG(id.size())});
        const std::vector<CK_OBJECT_HANDLE> chaves = procurar(sessao, modelo);
        // Several matches are refused like none, since nothing would tell which key belongs to the
        // certificate.
        if (chaves.size() != 1)
            throw ECryptoError(
                QStringLiteral("O token \"%1\" não tem a chave privada do certificado %2")
                    .arg(c.token, serial));
        // The key takes over the session, which must not be used here afterwards. Keeping it open
        // also keeps the login, as a token logs out when the process closes its last session with
        // it.
        auto chave = std::make_shared<ChaveNoToken>(std::move(sessao), chaves.front(), c.token);
        // Written only once the key object has been found, so an earlier failure leaves the
        // caller's value alone.
        if (found)
            *found = TokenCertificate{c.certificado, c.token};
        // Direct signing and the OpenSSL handle for TLS share this one ChaveNoToken, and with it
        // the session and its mutex.
        return PrivateKey::onToken(chave, chaveTls(chave, c.certificado));
    }
    throw ECryptoError(QStringLiteral("Certificado Série: \"") + serial +
                       QStringLiteral("\", não encontrado no repositório nem nos tokens "
                                      "conectados"));
}
