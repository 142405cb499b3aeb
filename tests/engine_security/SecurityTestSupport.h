#pragma once
// Shared pieces of the security tests: a certificate store filled from the test PKI, the
// hand-written documents, and the independent signature checker (xmlsec1).
#include "PkiFiles.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <vector>

class TDFeSSL;

// A store in a temporary folder holding every PKI certificate, made the user's store
// (TREVIX_CERT_STORE) for its lifetime.
class TempCertificateStore {
public:
    TempCertificateStore();
    ~TempCertificateStore();
    QString folder() const { return m_dir.filePath(QStringLiteral("store")); }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

namespace SecurityTestSupport {
QByteArray fixture(const QString &name); // tests/engine_security/fixtures/<name>
// An engine security object set up as the application does: store certificate by serial, libxml2.
void configure(TDFeSSL &ssl, const QString &certificate = QStringLiteral("demo"));
struct XmlsecResult {
    int exitCode = -1;
    QString output;
};
// xmlsec1 --verify against the test CA, with the Id attribute of idElement registered as an ID.
XmlsecResult xmlsecVerify(const QByteArray &xml, const QString &idElement);
int count(const QByteArray &text, const QByteArray &what);

// Signature-wrapping shapes built from a validly signed NF-e (the fixture nfe.xml signed by ssl):
// each keeps a signature that verifies over some element while a reader would take other content,
// or carries no signature of the NFe's own. error is how our check names the fault.
struct FormaForjada {
    const char *nome;
    QByteArray xml;
    QString erro;
};
std::vector<FormaForjada> formasForjadas(TDFeSSL &ssl);
} // namespace SecurityTestSupport
