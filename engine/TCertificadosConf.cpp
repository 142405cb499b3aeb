/*
 * Passes each certificate setting straight to the security object and reads it back from there.
 * Since no value is stored here, a change made directly on TDFeSSL shows in these getters at once,
 * and a getter returns the value as TDFeSSL keeps it, not necessarily as it was given.
 */
#include "TCertificadosConf.h"

#include "TDFeSSL.h"

// Only the reference is kept, so the security object must outlive these settings.
TCertificadosConf::TCertificadosConf(TDFeSSL &ssl) : m_ssl(ssl) {}

QString TCertificadosConf::NumeroSerie() const {
    return m_ssl.NumeroSerie();
}

void TCertificadosConf::setNumeroSerie(const QString &value) {
    m_ssl.setNumeroSerie(value);
}

QString TCertificadosConf::ArquivoPFX() const {
    return m_ssl.ArquivoPFX();
}

void TCertificadosConf::setArquivoPFX(const QString &value) {
    m_ssl.setArquivoPFX(value);
}

QByteArray TCertificadosConf::DadosPFX() const {
    return m_ssl.DadosPFX();
}

void TCertificadosConf::setDadosPFX(const QByteArray &value) {
    m_ssl.setDadosPFX(value);
}

QString TCertificadosConf::URLPFX() const {
    return m_ssl.URLPFX();
}

void TCertificadosConf::setURLPFX(const QString &value) {
    m_ssl.setURLPFX(value);
}

QString TCertificadosConf::Senha() const {
    return m_ssl.Senha();
}

void TCertificadosConf::setSenha(const QString &value) {
    m_ssl.setSenha(value);
}

QString TCertificadosConf::ModuloPKCS11() const {
    return m_ssl.ModuloPKCS11();
}

void TCertificadosConf::setModuloPKCS11(const QString &value) {
    m_ssl.setModuloPKCS11(value);
}
