/*
 * Holds the settings and hands the work to two replaceable back ends: one loads certificates,
 * hashes and signs bytes, the other signs and checks XML. Both are built with a reference to this
 * object, and they read their settings through it while they work. Signing goes down to the XML
 * back end, which comes back here for hashes, for signatures and for the certificate. The loaded
 * certificate lives in the crypto back end, so changing a setting that decides which one is meant
 * unloads it, and the next operation that needs it loads again.
 */
#include "TDFeSSL.h"

#include "CertificateSelector.h"
#include "FxDFeException.h"
#include "FxValidador.h"
#include "TDFeOpenSSL.h"
#include "TDFeSSLCryptClass.h"
#include "TDFeSSLXmlSignLibXml2.h"
#include "TDFeWinCrypt.h"
#include "XmlDeclaration.h"

namespace {
// The default branch keeps m_crypt non-null for every setting: cryNone and the choices without a
// class of their own get the base class, which raises a message naming the library. Callers can
// therefore use the pointer without a test.
std::unique_ptr<TDFeSSLCryptClass> novaCrypt(TDFeSSL &ssl, TSSLCryptLib lib) {
    switch (lib) {
    case cryWinCrypt:
        return std::make_unique<TDFeWinCrypt>(ssl);
    case cryOpenSSL:
        return std::make_unique<TDFeOpenSSL>(ssl);
    default:
        return std::make_unique<TDFeSSLCryptClass>(ssl, lib);
    }
}

std::unique_ptr<TDFeSSLXmlSignClass> novaXmlSign(TDFeSSL &ssl, TSSLXmlSignLib lib) {
    if (lib == xsLibXml2)
        return std::make_unique<TDFeSSLXmlSignLibXml2>(ssl);
    return std::make_unique<TDFeSSLXmlSignClass>(ssl, lib);
}

QDateTime paraData(TDateTime value) {
    return DateTimeUtil::toQDateTime(value);
}

// CertificateChoice is filled by position, so these values must stay in the order it expects.
QList<CertificateChoice> opcoesDe(const QList<TDadosCertificado> &certificados) {
    QList<CertificateChoice> opcoes;
    for (const TDadosCertificado &d : certificados)
        opcoes << CertificateChoice{d.NumeroSerie,
                                    d.RazaoSocial,
                                    d.CNPJ,
                                    d.Certificadora,
                                    paraData(d.DataInicioValidade),
                                    paraData(d.DataVenc),
                                    d.Local()};
    return opcoes;
}
} // namespace

// The back ends receive this object while most of its members are still unconstructed. That works
// because the base classes picked for cryNone and xsNone just store the reference; a back end that
// read settings in its constructor could not be created here.
TDFeSSL::TDFeSSL() : m_crypt(novaCrypt(*this, cryNone)), m_xmlSign(novaXmlSign(*this, xsNone)) {}

TDFeSSL::~TDFeSSL() {
    // The password's characters do not stay behind in freed memory.
    m_senha.fill(QChar(0));
}

void TDFeSSL::setSSLCryptLib(TSSLCryptLib value) {
    if (value == m_sslCryptLib)
        return;
    // Unloading goes through the old back end, while it still exists, so that its own override of
    // the virtual call runs before it is destroyed.
    m_crypt->DescarregarCertificado();
    m_crypt = novaCrypt(*this, value);
    m_sslCryptLib = value;
}

void TDFeSSL::setSSLHttpLib(TSSLHttpLib value) {
    m_sslHttpLib = value;
}

void TDFeSSL::setSSLXmlSignLib(TSSLXmlSignLib value) {
    if (value == m_sslXmlSignLib)
        return;
    // The certificate stays loaded across this change, since it belongs to the crypto back end.
    m_xmlSign = novaXmlSign(*this, value);
    m_sslXmlSignLib = value;
}

TSSLLib TDFeSSL::SSLLib() const {
    return SSLLibFromBundle({m_sslCryptLib, m_sslHttpLib, m_sslXmlSignLib});
}

void TDFeSSL::setSSLLib(TSSLLib value) {
    TSSLLibBundle bundle{};
    // A value without a bundle of its own leaves all three settings untouched.
    if (!SSLLibBundle(value, bundle))
        return;
    setSSLCryptLib(bundle.crypt);
    setSSLHttpLib(bundle.http);
    setSSLXmlSignLib(bundle.xmlSign);
}

void TDFeSSL::setNumeroSerie(const QString &value) {
    QString serie = value;
    // Normalising comes before the comparison: "12 ab 3f" becomes "12AB3F", so the same serial
    // typed another way keeps the loaded certificate.
    serie.remove(QLatin1Char(' '));
    serie = serie.trimmed().toUpper();
    if (serie == m_numeroSerie)
        return;
    m_numeroSerie = serie;
    if (!serie.isEmpty()) {
        // Loading tries the PFX sources before the serial, so one left behind would win over the
        // serial just set.
        m_arquivoPFX.clear();
        m_dadosPFX.clear();
        m_urlPFX.clear();
        DescarregarCertificado();
    }
}

// A changed source must take effect: the certificate read from the old one is dropped.
void TDFeSSL::setArquivoPFX(const QString &value) {
    if (value != m_arquivoPFX) {
        m_arquivoPFX = value;
        DescarregarCertificado();
    }
}

void TDFeSSL::setDadosPFX(const QByteArray &value) {
    if (value != m_dadosPFX) {
        m_dadosPFX = value;
        DescarregarCertificado();
    }
}

void TDFeSSL::setURLPFX(const QString &value) {
    if (value != m_urlPFX) {
        m_urlPFX = value;
        DescarregarCertificado();
    }
}

void TDFeSSL::setSenha(const QString &value) {
    if (value != m_senha) {
        m_senha.fill(QChar(0));
        m_senha = value;
        DescarregarCertificado();
    }
}

QString TDFeSSL::TomarSenha() {
    // The move hands the characters over without a second copy, and the assignment gives m_senha a
    // defined empty value, which a moved-from string does not promise. Unlike setSenha, this does
    // not unload the certificate, so a token key in use survives the removal of its PIN.
    QString senha = std::move(m_senha);
    m_senha = QString();
    return senha;
}

void TDFeSSL::setModuloPKCS11(const QString &value) {
    if (value != m_moduloPKCS11) {
        m_moduloPKCS11 = value;
        DescarregarCertificado();
    }
}

void TDFeSSL::setStoreLocation(TSSLStoreLocation value) {
    if (value != m_storeLocation) {
        m_storeLocation = value;
        DescarregarCertificado();
    }
}

void TDFeSSL::setStoreName(const QString &value) {
    if (value != m_storeName) {
        m_storeName = value;
        DescarregarCertificado();
    }
}

QString TDFeSSL::SelecionarCertificado() {
    DescarregarCertificado();
    // The list is read before the selector is tested, so a back end without a store reports that
    // first.
    const QList<CertificateChoice> opcoes = opcoesDe(LerCertificadosStore());
    if (!m_selector)
        throw EFxDFeException(
            QStringLiteral("Seleção de certificado indisponível: nenhuma janela de "
                           "seleção foi fornecida pela aplicação"));
    // After an import the store is read again, so that the selector gets a list with the new
    // certificate in it.
    const CertificateImporter importar = [this](const QByteArray &pfx, const QString &senha) {
        m_crypt->ImportarPFXStore(pfx, senha);
        return opcoesDe(LerCertificadosStore());
    };
    const QString serie = m_selector->select(
        opcoes, QStringLiteral("Selecione um Certificado"),
        QStringLiteral("Selecione o Certificado que deseja utilizar:"), importar);
    // Clears whatever is loaded by now, so that a cancelled choice ends with no certificate.
    DescarregarCertificado();
    if (serie.isEmpty())
        return QString();
    setNumeroSerie(serie);
    CarregarCertificado();
    // Returns the normalised serial, which can differ in blanks and case from the text the
    // selector gave.
    return m_numeroSerie;
}

TDateTime TDFeSSL::CertDataVenc() {
    CarregarCertificadoSeNecessario();
    return DadosCertificado().DataVenc;
}

void TDFeSSL::CarregarCertificado() {
    m_crypt->CarregarCertificado();
}

// CarregarCertificado reloads each time; this keeps a certificate that is already loaded, which
// spares reading the source again.
void TDFeSSL::CarregarCertificadoSeNecessario() {
    if (!m_crypt->CertificadoLido())
        CarregarCertificado();
}

void TDFeSSL::DescarregarCertificado() {
    m_crypt->DescarregarCertificado();
}

bool TDFeSSL::CertificadoLido() const {
    return m_crypt->CertificadoLido();
}

const TDadosCertificado &TDFeSSL::DadosCertificado() const {
    return m_crypt->DadosCertificado();
}

QList<TDadosCertificado> TDFeSSL::LerCertificadosStore() {
    return m_crypt->LerCertificadosStore();
}

void TDFeSSL::ValidarCNPJCertificado(const QString &cnpjDocumento) {
    const QString documento = FxValidador::ApenasAlfanumericos(cnpjDocumento).toUpper();
    // Anything but 14 characters, such as an 11-digit CPF, is accepted without even loading a
    // certificate. A certificate without a 14-character CNPJ is accepted below in the same way.
    if (documento.size() != 14)
        return;
    CarregarCertificadoSeNecessario();
    const QString certificado = DadosCertificado().CNPJ.toUpper();
    if (certificado.size() != 14)
        return;
    const QString erro = FxValidador::ValidarCNPJ(documento);
    if (!erro.isEmpty())
        throw EFxDFeException(QStringLiteral("Erro CNPJ Documento: ") + erro);
    // The first eight characters name the company and the rest the branch: document 12345678000195
    // accepts any certificate whose CNPJ starts with 12345678, so one branch may sign for another.
    if (documento.left(8) != certificado.left(8))
        throw EFxDFeException(
            QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
}

ClientCertificateMaterial TDFeSSL::CertificadoCliente() {
    CarregarCertificadoSeNecessario();
    return m_crypt->MaterialCertificadoCliente();
}

void TDFeSSL::ConferirToken() {
    m_crypt->ConferirToken();
}

QByteArray TDFeSSL::Assinar(const QByteArray &conteudoXML, const QString &docElement,
                            const QString &infElement) {
    if (AntesDeAssinar) {
        // The hook works on a copy. If it changes that, its text is returned as it is, without the
        // declaration handling below; if not, the engine signs the original.
        QByteArray xml = conteudoXML;
        AntesDeAssinar(xml, docElement, infElement);
        if (xml != conteudoXML)
            return xml;
    }
    QByteArray assinado = m_xmlSign->Assinar(conteudoXML, docElement, infElement);
    // The input's own declaration comes back, unless it named another encoding than the UTF-8 the
    // signed bytes are in (or carried none: then the output has none either).
    const QByteArray entrada = XmlDeclaration::find(conteudoXML);
    const QByteArray saida = XmlDeclaration::find(assinado);
    // A declaration with only a version counts as UTF-8, the default of XML, while one naming
    // ISO-8859-1 does not and is left replaced.
    const bool entradaUtf8 =
        XmlDeclaration::namesUtf8(entrada) || (!entrada.isEmpty() && !entrada.contains("encoding"));
    if (entradaUtf8 && entrada != saida) {
        QByteArray declaracao = entrada;
        // The signed text is a single line, so the restored declaration loses its line breaks.
        // Canonical XML leaves the declaration out, so exchanging it does not disturb the digest
        // or the signature.
        declaracao.replace('\r', QByteArray());
        declaracao.replace('\n', QByteArray());
        assinado = declaracao + XmlDeclaration::remove(assinado);
    }
    return assinado;
}

bool TDFeSSL::Validar(const QByteArray &conteudoXML, const QString &arqSchema, QString &msgErro) {
    return m_xmlSign->Validar(conteudoXML, arqSchema, msgErro);
}

bool TDFeSSL::VerificarAssinatura(const QByteArray &conteudoXML, QString &msgErro) {
    return m_xmlSign->VerificarAssinatura(conteudoXML, msgErro);
}

QByteArray TDFeSSL::CalcHash(const QByteArray &texto, TSSLDgst dgst, TSSLHashOutput saida,
                             bool assina) {
    // A plain digest needs no key, so it works with no certificate configured and even with
    // cryNone.
    if (assina)
        CarregarCertificadoSeNecessario();
    const QByteArray bytes = m_crypt->CalcHash(texto, dgst, assina);
    // The encoding applies to digests and signatures alike: the 20 bytes of a SHA-1 digest become
    // 28 characters in outBase64 and 40 lower-case ones in outHexa.
    switch (saida) {
    case outBase64:
        return bytes.toBase64();
    case outHexa:
        return bytes.toHex();
    case outBinary:
        break;
    }
    return bytes;
}
