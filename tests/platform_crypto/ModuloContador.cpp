// A PKCS #11 module for tests that stands between the code under test and SoftHSM2: every call goes
// to the real module (TREVIX_PKCS11_REAL), and every C_Login is written as one line
// "login <return value in hex>" to the file TREVIX_PKCS11_CONTAGEM, because SoftHSM2 only flags a
// failed login as "count low" and keeps no count of its own; every C_SignInit adds "sign
// <mechanism in hex>". While the file named by
// TREVIX_PKCS11_REMOVIDO exists, the token behaves as one pulled out of its reader.
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <p11-kit/pkcs11.h>
#include <sys/stat.h>

namespace {
CK_FUNCTION_LIST lista;
CK_FUNCTION_LIST *real = nullptr;

bool removido() {
    const char *marca = std::getenv("TREVIX_PKCS11_REMOVIDO");
    struct stat info;
    return marca && stat(marca, &info) == 0;
}

void anotar(const char *oQue, unsigned long valor) {
    if (const char *arquivo = std::getenv("TREVIX_PKCS11_CONTAGEM")) {
        if (FILE *f = std::fopen(arquivo, "a")) {
            std::fprintf(f, "%s %lx\n", oQue, valor);
            std::fclose(f);
        }
    }
}

CK_RV login(CK_SESSION_HANDLE sessao, CK_USER_TYPE usuario, CK_UTF8CHAR_PTR pin, CK_ULONG tamanho) {
    const CK_RV rv = removido() ? CKR_DEVICE_REMOVED : real->C_Login(sessao, usuario, pin, tamanho);
    anotar("login", rv);
    return rv;
}

CK_RV signInit(CK_SESSION_HANDLE sessao, CK_MECHANISM_PTR mecanismo, CK_OBJECT_HANDLE chave) {
    if (mecanismo)
        anotar("sign", mecanismo->mechanism);
    return removido() ? CKR_DEVICE_REMOVED : real->C_SignInit(sessao, mecanismo, chave);
}

CK_RV sign(CK_SESSION_HANDLE sessao, CK_BYTE_PTR dados, CK_ULONG tamanho, CK_BYTE_PTR assinatura,
           CK_ULONG_PTR tamanhoAssinatura) {
    return removido() ? CKR_DEVICE_REMOVED
                      : real->C_Sign(sessao, dados, tamanho, assinatura, tamanhoAssinatura);
}

CK_RV sessionInfo(CK_SESSION_HANDLE sessao, CK_SESSION_INFO_PTR info) {
    return removido() ? CKR_SESSION_HANDLE_INVALID : real->C_GetSessionInfo(sessao, info);
}

CK_RV openSession(CK_SLOT_ID slot, CK_FLAGS flags, void *app, CK_NOTIFY notify,
                  CK_SESSION_HANDLE_PTR sessao) {
    return removido() ? CKR_TOKEN_NOT_PRESENT
                      : real->C_OpenSession(slot, flags, app, notify, sessao);
}
} // namespace

extern "C" __attribute__((visibility("default"))) CK_RV
C_GetFunctionList(CK_FUNCTION_LIST_PTR_PTR saida) {
    if (!real) {
        const char *caminho = std::getenv("TREVIX_PKCS11_REAL");
        void *biblioteca = caminho ? dlopen(caminho, RTLD_NOW | RTLD_LOCAL) : nullptr;
        auto obter =
            biblioteca
                ? reinterpret_cast<CK_C_GetFunctionList>(dlsym(biblioteca, "C_GetFunctionList"))
                : nullptr;
        if (!obter || obter(&real) != CKR_OK)
            return CKR_GENERAL_ERROR;
        lista = *real;
        lista.C_Login = login;
        lista.C_SignInit = signInit;
        lista.C_Sign = sign;
        lista.C_GetSessionInfo = sessionInfo;
        lista.C_OpenSession = openSession;
    }
    *saida = &lista;
    return CKR_OK;
}
