// OpenSSL 3 reaches a key that lives outside its providers only through the RSA method table,
// which it marks deprecated; the provider interface that replaces it is far larger than the one
// operation a token key needs. The table is used here and nowhere else.
#define OPENSSL_SUPPRESS_DEPRECATED

#include "ECryptoError.h"
#include "OpenSslHandles_p.h"
#include "Pkcs11_p.h"
#include "X509Certificate.h"

#include <cstring>
#include <mutex>
#include <openssl/err.h>
#include <openssl/rsa.h>

namespace Pkcs11 {
namespace {
int indiceChave = -1;

using ChaveCompartilhada = std::shared_ptr<ChaveNoToken>;

// Called from OpenSSL's C frames: nothing may be thrown through them, so a failure becomes -1.
int operacaoPrivada(int tamanho, const unsigned char *de, unsigned char *para, RSA *rsa,
                    int preenchimento) noexcept {
    auto *chave = static_cast<ChaveCompartilhada *>(RSA_get_ex_data(rsa, indiceChave));
    if (!chave || (preenchimento != RSA_PKCS1_PADDING && preenchimento != RSA_NO_PADDING))
        return -1;
    try {
        const QByteArray saida =
            (*chave)->operacaoPrivada(QByteArray(reinterpret_cast<const char *>(de), tamanho),
                                      preenchimento == RSA_PKCS1_PADDING);
        if (saida.size() > RSA_size(rsa))
            return -1;
        std::memcpy(para, saida.constData(), size_t(saida.size()));
        return int(saida.size());
    } catch (...) {
        ERR_raise_data(ERR_LIB_USER, ERR_R_OPERATION_FAIL, "token key operation failed");
        return -1;
    }
}

int terminar(RSA *rsa) noexcept {
    delete static_cast<ChaveCompartilhada *>(RSA_get_ex_data(rsa, indiceChave));
    RSA_set_ex_data(rsa, indiceChave, nullptr);
    const auto padrao = RSA_meth_get_finish(RSA_PKCS1_OpenSSL());
    return padrao ? padrao(rsa) : 1;
}

const RSA_METHOD *metodo() {
    static RSA_METHOD *instancia = nullptr;
    static std::once_flag uma;
    std::call_once(uma, [] {
        indiceChave = RSA_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
        instancia = RSA_meth_dup(RSA_PKCS1_OpenSSL());
        RSA_meth_set1_name(instancia, "Trevix PKCS#11 token key");
        RSA_meth_set_flags(instancia, RSA_meth_get_flags(instancia) | RSA_FLAG_EXT_PKEY);
        RSA_meth_set_priv_enc(instancia, operacaoPrivada);
        RSA_meth_set_priv_dec(instancia, nullptr);
        RSA_meth_set_finish(instancia, terminar);
    });
    return instancia;
}
} // namespace

evp_pkey_st *chaveTls(const std::shared_ptr<ChaveNoToken> &chave,
                      const X509Certificate &certificado) {
    const RSA *publica = EVP_PKEY_get0_RSA(X509_get0_pubkey(certificado.handle()));
    if (!publica)
        throw ECryptoError(QStringLiteral("O certificado do token não tem chave RSA"));
    RSA *rsa = RSA_new();
    EvpPkeyPtr pkey(EVP_PKEY_new());
    if (!rsa || !pkey || RSA_set_method(rsa, metodo()) != 1 ||
        RSA_set0_key(rsa, BN_dup(RSA_get0_n(publica)), BN_dup(RSA_get0_e(publica)), nullptr) != 1 ||
        RSA_set_ex_data(rsa, indiceChave, new ChaveCompartilhada(chave)) != 1 ||
        EVP_PKEY_assign_RSA(pkey.get(), rsa) != 1) {
        RSA_free(rsa);
        throw ECryptoError(QStringLiteral("Falha ao preparar a chave do token para TLS: ") +
                           OpenSslText::takeErrors());
    }
    return pkey.release();
}
} // namespace Pkcs11
