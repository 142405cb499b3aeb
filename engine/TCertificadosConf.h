#pragma once
// The certificate settings of the engine (Configuracoes.Certificados). Every certificate source
// lives in the security object: these setters forward at once and the getters read it back, so
// there is one copy of the serial, the PFX sources and the password. Never throws.
#include <QByteArray>
#include <QString>

class TDFeSSL;

class TCertificadosConf {
public:
    explicit TCertificadosConf(TDFeSSL &ssl);
    TCertificadosConf(const TCertificadosConf &) = delete;
    TCertificadosConf &operator=(const TCertificadosConf &) = delete;

    // Blanks removed and upper-cased by SSL; a new serial unloads the loaded certificate.
    QString NumeroSerie() const;
    void setNumeroSerie(const QString &value);
    QString ArquivoPFX() const;
    void setArquivoPFX(const QString &value);
    QByteArray DadosPFX() const;
    void setDadosPFX(const QByteArray &value);
    QString URLPFX() const;
    void setURLPFX(const QString &value);
    // The PFX password or token PIN: memory only, never logged or shown.
    QString Senha() const;
    void setSenha(const QString &value);

    // The PKCS #11 module (absolute path) whose tokens hold A3 certificates, found by NumeroSerie
    // beside the store's; empty: no tokens.
    QString ModuloPKCS11() const;
    void setModuloPKCS11(const QString &value);

    // The web services refuse to transmit with an expired certificate while this is on.
    bool VerificarValidade = true;

private:
    TDFeSSL &m_ssl;
};
