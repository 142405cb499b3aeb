#pragma once
// The web-service settings of the engine (Configuracoes.WebServices): authority state, environment,
// retries, exchange files and transport. Transport values (SSLType, time-outs, proxy) live in the
// security object and are read and written through it, so the HTTPS client sees one set of values.
// Never throws: out-of-range values are corrected as each setter says.
#include "DFeSSLTypes.h"
#include "EnumsIde.h"
#include "TTimeZoneConf.h"

#include <QString>

class TDFeSSL;

class TWebServicesConfNFe {
public:
    explicit TWebServicesConfNFe(TDFeSSL &ssl);
    TWebServicesConfNFe(const TWebServicesConfNFe &) = delete;
    TWebServicesConfNFe &operator=(const TWebServicesConfNFe &) = delete;

    // The authority's state ("SP") and its IBGE code (35); an unknown state or code is ignored and
    // the previous state kept.
    const QString &UF() const { return m_uf; }
    void setUF(const QString &value);
    int UFCodigo() const { return m_ufCodigo; }
    void setUFCodigo(int value);

    TFxTipoAmbiente Ambiente = taHomologacao;
    // The digit written in tpAmb: "1" production, "2" homologation.
    QString AmbienteCodigo() const;

    // Milliseconds; forwarded to SSL.
    int TimeOut() const;
    void setTimeOut(int milliseconds);
    bool TimeOutPorThread() const;
    void setTimeOutPorThread(bool value);
    // Polls of an asynchronous batch; below 1 becomes 5.
    int Tentativas() const { return m_tentativas; }
    void setTentativas(int value);
    // Milliseconds between polls; below 1000 becomes 1000.
    int IntervaloTentativas() const { return m_intervaloTentativas; }
    void setIntervaloTentativas(int milliseconds);
    // Milliseconds to wait before the first poll of a batch result.
    int AguardarConsultaRet = 0;
    bool AjustaAguardaConsultaRet = false;
    // Writes the SOAP envelopes of every exchange.
    bool Salvar = false;
    bool Visualizar = false;
    // What line breaks inside text fields become.
    QString QuebradeLinha = QStringLiteral("|");
    // Name of the service-address table (embedded resource and file beside the executable).
    QString ResourceName = QStringLiteral("FxNFeServicos");
    // How written date-times get their offset; copied into the writers before each generation.
    TTimeZoneConf TimeZoneConf;

    TSSLType SSLType() const;
    void setSSLType(TSSLType value);
    QString ProxyHost() const;
    void setProxyHost(const QString &value);
    QString ProxyPort() const;
    void setProxyPort(const QString &value);
    QString ProxyUser() const;
    void setProxyUser(const QString &value);
    // Never shown or logged.
    QString ProxyPass() const;
    void setProxyPass(const QString &value);
    // PEM file of the roots trusted for the authorities' servers; empty = the system's bundle.
    QString CaBundle;
    // Bytes of an answer read at most; a longer one is refused unread. No NF-e service answers
    // more than a small fraction of this.
    qint64 TamanhoMaximoResposta = 5 * 1024 * 1024;

private:
    TDFeSSL &m_ssl;
    QString m_uf = QStringLiteral("SP");
    int m_ufCodigo = 35;
    int m_tentativas = 5;
    int m_intervaloTentativas = 1000;
};
