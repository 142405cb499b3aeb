#include "SecurityTestSupport.h"

#include "CertificateStore.h"
#include "TDFeSSL.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

TempCertificateStore::TempCertificateStore() : m_previous(qgetenv("TREVIX_CERT_STORE")) {
    CertificateStore store(folder());
    for (const QString name : {"demo", "demo-nocolon", "other", "expired", "cpf"})
        store.importPkcs12(PkiFiles::bytes(name + QStringLiteral(".pfx")), PkiFiles::password());
    qputenv("TREVIX_CERT_STORE", folder().toLocal8Bit());
}

TempCertificateStore::~TempCertificateStore() {
    if (m_previous.isEmpty())
        qunsetenv("TREVIX_CERT_STORE");
    else
        qputenv("TREVIX_CERT_STORE", m_previous);
}

namespace SecurityTestSupport {
QByteArray fixture(const QString &name) {
    QFile file(qEnvironmentVariable("TREVIX_SOURCE_DIR") +
               QStringLiteral("/tests/engine_security/fixtures/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
    file.flush();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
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
} // namespace SecurityTestSupport
