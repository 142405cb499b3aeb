/*
 * Keeps the bundle name and the three back ends in step, in both directions. Choosing a bundle
 * pushes its parts into the security object; changing one part looks the name up again from all
 * three.
 */
#include "TGeralConfNFe.h"

#include "TDFeSSL.h"

TGeralConfNFe::TGeralConfNFe(TDFeSSL &ssl) : m_ssl(ssl) {
    // Puts the security object on the same starting value as m_sslLib.
    m_ssl.setSSLLib(libNone);
}

void TGeralConfNFe::setSSLLib(TSSLLib value) {
    m_sslLib = value;
    TSSLLibBundle bundle{};
    // Without a bundle behind the value only the name changes.
    if (!SSLLibBundle(value, bundle))
        return;
    // Set on the security object directly: this class's own setters would recompute m_sslLib from
    // a mix of old and new parts.
    m_ssl.setSSLCryptLib(bundle.crypt);
    m_ssl.setSSLHttpLib(bundle.http);
    m_ssl.setSSLXmlSignLib(bundle.xmlSign);
}

TSSLCryptLib TGeralConfNFe::SSLCryptLib() const {
    return m_ssl.SSLCryptLib();
}

void TGeralConfNFe::setSSLCryptLib(TSSLCryptLib value) {
    m_ssl.setSSLCryptLib(value);
    recalcularSSLLib();
}

TSSLHttpLib TGeralConfNFe::SSLHttpLib() const {
    return m_ssl.SSLHttpLib();
}

void TGeralConfNFe::setSSLHttpLib(TSSLHttpLib value) {
    m_ssl.setSSLHttpLib(value);
    recalcularSSLLib();
}

TSSLXmlSignLib TGeralConfNFe::SSLXmlSignLib() const {
    return m_ssl.SSLXmlSignLib();
}

void TGeralConfNFe::setSSLXmlSignLib(TSSLXmlSignLib value) {
    m_ssl.setSSLXmlSignLib(value);
    recalcularSSLLib();
}

void TGeralConfNFe::recalcularSSLLib() {
    m_sslLib = SSLLibFromBundle({m_ssl.SSLCryptLib(), m_ssl.SSLHttpLib(), m_ssl.SSLXmlSignLib()});
}
