/*
 * Runs the fxnfe store command on files made here and judges it from outside, by exit code,
 * printed text and the files it leaves. Input files are written straight into the test's temporary
 * folder, while the command is told to save in a subfolder, so the two never mix when files are
 * listed. The engine is used directly only to prepare input: unsigned, altered or incomplete
 * documents.
 */
#include "FacadeFixtures.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"
#include "TestFxnfe.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
struct Saida {
    int codigo = -1;
    QString out;
    QString err;
};

// Standard output and error stay separate, because the tests expect the stored path on one and the
// refusal message on the other.
Saida fxnfe(const QStringList &argumentos) {
    const TestFxnfe::Execucao e = TestFxnfe::executar(argumentos);
    return {e.codigo, QString::fromUtf8(e.saida), QString::fromUtf8(e.erro)};
}

// A folder that does not exist gives an empty list, so a run that never created its save folder
// counts as having written nothing.
QStringList arquivosEm(const QString &pasta) {
    QStringList lista;
    for (QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        lista << it.next();
    return lista;
}

// An unsigned document as the writer makes it, in a file.
QString documentoNaoAssinado(const QString &pasta, int nNF, QString *chave = nullptr) {
    // This engine gets no certificate and the note is only generated, never signed. The key is
    // read after GerarXML and handed back only when the caller asks for it.
    TFxNFe engine;
    FacadeFixtures::configurarComoAplicacao(engine, pasta);
    NotaFiscal &nota = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(nota.NFe, nNF);
    const QByteArray xml = nota.GerarXML();
    if (chave)
        *chave = nota.NumID();
    // The number goes into the name, so 1001 becomes entrada-1001.xml and documents with different
    // numbers can share a folder.
    const QString arquivo = pasta + QStringLiteral("/entrada-%1.xml").arg(nNF);
    QFile f(arquivo);
    // The file is closed when f goes out of scope, which flushes the text before the caller passes
    // the path to the command.
    f.open(QIODevice::WriteOnly);
    f.write(xml);
    return arquivo;
}

// GoogleTest builds a new fixture for each test, so every test has its own folder, removed with
// all its content at the end.
struct FxnfeStoreTest : ::testing::Test {
    QTemporaryDir dir;
    QString pfx = FacadeFixtures::pkiDir() + QStringLiteral("/demo.pfx");
    QString senha = FacadeFixtures::pkiDir() + QStringLiteral("/pfx-password");
    QString salvar() const { return dir.filePath(QStringLiteral("docs")); }
};
} // namespace

// An unsigned file is signed with the PFX certificate and lands, valid and verifiable, in the
// application's folder layout; the input file is left as it was.
TEST_F(FxnfeStoreTest, SignsAndStoresInTheFolderLayout) {
    QString chave;
    const QString entrada = documentoNaoAssinado(dir.path(), 1001, &chave);
    QFile original(entrada);
    original.open(QIODevice::ReadOnly);
    // Read before the command runs, to be compared with the file's content afterwards.
    const QByteArray antes = original.readAll();

    const Saida s = fxnfe({QStringLiteral("store"), entrada, QStringLiteral("--save-dir"), salvar(),
                           QStringLiteral("--pfx"), pfx, QStringLiteral("--password-file"), senha});
    // The rest of the test needs the stored file, so a failed run stops here and shows the
    // command's error text.
    ASSERT_EQ(s.codigo, 0) << qPrintable(s.err);
    const QString esperado = salvar() + QStringLiteral("/11222333000181/NFe/") +
                             QDate::currentDate().toString(QStringLiteral("yyyy/MM/")) + chave +
                             QStringLiteral("-nfe.xml");
    // Apart from surrounding white space, the command's output is exactly the path of the stored
    // file.
    EXPECT_EQ(s.out.trimmed(), esperado);
    EXPECT_EQ(arquivosEm(salvar()), QStringList{esperado});
    EXPECT_EQ(FacadeFixtures::xmlsecVerify(esperado).codigo, 0);
    original.seek(0);
    EXPECT_EQ(original.readAll(), antes);

    // Already signed now: stored again without any certificate, here by its issue date.
    const Saida denovo =
        fxnfe({QStringLiteral("store"), esperado, QStringLiteral("--save-dir"),
               dir.filePath(QStringLiteral("outra")), QStringLiteral("--by-issue-date")});
    // The input was the file stored by the first run and the save folder is a new one. With
    // --by-issue-date the month folder is 2025/03, from the document, whatever the day of the run.
    ASSERT_EQ(denovo.codigo, 0) << qPrintable(denovo.err);
    EXPECT_EQ(denovo.out.trimmed(),
              dir.filePath(QStringLiteral("outra/11222333000181/NFe/2025/03/")) + chave +
                  QStringLiteral("-nfe.xml"));
}

// Refusals: an unsigned file without certificate, a signed file that was changed, a document
// the schema rejects, a missing file; nothing is written for any of them.
TEST_F(FxnfeStoreTest, Refusals) {
    const QString entrada = documentoNaoAssinado(dir.path(), 1002);
    Saida s = fxnfe({QStringLiteral("store"), entrada, QStringLiteral("--save-dir"), salvar()});
    // In this test, code 2 goes with a run that lacks something it needs (certificate, input file
    // or save folder), and code 1 with a document that was read but failed a check.
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.err.contains(QStringLiteral("sem assinatura"))) << qPrintable(s.err);

    TFxNFe engine;
    FacadeFixtures::configurarComoAplicacao(engine, dir.path());
    // Signing must not store anything by itself here; the altered text is written below under a
    // name the test picks.
    engine.Configuracoes.Arquivos.Salvar = false;
    FacadeFixtures::usarCertificadoPFX(engine);
    NotaFiscal &nota = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(nota.NFe, 1003);
    QByteArray assinado = nota.GetXMLAssinado();
    // Changes the total after signing, so the digest kept in the signature no longer fits the
    // document.
    assinado.replace("<vNF>3.00</vNF>", "<vNF>30.00</vNF>");
    const QString alterado = dir.filePath(QStringLiteral("alterado.xml"));
    engine.Gravar(alterado, assinado);
    s = fxnfe({QStringLiteral("store"), alterado, QStringLiteral("--save-dir"), salvar()});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.startsWith(QStringLiteral("Falha na validação da assinatura da nota: 1003")))
        << qPrintable(s.err);

    NotaFiscal &ruim = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(ruim.NFe, 1004);
    // The issuer's name is emptied before the text is generated, which makes the schema check
    // fail.
    ruim.NFe.Emit.xNome.clear();
    const QString invalido = dir.filePath(QStringLiteral("invalido.xml"));
    engine.Gravar(invalido, ruim.GerarXML());
    // A certificate is supplied this time, so the refusal cannot come from the missing signature.
    s = fxnfe({QStringLiteral("store"), invalido, QStringLiteral("--save-dir"), salvar(),
               QStringLiteral("--pfx"), pfx, QStringLiteral("--password-file"), senha});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.startsWith(QStringLiteral("Falha na validação dos dados da nota: 1004")))
        << qPrintable(s.err);

    s = fxnfe({QStringLiteral("store"), dir.filePath(QStringLiteral("falta.xml")),
               QStringLiteral("--save-dir"), salvar()});
    EXPECT_EQ(s.codigo, 2);
    // The input file is a real one; only --save-dir is left out, and the answer is the usage text.
    s = fxnfe({QStringLiteral("store"), entrada});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.err.startsWith(QStringLiteral("Uso: fxnfe store")));
    // One look at the end covers the runs above, since each run given a save folder was given this
    // one.
    EXPECT_TRUE(arquivosEm(salvar()).isEmpty());
}
