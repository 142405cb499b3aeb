#pragma once
// The engine's security object (one per engine, reachable as SSL): the settings of certificates,
// signatures and transport, the loaded certificate, and the operations on them. It owns the crypto
// back end (SSLCryptLib) and the signature back end (SSLXmlSignLib) and replaces them when those
// settings change. The certificate selector and the signing hook are the application's (not owned).
// Every operation throws EFxDFeException with the operator's texts; Validar and VerificarAssinatura
// report a document's faults by their result.
#include "ClientCertificateMaterial.h"
#include "DFeSSLTypes.h"
#include "TDadosCertificado.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <functional>
#include <memory>

class CertificateSelector;
class PinPrompt;
class TDFeSSLCryptClass;
class TDFeSSLXmlSignClass;

class TDFeSSL {
public:
    TDFeSSL();
    ~TDFeSSL();
    TDFeSSL(const TDFeSSL &) = delete;
    TDFeSSL &operator=(const TDFeSSL &) = delete;

    // --- back ends ---
    TSSLCryptLib SSLCryptLib() const { return m_sslCryptLib; }
    void setSSLCryptLib(TSSLCryptLib value);
    TSSLHttpLib SSLHttpLib() const { return m_sslHttpLib; }
    void setSSLHttpLib(TSSLHttpLib value);
    TSSLXmlSignLib SSLXmlSignLib() const { return m_sslXmlSignLib; }
    void setSSLXmlSignLib(TSSLXmlSignLib value);
    // The bundle matching the three back ends; setting a named bundle sets all three.
    TSSLLib SSLLib() const;
    void setSSLLib(TSSLLib value);

    // --- certificate sources ---
    const QString &NumeroSerie() const { return m_numeroSerie; }
    // Blanks removed, upper-cased; a new non-empty serial clears the PFX sources and unloads.
    void setNumeroSerie(const QString &value);
    const QString &ArquivoPFX() const { return m_arquivoPFX; }
    void setArquivoPFX(const QString &value);
    const QByteArray &DadosPFX() const { return m_dadosPFX; }
    void setDadosPFX(const QByteArray &value);
    const QString &URLPFX() const { return m_urlPFX; }
    void setURLPFX(const QString &value);
    // The PFX password (or a token PIN): kept in memory only, never shown in a message. A PIN is
    // handed to the token once and wiped then (TomarSenha); a refused one is cleared.
    const QString &Senha() const { return m_senha; }
    void setSenha(const QString &value);
    // Takes the password out of the settings, leaving none behind.
    QString TomarSenha();
    // The PKCS #11 module whose tokens are searched after the store (cryWinCrypt); empty: none.
    const QString &ModuloPKCS11() const { return m_moduloPKCS11; }
    void setModuloPKCS11(const QString &value);
    TSSLStoreLocation StoreLocation() const { return m_storeLocation; }
    void setStoreLocation(TSSLStoreLocation value);
    const QString &StoreName() const { return m_storeName; }
    void setStoreName(const QString &value);

    // --- signature ---
    TSSLDgst SSLDgst() const { return m_sslDgst; }
    void setSSLDgst(TSSLDgst value) { m_sslDgst = value; }
    TSSLC14NMode SSLC14NMode() const { return m_sslC14NMode; }
    void setSSLC14NMode(TSSLC14NMode value) { m_sslC14NMode = value; }

    // --- transport (read by the HTTPS client) ---
    TSSLType SSLType() const { return m_sslType; }
    void setSSLType(TSSLType value) { m_sslType = value; }
    int TimeOut() const { return m_timeOut; }
    void setTimeOut(int milliseconds) { m_timeOut = milliseconds; }
    bool TimeOutPorThread() const { return m_timeOutPorThread; }
    void setTimeOutPorThread(bool value) { m_timeOutPorThread = value; }
    bool UseCertificateHTTP() const { return m_useCertificateHTTP; }
    void setUseCertificateHTTP(bool value) { m_useCertificateHTTP = value; }
    const QString &ProxyHost() const { return m_proxyHost; }
    void setProxyHost(const QString &value) { m_proxyHost = value; }
    const QString &ProxyPort() const { return m_proxyPort; }
    void setProxyPort(const QString &value) { m_proxyPort = value; }
    const QString &ProxyUser() const { return m_proxyUser; }
    void setProxyUser(const QString &value) { m_proxyUser = value; }
    const QString &ProxyPass() const { return m_proxyPass; }
    void setProxyPass(const QString &value) { m_proxyPass = value; }
    // Requests of one engine go one at a time through this lock.
    QMutex &HttpLock() { return m_httpLock; }

    // --- the application's seams ---
    void setSeletorCertificado(CertificateSelector *selector) { m_selector = selector; }
    // Asks for a token's PIN when no Senha is set; without one, a token needs Senha.
    void setSolicitantePIN(PinPrompt *prompt) { m_pinPrompt = prompt; }
    PinPrompt *SolicitantePIN() const { return m_pinPrompt; }
    // May sign instead of the engine: when it changes the text, that text is taken as signed.
    std::function<void(QByteArray &xml, const QString &docElement, const QString &infElement)>
        AntesDeAssinar;

    // --- certificate ---
    // Lets the operator pick a certificate of the store; returns its serial (then set and loaded),
    // or an empty text when cancelled (then nothing is loaded and NumeroSerie stays as it was).
    QString SelecionarCertificado();
    TDateTime CertDataVenc();
    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    bool CertificadoLido() const;
    const TDadosCertificado &DadosCertificado() const;
    // The store's certificates (cryWinCrypt).
    QList<TDadosCertificado> LerCertificadosStore();
    // Raises when the document CNPJ's root differs from the certificate's (both 14 characters).
    void ValidarCNPJCertificado(const QString &cnpjDocumento);
    // The loaded certificate, its chain and key for the TLS client (loads when needed).
    ClientCertificateMaterial CertificadoCliente();
    // After a failed exchange: when the loaded key is on a token that no longer answers, unloads
    // it and raises the token's message (so the operator reads that, not a TLS error).
    void ConferirToken();

    // --- documents ---
    QByteArray Assinar(const QByteArray &conteudoXML, const QString &docElement,
                       const QString &infElement);
    bool Validar(const QByteArray &conteudoXML, const QString &arqSchema, QString &msgErro);
    bool VerificarAssinatura(const QByteArray &conteudoXML, QString &msgErro);
    // Digest of text, or with assina its signature with the loaded certificate's key.
    QByteArray CalcHash(const QByteArray &texto, TSSLDgst dgst, TSSLHashOutput saida = outHexa,
                        bool assina = false);

private:
    TSSLCryptLib m_sslCryptLib = cryNone;
    TSSLHttpLib m_sslHttpLib = httpNone;
    TSSLXmlSignLib m_sslXmlSignLib = xsNone;
    std::unique_ptr<TDFeSSLCryptClass> m_crypt;
    std::unique_ptr<TDFeSSLXmlSignClass> m_xmlSign;

    QString m_numeroSerie;
    QString m_arquivoPFX;
    QByteArray m_dadosPFX;
    QString m_urlPFX;
    QString m_senha;
    QString m_moduloPKCS11;
    TSSLStoreLocation m_storeLocation = slCurrentUser;
    QString m_storeName = QStringLiteral("My");

    TSSLDgst m_sslDgst = dgstSHA1;
    TSSLC14NMode m_sslC14NMode = cmC14N_1_0;
    TSSLType m_sslType = LT_TLSv1_2;
    int m_timeOut = 5000;
    bool m_timeOutPorThread = false;
    bool m_useCertificateHTTP = true;
    QString m_proxyHost, m_proxyPort, m_proxyUser, m_proxyPass;
    QMutex m_httpLock;

    CertificateSelector *m_selector = nullptr;
    PinPrompt *m_pinPrompt = nullptr;
};
