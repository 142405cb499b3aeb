/*
 * Keeps the loaded certificate, its key, its chain and its descriptive data as one set, which
 * DefinirCertificado fills and DescarregarCertificado empties. Loading picks a single source by
 * priority, and derived classes steer it through Disponivel and CarregarPorNumeroSerie. Signing,
 * the token check and the TLS client material then work from that set. Loading, signing and
 * exporting the key turn an ECryptoError into the EFxDFeException that callers expect.
 */
#include "TDFeSSLCryptClass.h"

#include "Digest.h"
#include "ECryptoError.h"
#include "FxDFeException.h"
#include "Pkcs12Bundle.h"
#include "SSLDgstAlgorithm.h"
#include "TDFeSSL.h"

#include <QFile>

TDFeSSLCryptClass::TDFeSSLCryptClass(TDFeSSL &dfeSSL, TSSLCryptLib lib)
    : FpDFeSSL(dfeSSL), m_lib(lib) {}

void TDFeSSLCryptClass::FalharIndisponivel() const {
    if (m_lib == cryNone)
        throw EFxDFeException(
            QStringLiteral("Biblioteca de criptografia não definida (SSLCryptLib = cryNone)"));
    throw EFxDFeException(
        QStringLiteral("Biblioteca de criptografia não disponível nesta plataforma: ") +
        EnumToStr(m_lib));
}

void TDFeSSLCryptClass::CarregarCertificado() {
    // Unloading comes first, so a load that fails for whatever reason cannot leave the previous
    // certificate in use.
    DescarregarCertificado();
    if (!Disponivel())
        FalharIndisponivel();
    try {
        // A filled URLPFX stops the load even when another source is set as well.
        if (!FpDFeSSL.URLPFX().isEmpty())
            // Fetching key material from an address is not offered; the file or the bytes serve
            // instead.
            throw EFxDFeException(
                QStringLiteral("Carregamento de certificado por URLPFX não suportado: "
                               "use ArquivoPFX, DadosPFX ou NumeroSerie"));
        if (!FpDFeSSL.DadosPFX().isEmpty()) {
            CarregarDePFX(FpDFeSSL.DadosPFX());
        } else if (!FpDFeSSL.ArquivoPFX().isEmpty()) {
            QFile file(FpDFeSSL.ArquivoPFX());
            if (!file.open(QIODevice::ReadOnly))
                throw EFxDFeException(QStringLiteral("Arquivo: ") + FpDFeSSL.ArquivoPFX() +
                                      QStringLiteral(" não encontrado"));
            CarregarDePFX(file.readAll());
        } else if (!FpDFeSSL.NumeroSerie().isEmpty()) {
            CarregarPorNumeroSerie(FpDFeSSL.NumeroSerie());
        } else {
            throw EFxDFeException(
                QStringLiteral("DadosPFX, ArquivoPFX, URLPFX ou NumeroSerie não especificados !"));
        }
    } catch (const ECryptoError &e) {
        // A failure inside DefinirCertificado could leave the certificate and key stored without
        // their data, so both handlers empty the whole set. Other exceptions go on with their own
        // type.
        DescarregarCertificado();
        throw EFxDFeException(e.Message());
    } catch (...) {
        DescarregarCertificado();
        throw;
    }
}

void TDFeSSLCryptClass::CarregarDePFX(const QByteArray &pfx) {
    // The password is read but not taken out of the settings, so the same PFX can be loaded again
    // later.
    const Pkcs12Bundle bundle = Pkcs12Bundle::parse(pfx, FpDFeSSL.Senha());
    DefinirCertificado(bundle.certificate, bundle.key, bundle.chain, tpcA1);
}

void TDFeSSLCryptClass::CarregarPorNumeroSerie(const QString &) {
    throw EFxDFeException(
        QStringLiteral("Carregamento do certificado por NumeroSerie requer "
                       "SSLCryptLib = cryWinCrypt (repositório de certificados)"));
}

void TDFeSSLCryptClass::DefinirCertificado(const X509Certificate &certificado,
                                           const PrivateKey &chave,
                                           const QList<X509Certificate> &cadeia,
                                           TTipoCertificado tipo, const QString &token) {
    m_certificado = certificado;
    m_chave = chave;
    m_cadeia = cadeia;
    // This assignment replaces the whole record, so the token name must be set after it.
    m_dados = TDadosCertificado::FromCertificate(certificado, tipo);
    m_dados.Token = token;
    // Set last: if reading the certificate's data throws, the set does not count as loaded.
    m_lido = true;
}

void TDFeSSLCryptClass::DescarregarCertificado() {
    m_certificado = X509Certificate();
    m_chave = PrivateKey();
    m_cadeia.clear();
    m_dados.Clear();
    m_lido = false;
}

QList<TDadosCertificado> TDFeSSLCryptClass::LerCertificadosStore() {
    // An unavailable library gets its own message; a back end that works but has no store is told
    // which setting to choose.
    if (!Disponivel())
        FalharIndisponivel();
    throw EFxDFeException(QStringLiteral("A lista de certificados do repositório requer "
                                         "SSLCryptLib = cryWinCrypt"));
}

void TDFeSSLCryptClass::ImportarPFXStore(const QByteArray &, const QString &) {
    if (!Disponivel())
        FalharIndisponivel();
    throw EFxDFeException(QStringLiteral("A importação para o repositório de certificados requer "
                                         "SSLCryptLib = cryWinCrypt"));
}

QByteArray TDFeSSLCryptClass::CalcHash(const QByteArray &data, TSSLDgst dgst, bool assina) {
    const DigestAlgorithm algorithm = AlgoritmoDoDgst(dgst);
    try {
        if (!assina)
            return Digest::compute(algorithm, data);
        if (m_chave.isNull())
            throw EFxDFeException(
                QStringLiteral("Certificado não pode ser carregado po MS CryptoAPI"));
        // The key takes the data itself and the algorithm, so callers must not hash first: that
        // would sign the digest of a digest.
        return m_chave.sign(data, algorithm);
    } catch (const ECryptoError &e) {
        // Only a token that reports a problem is unloaded. After any other signing error the
        // certificate stays loaded and the next call can use it directly.
        if (m_chave.isOnToken() && !m_chave.tokenProblem().isEmpty())
            DescarregarCertificado();
        throw EFxDFeException(e.Message());
    }
}

void TDFeSSLCryptClass::ConferirToken() {
    if (!m_chave.isOnToken())
        return;
    // The text is fetched before unloading, because unloading replaces m_chave and the token's
    // state goes with it.
    const QString problema = m_chave.tokenProblem();
    if (problema.isEmpty())
        return;
    DescarregarCertificado();
    throw EFxDFeException(problema);
}

ClientCertificateMaterial TDFeSSLCryptClass::MaterialCertificadoCliente() const {
    if (!m_lido || m_chave.isNull())
        throw EFxDFeException(QStringLiteral("Certificado não carregado"));
    ClientCertificateMaterial material;
    material.certificatePem = m_certificado.pem();
    // The chain becomes one text, its PEM blocks joined in the order of m_cadeia.
    for (const X509Certificate &emissor : m_cadeia)
        material.chainPem += emissor.pem();
    // A key on a token is passed on as a handle, and the method returns before the PEM export,
    // which is for keys held in memory.
    if (m_chave.isOnToken()) {
        material.keyOnToken = m_chave.sharedHandle();
        return material;
    }
    try {
        material.privateKeyPem = m_chave.toPkcs8Pem();
    } catch (const ECryptoError &e) {
        throw EFxDFeException(e.Message());
    }
    return material;
}
