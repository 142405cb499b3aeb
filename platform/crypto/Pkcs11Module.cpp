/*
 * Loads a PKCS #11 library, opens sessions on its tokens and turns its return codes into operator
 * text. Module::open hands out one shared instance per canonical path, and the last owner to let
 * go unloads it. A Sessao holds a share of its Module, so the library stays loaded until the
 * session has been closed.
 */
#include "ECryptoError.h"
#include "Pkcs11_p.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <dlfcn.h>

namespace Pkcs11 {
namespace {
QMutex &travaModulos() {
    static QMutex trava;
    return trava;
}

// One instance per module path while someone holds it.
QHash<QString, std::weak_ptr<Module>> &modulosAbertos() {
    // Weak pointers keep the table from holding a library loaded; an expired entry stays until the
    // next open of that path overwrites it.
    static QHash<QString, std::weak_ptr<Module>> modulos;
    return modulos;
}
} // namespace

std::shared_ptr<Module> Module::open(const QString &path) {
    const QFileInfo arquivo(path);
    // Only a named file: a bare name would make dlopen search the library path.
    if (path.isEmpty() || !arquivo.isAbsolute() || !arquivo.isFile())
        throw ECryptoError(QStringLiteral("Módulo PKCS#11 não encontrado: ") + path);
    // A symbolic link and its target get the same key, so they share one instance.
    const QString canonico = arquivo.canonicalFilePath();
    // The lock covers both lookup and loading; otherwise two threads could each load and
    // initialise the same module.
    QMutexLocker trava(&travaModulos());
    if (std::shared_ptr<Module> aberto = modulosAbertos().value(canonico).lock())
        return aberto;

    // From here a throw destroys the half-built object, whose destructor unloads the library if it
    // was already loaded.
    std::shared_ptr<Module> modulo(new Module);
    modulo->m_path = canonico;
    // RTLD_NOW makes unresolved functions fail here and not in the middle of a later call;
    // RTLD_LOCAL keeps the module's symbols from serving other libraries.
    modulo->m_library = dlopen(QFile::encodeName(canonico).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!modulo->m_library)
        throw ECryptoError(QStringLiteral("Não foi possível carregar o módulo PKCS#11 ") +
                           canonico + QStringLiteral(": ") + QString::fromLocal8Bit(dlerror()));
    auto obterLista =
        reinterpret_cast<CK_C_GetFunctionList>(dlsym(modulo->m_library, "C_GetFunctionList"));
    CK_FUNCTION_LIST *api = nullptr;
    if (!obterLista || obterLista(&api) != CKR_OK || !api)
        throw ECryptoError(QStringLiteral("O arquivo não é um módulo PKCS#11: ") + canonico);
    modulo->m_api = api;
    // The module makes its own locks; we never hand it threads of our own.
    CK_C_INITIALIZE_ARGS argumentos = {};
    argumentos.flags = CKF_OS_LOCKING_OK;
    const CK_RV rv = api->C_Initialize(&argumentos);
    if (rv != CKR_OK && rv != CKR_CRYPTOKI_ALREADY_INITIALIZED)
        throw ECryptoError(textoErro(rv, QStringLiteral("Falha ao iniciar o módulo PKCS#11")));
    // Initialised by someone else in this process (another library): it finalises it, not us.
    modulo->m_finalizar = rv == CKR_OK;
    modulosAbertos().insert(canonico, modulo);
    return modulo;
}

Module::~Module() {
    // Finalising must precede dlclose, because the function it calls lives in the library.
    if (m_api && m_finalizar)
        m_api->C_Finalize(nullptr);
    if (m_library)
        dlclose(m_library);
}

// Without CKF_RW_SESSION the session is read-only, which is enough for searching and signing. If
// this throws, the destructor does not run, so no handle is closed.
Sessao::Sessao(std::shared_ptr<Module> module, CK_SLOT_ID slot) : m_module(std::move(module)) {
    const CK_RV rv =
        m_module->api()->C_OpenSession(slot, CKF_SERIAL_SESSION, nullptr, nullptr, &m_handle);
    if (rv != CKR_OK)
        throw ECryptoError(textoErro(rv, QStringLiteral("Falha ao abrir sessão no token")));
}

Sessao::Sessao(Sessao &&other) noexcept
    : m_module(std::move(other.m_module)), m_handle(other.m_handle) {
    // The moved-from object must not close the handle that now belongs to the new one.
    other.m_handle = CK_INVALID_HANDLE;
}

Sessao::~Sessao() {
    if (m_handle != CK_INVALID_HANDLE && m_module)
        m_module->api()->C_CloseSession(m_handle);
}

bool tokenAusente(CK_RV rv) {
    // A lost login counts as absence because pulling a token out ends its login, even when it is
    // put back.
    return rv == CKR_DEVICE_REMOVED || rv == CKR_TOKEN_NOT_PRESENT ||
           rv == CKR_SESSION_HANDLE_INVALID || rv == CKR_SESSION_CLOSED ||
           rv == CKR_TOKEN_NOT_RECOGNIZED || rv == CKR_DEVICE_ERROR || rv == CKR_USER_NOT_LOGGED_IN;
}

// A code without its own wording is shown in hexadecimal: rv 5 gives the context followed by "erro
// PKCS#11 0x5".
QString textoErro(CK_RV rv, const QString &contexto) {
    QString motivo;
    if (tokenAusente(rv))
        motivo = QStringLiteral("o token foi removido ou não responde; conecte-o e repita a "
                                "operação");
    else if (rv == CKR_PIN_INCORRECT)
        motivo = QStringLiteral("PIN incorreto");
    else if (rv == CKR_PIN_LOCKED)
        motivo = QStringLiteral("PIN bloqueado; desbloqueie o token com o PUK");
    else if (rv == CKR_PIN_EXPIRED)
        motivo = QStringLiteral("PIN expirado; troque o PIN do token");
    else if (rv == CKR_PIN_LEN_RANGE || rv == CKR_PIN_INVALID)
        motivo = QStringLiteral("PIN em formato que o token não aceita");
    else if (rv == CKR_MECHANISM_INVALID || rv == CKR_KEY_TYPE_INCONSISTENT ||
             rv == CKR_KEY_FUNCTION_NOT_PERMITTED)
        motivo = QStringLiteral("o token não faz esta assinatura com esta chave");
    else
        motivo = QStringLiteral("erro PKCS#11 0x") + QString::number(qulonglong(rv), 16);
    return contexto + QStringLiteral(": ") + motivo;
}

// PKCS #11 text fields are padded with blanks and have no terminator, so the length must be
// passed: a 32-byte label of "ABC" and 29 blanks becomes "ABC".
QString textoFixo(const unsigned char *campo, size_t tamanho) {
    return QString::fromUtf8(reinterpret_cast<const char *>(campo), qsizetype(tamanho)).trimmed();
}
} // namespace Pkcs11
