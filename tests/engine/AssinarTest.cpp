/*
 * Takes a demo document through signing and back, using the engine's own objects. Each test builds
 * a fresh engine over a temporary folder, applies the application's settings, picks a certificate,
 * and only then adds a note, fills it and signs it. Results are judged on two sides: the signed
 * bytes held by the note and the files found under the folder. Two tests switch saving off and
 * work on the signed text alone, altering it and handing it back through setXMLAssinado or the
 * load methods.
 */
#include "FacadeFixtures.h"
#include "FxDFeException.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFe.h"
#include "TNFe.h"
#include "TNotasFiscais.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A file that cannot be opened gives an empty array, so a comparison with the signed text fails
// instead of stopping the test.
QByteArray ler(const QString &arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Walks every level below pasta and returns paths that begin with pasta. The iterator promises no
// order, which does not matter here because the lists compared hold one path at most.
QStringList arquivosEm(const QString &pasta) {
    QStringList lista;
    for (QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        lista << it.next();
    return lista;
}
} // namespace

// The whole road of a document before sending: written by the writer, signed with the demo
// certificate, stored where the application's settings say, accepted by the official schema
// and by an independent signature checker, and reproduced when generated again.
TEST(AssinarTest, SignedDocumentIsStoredValidAndVerifiable) {
    QTemporaryDir dir;
    TFxNFe engine;
    FacadeFixtures::configurarComoAplicacao(engine, dir.path());
    FacadeFixtures::usarCertificadoPFX(engine);
    NotaFiscal &nota = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(nota.NFe);

    nota.Assinar();
    const QString chave = nota.NumID();
    // The expected path is built from this key, so a wrong length ends the test here.
    ASSERT_EQ(chave.size(), 44);
    // The year and month folders come from the day of the run, not from the document's issue date:
    // a run in July 2030 expects 2030/07/ although the demo document is dated March 2025.
    const QString arquivo = dir.filePath(QStringLiteral("11222333000181/NFe/") +
                                         QDate::currentDate().toString(QStringLiteral("yyyy/MM/")) +
                                         chave + QStringLiteral("-nfe.xml"));
    // Comparing the whole list also catches a second file left anywhere under the folder.
    EXPECT_EQ(arquivosEm(dir.path()), QStringList{arquivo});
    const QByteArray gravado = ler(arquivo);
    // The file must hold the signed bytes exactly, since a change inside infNFe after signing
    // would alter its digest.
    EXPECT_EQ(gravado, nota.XMLAssinado());
    EXPECT_TRUE(gravado.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE(gravado.contains('\n'));

    EXPECT_NO_THROW(nota.Validar());
    EXPECT_TRUE(nota.VerificarAssinatura()) << qPrintable(nota.ErroValidacao);
    QString erros;
    EXPECT_TRUE(engine.NotasFiscais.VerificarAssinatura(erros)) << qPrintable(erros);

    // Exit code 0 means accepted. A tool that cannot be started gives -1, so the test fails rather
    // than passing without the check.
    const FacadeFixtures::Resultado xmlsec = FacadeFixtures::xmlsecVerify(arquivo);
    EXPECT_EQ(xmlsec.codigo, 0) << qPrintable(xmlsec.saida);
    const FacadeFixtures::Resultado xmllint = FacadeFixtures::xmllintSchema(
        arquivo, engine.Configuracoes.Arquivos.PathSchemas() + QStringLiteral("/nfe_v4.00.xsd"));
    EXPECT_EQ(xmllint.codigo, 0) << qPrintable(xmllint.saida);

    // The reference points at the Id of infNFe, which is "NFe" followed by the 44-digit key.
    EXPECT_EQ(nota.NFe.Signature.URI, QStringLiteral("#NFe") + chave);
    EXPECT_FALSE(nota.NFe.Signature.DigestValue.isEmpty());
    EXPECT_FALSE(nota.NFe.Signature.SignatureValue.isEmpty());
    EXPECT_FALSE(nota.NFe.Signature.X509Certificate.isEmpty());
    // This copy is taken before GerarXML runs, so the last comparison would show if generating had
    // replaced the stored signed text.
    const QByteArray assinado = nota.XMLAssinado();
    EXPECT_EQ(nota.GerarXML(), assinado);
    EXPECT_EQ(nota.XMLAssinado(), assinado);
}

// Another company's certificate must stop the signature before anything is signed or stored.
TEST(AssinarTest, IssuerOfAnotherCompanyIsRefused) {
    QTemporaryDir dir;
    TFxNFe engine;
    FacadeFixtures::configurarComoAplicacao(engine, dir.path());
    // Only the certificate differs from the demo setup; the document still names the demo company
    // as issuer.
    FacadeFixtures::usarCertificadoPFX(engine, QStringLiteral("other"));
    NotaFiscal &nota = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(nota.NFe);
    try {
        nota.Assinar();
        // FAIL leaves the test at once, so the checks below the catch are reached only after the
        // expected exception.
        FAIL() << "signed with another company's certificate";
    } catch (const EFxDFeException &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
    }
    EXPECT_TRUE(nota.XMLAssinado().isEmpty());
    EXPECT_TRUE(arquivosEm(dir.path()).isEmpty());
}

// A signed text changed afterwards fails the check with the document's number in the message.
TEST(AssinarTest, ChangedSignedTextFailsTheCheck) {
    QTemporaryDir dir;
    TFxNFe engine;
    FacadeFixtures::configurarComoAplicacao(engine, dir.path());
    // Comes after configurarComoAplicacao, so the defaults applied there cannot undo it.
    engine.Configuracoes.Arquivos.Salvar = false;
    FacadeFixtures::usarCertificadoPFX(engine);
    NotaFiscal &nota = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(nota.NFe, 1001);
    QByteArray assinado = nota.GetXMLAssinado();
    EXPECT_TRUE(arquivosEm(dir.path()).isEmpty());
    // Only the total changes; the digest and signature values stay as signed and no longer match
    // the content.
    assinado.replace("<vNF>3.00</vNF>", "<vNF>30.00</vNF>");
    nota.setXMLAssinado(assinado);
    EXPECT_FALSE(nota.VerificarAssinatura());
    EXPECT_TRUE(nota.ErroValidacao.startsWith(
        QStringLiteral("Falha na validação da assinatura da nota: 1001\r\n")))
        << qPrintable(nota.ErroValidacao);
}

// The engine's load-and-verify path binds the signature to the infNFe it reads: a forged infNFe put
// ahead of the signed one loads (the reader takes it) but fails the check. A document with a DTD
// does not load at all, and says why.
TEST(AssinarTest, LoadedDocumentsAreCheckedAsTheyAreRead) {
    QTemporaryDir dir;
    TFxNFe engine;
    FacadeFixtures::configurarComoAplicacao(engine, dir.path());
    engine.Configuracoes.Arquivos.Salvar = false;
    FacadeFixtures::usarCertificadoPFX(engine);
    NotaFiscal &nota = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(nota.NFe, 1001);
    const QByteArray assinado = nota.GetXMLAssinado();
    // The space after the name keeps the search from stopping at a longer element name that begins
    // the same way.
    const qsizetype inicio = assinado.indexOf("<infNFe ");
    // indexOf gives the start of the closing tag, so its 9 characters are added to make the slice
    // include it.
    const qsizetype fim = assinado.indexOf("</infNFe>") + qsizetype(qstrlen("</infNFe>"));
    QByteArray forjado = assinado.mid(inicio, fim - inicio);
    forjado.replace("<vNF>3.00</vNF>", "<vNF>0.30</vNF>");
    // replace does nothing when the text is not found, and the forged copy would then equal the
    // signed one.
    ASSERT_TRUE(forjado.contains("<vNF>0.30</vNF>"));

    engine.NotasFiscais.Clear();
    // The insertion is made in a temporary copy because the untouched text is loaded again below.
    // The forged element goes in at inicio, just ahead of the signed one, and both carry the same
    // Id.
    ASSERT_TRUE(engine.NotasFiscais.LoadFromString(
        QString::fromUtf8(QByteArray(assinado).insert(inicio, forjado))));
    NotaFiscal &lida = engine.NotasFiscais.Items(0);
    // The value is counted in ten-thousandths: 0.30 gives 3000, while the signed 3.00 would give
    // 30000. This proves that the reader took the forged element.
    EXPECT_EQ(lida.NFe.Total.ICMSTot.vNF.count(), 3000);
    EXPECT_FALSE(lida.VerificarAssinatura());
    EXPECT_TRUE(lida.ErroValidacao.contains(QStringLiteral("exatamente um infNFe")))
        << qPrintable(lida.ErroValidacao);

    engine.NotasFiscais.Clear();
    // The control case: the same text without the insertion must pass, so the failure above comes
    // from the extra infNFe.
    ASSERT_TRUE(engine.NotasFiscais.LoadFromString(QString::fromUtf8(assinado)));
    EXPECT_TRUE(engine.NotasFiscais.Items(0).VerificarAssinatura());

    engine.NotasFiscais.Clear();
    const QString comDtd = dir.filePath(QStringLiteral("dtd.xml"));
    QFile arquivo(comDtd);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // An XML declaration is allowed only at the very start, so the original one is removed before
    // the new prologue is put in front.
    arquivo.write("<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY e \"x\">]>" +
                  QByteArray(assinado).replace("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", ""));
    // Closing flushes the text to disk before the engine opens the file by its path.
    arquivo.close();
    try {
        engine.NotasFiscais.LoadFromFile(comDtd);
        ADD_FAILURE() << "loaded";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("o documento traz uma DTD (<!DOCTYPE>), que não é aceita"));
    }
}
