#pragma once
// A SoftHSM2 token made for one test in a temporary folder by tools/pki/make-token.sh: by default
// with its key generated on the token (not extractable) and a certificate of the test CA; with a
// PKI name, holding that PKI key and certificate instead. For its lifetime it is the process's
// token store (SOFTHSM2_CONF), inherited by the programs the test starts. The module to load is the
// counting module of the tests (ModuloContador.cpp), which records every login in contagem().
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TokenDeTeste {
public:
    explicit TokenDeTeste(const QString &importar = QString());
    ~TokenDeTeste();
    TokenDeTeste(const TokenDeTeste &) = delete;
    TokenDeTeste &operator=(const TokenDeTeste &) = delete;

    static QString modulo();     // the counting module in front of SoftHSM2
    static QString moduloReal(); // SoftHSM2 itself
    static QString pin() { return QStringLiteral("123456"); }
    static QString rotulo() { return QStringLiteral("Token Trevix"); }
    QString serial() const { return m_serial; }
    // A file holding text, made in the token's folder (for --pin-file).
    QString arquivo(const QString &nome, const QByteArray &conteudo) const;
    // The return values of the logins the token received, in order ("0" for success, "a0" for
    // CKR_PIN_INCORRECT).
    QStringList contagem() const;
    // The mechanisms of the signatures the token was asked for, in order ("6" for
    // CKM_SHA1_RSA_PKCS, "1" for CKM_RSA_PKCS, "3" for CKM_RSA_X_509).
    QStringList mecanismos() const;
    // Makes the token act as pulled out of its reader (true) or put back (false).
    void remover(bool removido);

    // The private key's protection as SoftHSM2 reports it to OpenSC's pkcs11-tool (not through the
    // code under test): CKA_SENSITIVE, CKA_EXTRACTABLE, CKA_NEVER_EXTRACTABLE. Logs in.
    struct Chave {
        bool sensivel = false;
        bool extraivel = true;
        bool nuncaExtraivel = false;
        bool achada = false;
    };
    Chave chavePrivada() const;
    // The token's flags as pkcs11-tool names them ("user PIN count low", "user PIN locked" ...).
    QStringList flags() const;

private:
    QTemporaryDir m_pasta;
    QString m_serial;
    QByteArray m_conf, m_real, m_contagem, m_removido;
};
