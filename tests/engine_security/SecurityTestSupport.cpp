/*
 * Prepares certificates, documents and signatures for the security tests. A TempCertificateStore
 * has to be alive first, then configure selects one of its certificates by serial, and only then
 * can formasForjadas sign with that ssl. The forged documents are made by cutting and replacing
 * text in the fixture, so they depend on its exact spelling. xmlsecVerify stands apart and hands
 * the document to an external process.
 */
#include "SecurityTestSupport.h"

#include "CertificateStore.h"
#include "TDFeSSL.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

// The old value is saved in the initializer, before the body replaces the variable. The imports
// use an explicit folder, so they do not depend on it.
TempCertificateStore::TempCertificateStore() : m_previous(qgetenv("TREVIX_CERT_STORE")) {
    CertificateStore store(folder());
    for (const QString name : {"demo", "demo-nocolon", "other", "expired", "cpf"})
        store.importPkcs12(PkiFiles::bytes(name + QStringLiteral(".pfx")), PkiFiles::password());
    qputenv("TREVIX_CERT_STORE", folder().toLocal8Bit());
}

// qgetenv gives an empty array for an unset variable, so empty means unset it again. The body runs
// before m_dir is destroyed, so the variable stops naming the folder before that is deleted.
TempCertificateStore::~TempCertificateStore() {
    if (m_previous.isEmpty())
        qunsetenv("TREVIX_CERT_STORE");
    else
        qputenv("TREVIX_CERT_STORE", m_previous);
}

namespace SecurityTestSupport {
// An unreadable file gives an empty array, not an error, so a wrong TREVIX_SOURCE_DIR shows up
// later as a failed signature or comparison.
QByteArray fixture(const QString &name) {
    QFile file(qEnvironmentVariable("TREVIX_SOURCE_DIR") +
               QStringLiteral("/tests/engine_security/fixtures/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// certificate is a PFX name without its extension and should be one that TempCertificateStore
// imports.
void configure(TDFeSSL &ssl, const QString &certificate) {
    ssl.setSSLLib(libWinCrypt);
    ssl.setNumeroSerie(PkiFiles::serial(certificate));
}

XmlsecResult xmlsecVerify(const QByteArray &xml, const QString &idElement) {
    QTemporaryFile file;
    XmlsecResult result;
    if (!file.open())
        return result;
    file.write(xml);
    // The file stays open while xmlsec1 reads it, so buffered bytes must be written out now.
    file.flush();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Without a DTD no attribute has the type ID, so a reference to #Id resolves only once Id is
    // registered for idElement.
    process.start(QStringLiteral("xmlsec1"),
                  {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"),
                   PkiFiles::path(QStringLiteral("ca.crt")), QStringLiteral("--id-attr:Id"),
                   idElement, file.fileName()});
    process.waitForFinished(60000);
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

int count(const QByteArray &text, const QByteArray &what) {
    return int(text.count(what));
}
namespace {
// Cuts out the first such element as text. The space after the name keeps infNFe from matching
// infNFeSupl, so the element must have an attribute, and it must not contain another of its own
// name.
QByteArray elemento(const QByteArray &xml, const QByteArray &nome) {
    const qsizetype inicio = xml.indexOf("<" + nome + " ");
    const QByteArray fim = "</" + nome + ">";
    const qsizetype final = xml.indexOf(fim, inicio);
    return xml.mid(inicio, final + fim.size() - inicio);
}
} // namespace

std::vector<FormaForjada> formasForjadas(TDFeSSL &ssl) {
    const QByteArray nfe = fixture(QStringLiteral("nfe.xml"));
    const QByteArray assinado = ssl.Assinar(nfe, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    const QByteArray infNFe = elemento(assinado, "infNFe");
    // Edits a copy, since infNFe is searched for again below. The forgery keeps the signed
    // element's Id.
    const QByteArray forjado = QByteArray(infNFe).replace("<vNF>25.00</vNF>", "<vNF>2.50</vNF>");
    const QByteArray signature = elemento(assinado, "Signature");
    const QByteArray reference = elemento(assinado, "Reference");
    const QByteArray inicioNFe = "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">";

    std::vector<FormaForjada> formas;
    formas.push_back({"infNFe forjado antes do assinado",
                      QByteArray(assinado).replace(inicioNFe, inicioNFe + forjado),
                      QStringLiteral("A NFe deve conter exatamente um infNFe")});
    // A lookup by Id can reach the signed element inside extra, while a reader of NFe's direct
    // child gets the forged 2.50.
    formas.push_back(
        {"infNFe assinado escondido antes do forjado",
         QByteArray(assinado).replace(infNFe, "<extra>" + infNFe + "</extra>" + forjado),
         QStringLiteral("Id \"")});
    // Starts from the unsigned nfe, so the only signature covers infProt.
    const QByteArray protocolo =
        ssl.Assinar(QByteArray("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                               "versao=\"4.00\">") +
                        elemento(nfe, "NFe") +
                        "<protNFe versao=\"4.00\"><infProt Id=\"ID135250000000001\"><cStat>100"
                        "</cStat></infProt></protNFe></nfeProc>",
                    QStringLiteral("protNFe"), QStringLiteral("infProt"));
    formas.push_back({"nfeProc com só o protocolo assinado", protocolo,
                      QStringLiteral("Assinatura (Signature) não encontrada")});
    // The Id is added before signing because the signature's reference needs one to point to.
    formas.push_back({"assinatura de outro elemento da NFe",
                      ssl.Assinar(QByteArray(nfe).replace("<infNFeSupl>", "<infNFeSupl Id=\"S1\">"),
                                  QStringLiteral("NFe"), QStringLiteral("infNFeSupl")),
                      QStringLiteral("A assinatura não referencia o infNFe")});
    formas.push_back({"duas assinaturas na NFe",
                      QByteArray(assinado).replace(signature, signature + signature),
                      QStringLiteral("A NFe deve conter exatamente uma assinatura")});
    // Reference lies inside SignedInfo, which SignatureValue covers, so the count must be reported
    // ahead of a SignatureValue mismatch.
    formas.push_back({"duas referências",
                      QByteArray(assinado).replace(reference, reference + reference),
                      QStringLiteral("A assinatura deve ter exatamente uma referência")});
    return formas;
}
} // namespace SecurityTestSupport
