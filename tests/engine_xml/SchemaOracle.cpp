/*
 * Puts a document to the external xmllint program and turns the outcome into text, with helpers
 * that build the schema paths it can be given.
 */
#include "SchemaOracle.h"

#include "TestPaths.h"

#include <QProcess>
#include <QTemporaryDir>

namespace SchemaOracle {
QString schemaNFe() {
    return TestPaths::schemaDir() + QStringLiteral("/nfe_v4.00.xsd");
}
QString schemaNFeProc() {
    return TestPaths::schemaDir() + QStringLiteral("/procNFe_v4.00.xsd");
}

QString xmllint(const QByteArray &xml, const QString &xsd) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        return QStringLiteral("cannot write ") + path;
    // Closing flushes the buffered bytes, so the separate process reads the complete document from
    // the path.
    file.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                        QStringLiteral("--schema"), xsd, path});
    // Also false when the program could not be started, not just after 60 seconds.
    if (!p.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    const QString out = QString::fromUtf8(p.readAll());
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
        out.contains(QLatin1String("validates")))
        return {};
    // A silent failure still needs some text, because empty means valid.
    return out.isEmpty() ? QStringLiteral("xmllint exit code %1").arg(p.exitCode()) : out;
}
} // namespace SchemaOracle
