/*
 * Runs the fxnfe program through TestFxnfe::executar and judges it by exit code, standard output
 * and standard error. Each test gets its own temporary folder, which holds both its input files
 * and the certificate store passed in TREVIX_CERT_STORE, so a test that signs by serial has to
 * import the certificate first. Signed output is fed back to verify, as it is and after an edit,
 * and in one test to xmlsec1 too. The exit codes expected are 0 for success, 1 for a refused
 * signature or password and 2 for wrong use or unusable input.
 */
#include "SecurityTestSupport.h"
#include "TDFeSSL.h"
#include "TestFxnfe.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace SecurityTestSupport;

namespace {
// Standard output stays as bytes because a signed document is compared and written back exactly;
// standard error is decoded as UTF-8 because its messages have accents.
struct CommandResult {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// GoogleTest builds a new fixture object for each test, so dir is new and nothing imported by one
// test is seen by another.
struct FxnfeSecurityCommandsTest : ::testing::Test {
    QTemporaryDir dir;
    QString store() const { return dir.filePath(QStringLiteral("store")); }
    // Returns the path for use as an argument. The QFile closes on return, so the content is on
    // disk before a command reads it. A name used again replaces the earlier file, which the loops
    // rely on for signed.xml and changed.xml.
    QString write(const QString &name, const QByteArray &content) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return file.fileName();
    }
    // Every call within a test passes the same store folder, which is how a certificate imported
    // by one call is found by --serial in the next.
    CommandResult fxnfe(const QStringList &arguments) {
        QProcessEnvironment env;
        env.insert(QStringLiteral("TREVIX_CERT_STORE"), store());
        const TestFxnfe::Execucao e = TestFxnfe::executar(arguments, env);
        return {e.codigo, e.saida, QString::fromUtf8(e.erro)};
    }
};
} // namespace

// Import once with the password from a file, then list: the certificate is there by serial and
// CNPJ; a wrong password is refused without echoing it.
TEST_F(FxnfeSecurityCommandsTest, CertImportAndList) {
    const CommandResult imported =
        fxnfe({QStringLiteral("cert"), QStringLiteral("import"),
               PkiFiles::path(QStringLiteral("demo.pfx")), QStringLiteral("--password-file"),
               PkiFiles::path(QStringLiteral("pfx-password"))});
    EXPECT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    const QString wrong = write(QStringLiteral("wrong"), "segredo-errado\n");
    const CommandResult refused = fxnfe({QStringLiteral("cert"), QStringLiteral("import"),
                                         PkiFiles::path(QStringLiteral("other.pfx")),
                                         QStringLiteral("--password-file"), wrong});
    EXPECT_EQ(refused.exitCode, 1);
    // The whole message is compared, not just its start, so a password echoed on standard error
    // would fail here.
    EXPECT_EQ(refused.err.trimmed(), QStringLiteral("Senha do certificado inválida"));
    const CommandResult list = fxnfe({QStringLiteral("cert"), QStringLiteral("list")});
    EXPECT_EQ(list.exitCode, 0);
    // One header and one row: the refused import of other.pfx must have left nothing in the store.
    EXPECT_EQ(
        list.out,
        "NumeroSerie\tValidade\tCNPJ\tRazaoSocial\n1A2B3C4D5E6F0001\t31/12/2030\t11222333000181\t"
        "EMPRESA DEMO LTDA\n");
}

// sign picks the signed element by the document's root, with a store serial or a PFX file; verify
// accepts the result (as xmlsec1 does) and refuses it once changed.
TEST_F(FxnfeSecurityCommandsTest, SignAndVerify) {
    // The result is not checked here; if the import fails, the first sign by serial stops the test
    // with its message.
    fxnfe({QStringLiteral("cert"), QStringLiteral("import"),
           PkiFiles::path(QStringLiteral("demo.pfx")), QStringLiteral("--password-file"),
           PkiFiles::path(QStringLiteral("pfx-password"))});
    // The first two rows give one serial in two spellings, lower case with spaces and upper case
    // without, and both must find the same certificate. The third uses other.pfx, which this test
    // never imports, so its key can come only from the file.
    const struct {
        const char *fixture;
        // Goes only to xmlsecVerify; sign is not told which element to sign.
        const char *infElement;
        QStringList certificate;
    } casos[] = {
        {"nfe.xml", "infNFe", {QStringLiteral("--serial"), QStringLiteral("1a2b 3c4d 5e6f 0001")}},
        {"evento.xml",
         "infEvento",
         {QStringLiteral("--serial"), QStringLiteral("1A2B3C4D5E6F0001")}},
        {"inutNFe.xml",
         "infInut",
         {QStringLiteral("--pfx"), PkiFiles::path(QStringLiteral("other.pfx")),
          QStringLiteral("--password-file"), PkiFiles::path(QStringLiteral("pfx-password"))}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fixture);
        const QString input = write(QLatin1String(c.fixture), fixture(QLatin1String(c.fixture)));
        const CommandResult signedRun =
            fxnfe(QStringList{QStringLiteral("sign"), input} << c.certificate);
        // ASSERT because the later checks mean nothing without a signed document; a failure ends
        // the whole test, not just this case.
        ASSERT_EQ(signedRun.exitCode, 0) << signedRun.err.toStdString();
        // An independent checker is needed because a mistake shared by sign and verify would pass
        // the program's own verify.
        EXPECT_EQ(xmlsecVerify(signedRun.out, QLatin1String(c.infElement)).exitCode, 0);
        const QString signedFile = write(QStringLiteral("signed.xml"), signedRun.out);
        const CommandResult verified = fxnfe({QStringLiteral("verify"), signedFile});
        EXPECT_EQ(verified.exitCode, 0) << verified.err.toStdString();
        EXPECT_EQ(verified.out, (signedFile + QStringLiteral(": assinatura válida\n")).toUtf8());
        // replace does nothing where the text is absent, so one pair of edits serves all three
        // documents. At least one edit must fall inside the signed element, or the digest would
        // still match and verify would return 0.
        QByteArray changed = signedRun.out;
        changed.replace("<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>");
        changed.replace("<nNF>123</nNF>", "<nNF>124</nNF>");
        const CommandResult refused =
            fxnfe({QStringLiteral("verify"), write(QStringLiteral("changed.xml"), changed)});
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(
            refused.err.startsWith(QStringLiteral("Assinatura inválida: DigestValue não confere")));
    }
}

// Several files in one call: sign writes each signed document into the folder under its own name,
// verify gives one line per file, and the exit code is the worst file's.
TEST_F(FxnfeSecurityCommandsTest, ManyFilesInOneCall) {
    fxnfe({QStringLiteral("cert"), QStringLiteral("import"),
           PkiFiles::path(QStringLiteral("demo.pfx")), QStringLiteral("--password-file"),
           PkiFiles::path(QStringLiteral("pfx-password"))});
    QStringList entradas;
    for (const char *nome : {"nfe.xml", "evento.xml", "inutNFe.xml"})
        entradas << write(QLatin1String(nome), fixture(QLatin1String(nome)));
    // Signed files keep their input's name, so writing them beside the inputs would overwrite
    // those.
    QDir(dir.path()).mkdir(QStringLiteral("assinados"));
    const QString pasta = dir.filePath(QStringLiteral("assinados"));
    // One option stands before the file names and one after, so both positions must be accepted.
    const CommandResult assinou =
        fxnfe(QStringList{QStringLiteral("sign"), QStringLiteral("--out"), pasta}
              << entradas << QStringLiteral("--serial") << QStringLiteral("1A2B3C4D5E6F0001"));
    ASSERT_EQ(assinou.exitCode, 0) << assinou.err.toStdString();
    QStringList assinados, linhas;
    // Expected lines follow the order of the arguments, each as input path, colon, output path.
    for (const QString &entrada : entradas) {
        assinados << QDir(pasta).filePath(QFileInfo(entrada).fileName());
        linhas << entrada + QStringLiteral(": ") + assinados.last();
    }
    // Without trimmed, the final newline would give split a fourth, empty item and the lists would
    // differ.
    EXPECT_EQ(QString::fromUtf8(assinou.out).trimmed().split(u'\n'), linhas);
    // The same bytes as one file signed alone.
    const CommandResult sozinho =
        fxnfe({QStringLiteral("sign"), entradas.first(), QStringLiteral("--serial"),
               QStringLiteral("1A2B3C4D5E6F0001")});
    QFile primeiro(assinados.first());
    ASSERT_TRUE(primeiro.open(QIODevice::ReadOnly));
    // Standard output ends with a newline that the file does not have.
    EXPECT_EQ(primeiro.readAll() + "\n", sozinho.out);

    QFile evento(assinados[1]);
    ASSERT_TRUE(evento.open(QIODevice::ReadOnly));
    QByteArray alterado = evento.readAll();
    alterado.replace("<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>");
    // Written outside the output folder, so assinados[1] stays valid for the first case below.
    const QString ruim = write(QStringLiteral("alterado.xml"), alterado);
    // Every row has three files. In the last, the changed file alone would give 1 and the absent
    // one gives 2, so the call ends with 2; the valid file comes last to show that earlier
    // failures do not stop the run.
    const struct {
        QStringList arquivos;
        int codigo;
        int validas;
    } casos[] = {
        {assinados, 0, 3},
        {{assinados[0], ruim, assinados[2]}, 1, 2},
        {{ruim, dir.filePath(QStringLiteral("nada.xml")), assinados[0]}, 2, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivos.join(u' ').toStdString());
        const CommandResult r = fxnfe(QStringList{QStringLiteral("verify")} << c.arquivos);
        EXPECT_EQ(r.exitCode, c.codigo);
        EXPECT_EQ(r.out.count("assinatura válida\n"), c.validas);
        // Each file that fails gives exactly one line, so the last row, with one valid file,
        // expects 3 - 1 = 2.
        EXPECT_EQ(r.err.count(u'\n'), 3 - c.validas) << r.err.toStdString();
        EXPECT_EQ(r.err.contains(ruim + QStringLiteral(": Assinatura inválida: ")),
                  c.arquivos.contains(ruim));
    }
    // Several files without a folder would run the documents together on standard output.
    EXPECT_EQ(fxnfe(QStringList{QStringLiteral("sign")} << entradas << QStringLiteral("--serial")
                                                        << QStringLiteral("1A2B3C4D5E6F0001"))
                  .exitCode,
              2);
}

// Wrong use and unreadable or unknown input end with exit code 2 and a message, not a signed text.
TEST_F(FxnfeSecurityCommandsTest, UsageErrors) {
    const QString nfe = write(QStringLiteral("nfe.xml"), fixture(QStringLiteral("nfe.xml")));
    // Well-formed XML, but its root is cte, for which sign has no element to pick.
    const QString other =
        write(QStringLiteral("other.xml"), "<?xml version=\"1.0\"?><cte><infCte Id=\"x\"/></cte>");
    // In order: no certificate option, a PFX without a password file, serial and PFX together, an
    // absent input, an unknown root, no file to verify, an import without a password file, and
    // cert without a subcommand.
    const QStringList casos[] = {
        {QStringLiteral("sign"), nfe},
        {QStringLiteral("sign"), nfe, QStringLiteral("--pfx"),
         PkiFiles::path(QStringLiteral("demo.pfx"))},
        {QStringLiteral("sign"), nfe, QStringLiteral("--serial"), QStringLiteral("01"),
         QStringLiteral("--pfx"), nfe},
        {QStringLiteral("sign"), dir.filePath(QStringLiteral("nada.xml")),
         QStringLiteral("--serial"), QStringLiteral("01")},
        {QStringLiteral("sign"), other, QStringLiteral("--serial"), QStringLiteral("01")},
        {QStringLiteral("verify")},
        {QStringLiteral("cert"), QStringLiteral("import"), nfe},
        {QStringLiteral("cert")},
    };
    for (const QStringList &arguments : casos) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const CommandResult run = fxnfe(arguments);
        EXPECT_EQ(run.exitCode, 2);
        // Output may be redirected to a file, so a failed run must not leave part of a document
        // there.
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_FALSE(run.err.isEmpty());
    }
}

// verify refuses every signature-wrapping shape, although each carries a signature that verifies
// over some element.
TEST_F(FxnfeSecurityCommandsTest, VerifyRefusesWrappedSignatures) {
    // Needed for the signing done inside this process by formasForjadas, and must exist before ssl
    // signs. The fxnfe calls get store() instead, which stays empty here, so verify has to work
    // without an imported certificate.
    TempCertificateStore certificados;
    TDFeSSL ssl;
    configure(ssl);
    for (const FormaForjada &f : formasForjadas(ssl)) {
        SCOPED_TRACE(f.nome);
        const CommandResult r =
            fxnfe({QStringLiteral("verify"), write(QStringLiteral("forjado.xml"), f.xml)});
        EXPECT_EQ(r.exitCode, 1);
        // Checking the reason as well as the code shows that each shape is refused for its own
        // fault. f.erro may be only the start of the message.
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("Assinatura inválida: ") + f.erro))
            << r.err.toStdString();
    }
}
