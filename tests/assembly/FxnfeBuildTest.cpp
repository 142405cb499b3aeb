/*
 * Runs the build command as its own process against a demo database and judges it by exit code,
 * standard output and standard error. One successful build is checked against both the signature
 * verifier and the stored row, then two failing ones follow. All three runs share the same
 * database.
 */
#include "FacadeFixtures.h"
#include "TestDatabase.h"
#include "TestFxnfe.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
using TestFxnfe::Execucao;

Execucao fxnfe(const TestDatabase &db, const QStringList &extra) {
    // The password travels in the environment, never on the command line.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PGPASSWORD"), db.password());
    const QString pki = FacadeFixtures::pkiDir();
    // The connection string names no password, which is when libpq falls back to PGPASSWORD. The
    // extra arguments go last, after the fixed options; here they carry the invoice code.
    return TestFxnfe::executar(
        QStringList{QStringLiteral("build"), QStringLiteral("--db"),
                    QStringLiteral("host=%1 port=%2 user=%3 dbname=%4")
                        .arg(db.host(), db.port(), db.user(), db.name()),
                    QStringLiteral("--company"), QStringLiteral("1"), QStringLiteral("--pfx"),
                    pki + QStringLiteral("/demo.pfx"), QStringLiteral("--password-file"),
                    pki + QStringLiteral("/pfx-password")} +
            extra,
        env);
}
} // namespace

// Catches a build command that prints no verifiable signed document, or that reports success for
// an invoice it could not build.
TEST(FxnfeBuild, PrintsTheSignedDocumentOfAnInvoice) {
    TestDatabase db(TestDatabase::Content::Demo);
    const Execucao ok = fxnfe(db, {QStringLiteral("1021")});
    ASSERT_EQ(ok.codigo, 0) << ok.erro.constData();
    EXPECT_TRUE(ok.saida.startsWith("<?xml")) << ok.saida.left(200).constData();
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("nfe.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ok.saida.trimmed());
    // The verifier reads the file by its path, so buffered bytes must be on disk before it runs.
    f.close();
    const auto verificacao = FacadeFixtures::xmlsecVerify(arquivo);
    EXPECT_EQ(verificacao.codigo, 0) << qPrintable(verificacao.saida);
    // Trimming drops the white space around the printed document; the rest must equal the stored
    // text byte for byte.
    EXPECT_EQ(
        db.scalar(QStringLiteral("select nfe_texto_xml from nfe where nfenfcod = 1021")).toUtf8(),
        ok.saida.trimmed());

    // A refused invoice must leave standard output empty, so that a caller redirecting it never
    // takes a partial document for a result. The reason goes to standard error.
    const Execucao semCfop = fxnfe(db, {QStringLiteral("1030")});
    EXPECT_EQ(semCfop.codigo, 1);
    EXPECT_TRUE(QString::fromUtf8(semCfop.erro).contains(QStringLiteral("Produto sem CFOP")));
    EXPECT_TRUE(semCfop.saida.isEmpty());

    // For an unknown invoice the message must repeat the code that was asked for.
    const Execucao inexistente = fxnfe(db, {QStringLiteral("999999")});
    EXPECT_EQ(inexistente.codigo, 1);
    EXPECT_TRUE(QString::fromUtf8(inexistente.erro).contains(QStringLiteral("999999")));
}
