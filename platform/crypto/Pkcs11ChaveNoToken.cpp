/*
 * Signs with a private key that stays on the token, through a logged-in session this object owns
 * for its whole life. Both signing entries only choose a mechanism and meet in assinarCom, which
 * runs the PKCS #11 calls under the object's mutex. problema() takes the same mutex to report
 * whether the session still works.
 */
#include "ECryptoError.h"
#include "Pkcs11_p.h"

#include <QMutexLocker>

namespace Pkcs11 {
namespace {
CK_MECHANISM_TYPE mecanismoDe(DigestAlgorithm algoritmo) {
    switch (algoritmo) {
    case DigestAlgorithm::Sha256:
        return CKM_SHA256_RSA_PKCS;
    case DigestAlgorithm::Sha512:
        return CKM_SHA512_RSA_PKCS;
    case DigestAlgorithm::Sha1:
        break;
    }
    return CKM_SHA1_RSA_PKCS;
}
} // namespace

ChaveNoToken::ChaveNoToken(Sessao sessao, CK_OBJECT_HANDLE chave, QString token)
    : m_sessao(std::move(sessao)), m_chave(chave), m_token(std::move(token)) {}

// These mechanisms hash inside the token, so dados is the message itself and not its digest.
QByteArray ChaveNoToken::assinar(const QByteArray &dados, DigestAlgorithm algoritmo) {
    return assinarCom(mecanismoDe(algoritmo), dados);
}

// With pkcs1 the token adds the PKCS #1 v1.5 padding; otherwise it applies raw RSA to a block the
// caller has already padded.
QByteArray ChaveNoToken::operacaoPrivada(const QByteArray &entrada, bool pkcs1) {
    return assinarCom(pkcs1 ? CKM_RSA_PKCS : CKM_RSA_X_509, entrada);
}

QByteArray ChaveNoToken::assinarCom(CK_MECHANISM_TYPE tipo, const QByteArray &dados) {
    // A session holds one signing operation at a time, so the init and both C_Sign calls must not
    // interleave with another thread's.
    QMutexLocker trava(&m_trava);
    CK_FUNCTION_LIST *api = m_sessao.api();
    CK_MECHANISM mecanismo = {tipo, nullptr, 0};
    const QString contexto = QStringLiteral("Falha ao assinar com o token \"%1\"").arg(m_token);
    CK_RV rv = api->C_SignInit(m_sessao.handle(), &mecanismo, m_chave);
    if (rv != CKR_OK)
        throw ECryptoError(textoErro(rv, contexto));
    auto *entrada = reinterpret_cast<CK_BYTE *>(const_cast<char *>(dados.constData()));
    CK_ULONG tamanho = 0;
    // The size query leaves the operation active; a failing one ends it (PKCS #11 5.2).
    rv = api->C_Sign(m_sessao.handle(), entrada, CK_ULONG(dados.size()), nullptr, &tamanho);
    if (rv != CKR_OK)
        throw ECryptoError(textoErro(rv, contexto));
    // The size query may report more than is finally written, so the buffer is cut to the real
    // length below.
    QByteArray assinatura(qsizetype(tamanho), Qt::Uninitialized);
    rv = api->C_Sign(m_sessao.handle(), entrada, CK_ULONG(dados.size()),
                     reinterpret_cast<CK_BYTE *>(assinatura.data()), &tamanho);
    if (rv != CKR_OK)
        throw ECryptoError(textoErro(rv, contexto));
    assinatura.truncate(qsizetype(tamanho));
    return assinatura;
}

QString ChaveNoToken::problema() {
    QMutexLocker trava(&m_trava);
    CK_SESSION_INFO info = {};
    const CK_RV rv = m_sessao.api()->C_GetSessionInfo(m_sessao.handle(), &info);
    if (rv != CKR_OK)
        return textoErro(rv, QStringLiteral("Token \"%1\"").arg(m_token));
    // A session that answers but has lost its user login cannot sign, so it is reported as a
    // problem too.
    if (info.state != CKS_RO_USER_FUNCTIONS && info.state != CKS_RW_USER_FUNCTIONS)
        return textoErro(CKR_USER_NOT_LOGGED_IN, QStringLiteral("Token \"%1\"").arg(m_token));
    return QString();
}
} // namespace Pkcs11
