/*
 * Keeps the authority state, environment and polling limits of the web services, and hands
 * time-outs, SSL type and proxy values straight to the TDFeSSL it was built with. It stores only a
 * reference to that object, which must therefore outlive it. State and code are written as a pair
 * by either setter, so the two cannot drift apart.
 */
#include "TWebServicesConfNFe.h"

#include "FxValidador.h"
#include "TDFeSSL.h"

TWebServicesConfNFe::TWebServicesConfNFe(TDFeSSL &ssl) : m_ssl(ssl) {}

void TWebServicesConfNFe::setUF(const QString &value) {
    const QString uf = value.trimmed().toUpper();
    // UFParaCodigo's 0 means an unknown state. " sp " is first cleaned to "SP", then stored
    // together with 35.
    const int codigo = FxValidador::UFParaCodigo(uf);
    if (codigo == 0)
        return;
    m_uf = uf;
    m_ufCodigo = codigo;
}

void TWebServicesConfNFe::setUFCodigo(int value) {
    const QString uf = FxValidador::CodigoParaUF(value);
    if (uf.isEmpty())
        return;
    m_uf = uf;
    m_ufCodigo = value;
}

QString TWebServicesConfNFe::AmbienteCodigo() const {
    // Any value other than taProducao yields "2", so an unexpected one never selects production.
    return Ambiente == taProducao ? QStringLiteral("1") : QStringLiteral("2");
}

int TWebServicesConfNFe::TimeOut() const {
    return m_ssl.TimeOut();
}

void TWebServicesConfNFe::setTimeOut(int milliseconds) {
    m_ssl.setTimeOut(milliseconds);
}

bool TWebServicesConfNFe::TimeOutPorThread() const {
    return m_ssl.TimeOutPorThread();
}

void TWebServicesConfNFe::setTimeOutPorThread(bool value) {
    m_ssl.setTimeOutPorThread(value);
}

void TWebServicesConfNFe::setTentativas(int value) {
    // 0 or -3 becomes 5, not 1; 1 itself is accepted.
    m_tentativas = value < 1 ? 5 : value;
}

void TWebServicesConfNFe::setIntervaloTentativas(int milliseconds) {
    m_intervaloTentativas = milliseconds < 1000 ? 1000 : milliseconds;
}

TSSLType TWebServicesConfNFe::SSLType() const {
    return m_ssl.SSLType();
}

void TWebServicesConfNFe::setSSLType(TSSLType value) {
    m_ssl.setSSLType(value);
}

QString TWebServicesConfNFe::ProxyHost() const {
    return m_ssl.ProxyHost();
}

void TWebServicesConfNFe::setProxyHost(const QString &value) {
    m_ssl.setProxyHost(value);
}

QString TWebServicesConfNFe::ProxyPort() const {
    return m_ssl.ProxyPort();
}

void TWebServicesConfNFe::setProxyPort(const QString &value) {
    m_ssl.setProxyPort(value);
}

QString TWebServicesConfNFe::ProxyUser() const {
    return m_ssl.ProxyUser();
}

void TWebServicesConfNFe::setProxyUser(const QString &value) {
    m_ssl.setProxyUser(value);
}

QString TWebServicesConfNFe::ProxyPass() const {
    return m_ssl.ProxyPass();
}

void TWebServicesConfNFe::setProxyPass(const QString &value) {
    m_ssl.setProxyPass(value);
}
