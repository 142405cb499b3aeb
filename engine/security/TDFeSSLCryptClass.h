#pragma once
// The certificate and cryptography back end of TDFeSSL (setting SSLCryptLib). This base class
// serves the choices this system does not provide (cryNone, cryCapicom, cryCNGCrypt): every
// operation fails with a clear message. TDFeOpenSSL adds the PFX sources, TDFeWinCrypt the
// certificate store. The back end owns the loaded certificate and its private key (in memory only);
// it reads the settings from the TDFeSSL that owns it. Throws EFxDFeException.
#include "ClientCertificateMaterial.h"
#include "DFeSSLTypes.h"
#include "PrivateKey.h"
#include "TDadosCertificado.h"
#include "X509Certificate.h"

#include <QList>

class TDFeSSL;

class TDFeSSLCryptClass {
public:
    TDFeSSLCryptClass(TDFeSSL &dfeSSL, TSSLCryptLib lib);
    virtual ~TDFeSSLCryptClass() = default;
    TDFeSSLCryptClass(const TDFeSSLCryptClass &) = delete;
    TDFeSSLCryptClass &operator=(const TDFeSSLCryptClass &) = delete;

    // Unloads, then loads from URLPFX, else DadosPFX, else ArquivoPFX, else NumeroSerie.
    void CarregarCertificado();
    virtual void DescarregarCertificado();
    bool CertificadoLido() const { return m_lido; }
    const TDadosCertificado &DadosCertificado() const { return m_dados; }
    const X509Certificate &Certificado() const { return m_certificado; }

    // Every certificate of the store the settings name (only a store back end has one).
    virtual QList<TDadosCertificado> LerCertificadosStore();
    // Brings a PFX file's certificate and key into that store (only a store back end has one).
    virtual void ImportarPFXStore(const QByteArray &pfx, const QString &senha);

    // The digest of data, or with assina its PKCS #1 v1.5 signature with the loaded key. A key on
    // a token that stopped answering is unloaded, so that the next use logs in again.
    QByteArray CalcHash(const QByteArray &data, TSSLDgst dgst, bool assina);
    // When the loaded key is on a token that no longer answers: unloads and raises its message.
    void ConferirToken();
    // The loaded certificate, its chain and its key for a TLS client; requires a loaded
    // certificate.
    ClientCertificateMaterial MaterialCertificadoCliente() const;

protected:
    virtual bool Disponivel() const { return false; }
    virtual void CarregarPorNumeroSerie(const QString &numeroSerie);
    void DefinirCertificado(const X509Certificate &certificado, const PrivateKey &chave,
                            const QList<X509Certificate> &cadeia, TTipoCertificado tipo,
                            const QString &token = QString());
    [[noreturn]] void FalharIndisponivel() const;

    TDFeSSL &FpDFeSSL;
    TSSLCryptLib m_lib;

private:
    void CarregarDePFX(const QByteArray &pfx);

    X509Certificate m_certificado;
    PrivateKey m_chave;
    QList<X509Certificate> m_cadeia;
    TDadosCertificado m_dados;
    bool m_lido = false;
};
