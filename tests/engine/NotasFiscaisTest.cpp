/*
 * Drives the document collection and single documents through a real TFxNFe in a temporary folder,
 * covering loading, XML generation, validation, sending, printing and e-mail. Most tests configure
 * the engine through FacadeFixtures, add a document with NotasFiscais.Add and fill it with
 * documentoDemo, then compare the state or the exact message of the exception caught by
 * mensagemDe. References returned by Add belong to the collection, so they must not be used after
 * Clear. DANFeRegistro replaces the print component and records each call, so printing is checked
 * without rendering anything.
 */
#include "FacadeFixtures.h"
#include "FxDFeException.h"
#include "FxMail.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFe.h"
#include "TFxNFeDANFeClass.h"
#include "TNFe.h"
#include "TNotasFiscais.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Turns a raised Exception into its text so that a test can compare messages with EXPECT_EQ. When
// nothing is raised, the result is "(nada)", which matches no expected message and so makes the
// comparison fail. Exceptions of unrelated types pass through and fail the test by themselves.
QString mensagemDe(const std::function<void()> &acao) {
    try {
        acao();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("(nada)");
}

// Counts files at every depth below the folder; directories are not counted, so an empty folder
// tree still gives 0.
int arquivosEm(const QString &pasta) {
    int n = 0;
    for (QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories); it.hasNext(); it.next())
        ++n;
    return n;
}

// An authorised document's text, as the engine writes it once the protocol is attached.
QByteArray nfeProc(TFxNFe &engine, int nNF, const QString &nProt) {
    // The document is built inside the caller's engine and removed by the Clear below, which also
    // drops anything else the collection held. Call this before adding or loading the documents a
    // test wants to keep.
    NotaFiscal &nota = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(nota.NFe, nNF);
    nota.NFe.Signature.DigestValue = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    nota.NFe.Signature.SignatureValue = QStringLiteral("QUJDRA==");
    nota.NFe.Signature.X509Certificate = QStringLiteral("TUlJQg==");
    TProcNFe &p = nota.NFe.procNFe;
    p.tpAmb = taHomologacao;
    p.verAplic = QStringLiteral("SP_NFE_PL_009_V4");
    p.dhRecbto = FacadeFixtures::dataHora(2025, 3, 10, 10, 31, 0);
    p.nProt = nProt;
    p.digVal = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    // Status 100 is the authorised result; the loading test relies on it when it expects
    // Confirmada() to be true.
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    // The key exists once the writer ran; the protocol names it like the authority's does.
    nota.GerarXML();
    // Order matters here: the first GerarXML creates the key, NumID() copies it into the protocol,
    // and the second GerarXML produces the text that carries the completed protocol. The text is
    // held by value because Clear then destroys the document.
    p.chNFe = nota.NumID();
    const QByteArray texto = nota.GerarXML();
    engine.NotasFiscais.Clear();
    return texto;
}

// Records what the engine hands to the DANFE link, standing where the DANFE component goes.
class DANFeRegistro : public TFxNFeDANFeClass {
public:
    QStringList chamadas;
    // Pointers are kept for identity checks only and are never dereferenced. A null entry means
    // the call was made for the whole collection or without a particular document.
    QList<const TNFe *> documentos;
    // Path of the file ImprimirDANFEPDF creates; a test must set it before anything asks for that
    // PDF.
    QString pdf;

    // Appends to both lists together, so chamadas[i] and documentos[i] always describe the same
    // call.
    void registrar(const char *o, const TNFe *n) {
        chamadas << QString::fromLatin1(o);
        documentos << n;
    }
    void ImprimirDANFE(const TNFe *n) override { registrar("ImprimirDANFE", n); }
    void ImprimirDANFECancelado(const TNFe *n) override { registrar("Cancelado", n); }
    void ImprimirDANFEResumido(const TNFe *n) override { registrar("Resumido", n); }
    // Unlike the other overrides, this one leaves a real file on disk, because the e-mail test
    // needs a PDF whose removal it can observe.
    QString ImprimirDANFEPDF(const TNFe *n) override {
        registrar("PDF", n);
        QFile f(pdf);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4\n");
        return pdf;
    }
    void ImprimirDANFEPDF(QIODevice &, const TNFe *n) override { registrar("PDFStream", n); }
    QString ImprimirDANFEResumidoPDF(const TNFe *n) override {
        registrar("ResumidoPDF", n);
        return {};
    }
    void ImprimirDANFEResumidoPDF(QIODevice &, const TNFe *n) override {
        registrar("ResumidoPDFStream", n);
    }
    void ImprimirEVENTO(const TNFe *n) override { registrar("Evento", n); }
    QString ImprimirEVENTOPDF(const TNFe *n) override {
        registrar("EventoPDF", n);
        return {};
    }
    void ImprimirINUTILIZACAO(const TNFe *n) override { registrar("Inutilizacao", n); }
    QString ImprimirINUTILIZACAOPDF(const TNFe *n) override {
        registrar("InutilizacaoPDF", n);
        return {};
    }
};
} // namespace

// Two authorised documents stored in one text come back as two documents, each with its own
// protocol; a bare NFe ahead of them is not skipped.
TEST(NotasFiscaisTest, LoadFromStringSplitsDocuments) {
    QTemporaryDir dir;
    TFxNFe engine;
    FacadeFixtures::configurarComoAplicacao(engine, dir.path());
    const QByteArray a = nfeProc(engine, 1001, QStringLiteral("135250000000001"));
    const QByteArray b = nfeProc(engine, 1002, QStringLiteral("135250000000002"));
    // Guards the premise of the test: without the nfeProc wrapper the protocol checks below would
    // prove nothing.
    ASSERT_TRUE(a.contains("<nfeProc"));

    // The joined text has two root elements, so it is not one well-formed XML document; the loader
    // has to cut it into pieces before parsing.
    ASSERT_TRUE(engine.NotasFiscais.LoadFromString(QString::fromUtf8(a + "\r\n" + b)));
    ASSERT_EQ(engine.NotasFiscais.Count(), 2);
    EXPECT_EQ(engine.NotasFiscais[0].NFe.Ide.nNF, 1001);
    EXPECT_EQ(engine.NotasFiscais[0].NFe.procNFe.nProt, QStringLiteral("135250000000001"));
    EXPECT_EQ(engine.NotasFiscais[1].NFe.Ide.nNF, 1002);
    EXPECT_EQ(engine.NotasFiscais[1].NFe.procNFe.nProt, QStringLiteral("135250000000002"));
    EXPECT_TRUE(engine.NotasFiscais[1].Confirmada());
    EXPECT_EQ(engine.NotasFiscais[1].Msg(), QStringLiteral("Autorizado o uso da NF-e"));

    engine.NotasFiscais.Clear();
    NotaFiscal &solta = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(solta.NFe, 999);
    const QByteArray nfe = solta.GerarXML();
    engine.NotasFiscais.Clear();
    // Here no line break separates the two documents, so the split cannot depend on one.
    ASSERT_TRUE(engine.NotasFiscais.LoadFromString(QString::fromUtf8(nfe + b)));
    ASSERT_EQ(engine.NotasFiscais.Count(), 2);
    EXPECT_EQ(engine.NotasFiscais[0].NFe.Ide.nNF, 999);
    // The bare document must stay at status 0 and not pick up the protocol of the document that
    // follows it.
    EXPECT_EQ(engine.NotasFiscais[0].cStat(), 0);
    EXPECT_EQ(engine.NotasFiscais[1].NFe.Ide.nNF, 1002);

    engine.NotasFiscais.Clear();
    // Text without any NFe is reported by the return value, not by an exception.
    EXPECT_FALSE(engine.NotasFiscais.LoadFromString(QStringLiteral("<outro/>")));
}

// A file saved by an editor with a byte-order mark loads, and its documents remember the file.
TEST(NotasFiscaisTest, LoadFromFileWithByteOrderMark) {
    QTemporaryDir dir;
    TFxNFe engine;
    FacadeFixtures::configurarComoAplicacao(engine, dir.path());
    const QByteArray texto = nfeProc(engine, 1003, QStringLiteral("135250000000003"));
    const QString arquivo = dir.filePath(QStringLiteral("com-bom.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF" + texto);
    // Closing flushes the buffered bytes, so the loader below reads the complete file.
    f.close();

    ASSERT_TRUE(engine.NotasFiscais.LoadFromFile(arquivo));
    ASSERT_EQ(engine.NotasFiscais.Count(), 1);
    EXPECT_EQ(engine.NotasFiscais[0].NomeArq, arquivo);
    EXPECT_EQ(engine.NotasFiscais[0].NFe.procNFe.nProt, QStringLiteral("135250000000003"));
    // The stored text starts at the XML declaration, which shows that the three mark bytes were
    // dropped and not kept as content.
    EXPECT_TRUE(engine.NotasFiscais[0].XMLOriginal().startsWith("<?xml version=\"1.0\""));

    // A file that cannot be read raises, in contrast to readable text without documents, for which
    // LoadFromString returns false.
    EXPECT_TRUE(mensagemDe([&] {
                    engine.NotasFiscais.LoadFromFile(dir.filePath(QStringLiteral("falta.xml")));
                }).startsWith(QStringLiteral("Não foi possível ler o arquivo: ")));
}

// A batch above the limit must fail before any document is signed or written.
TEST(NotasFiscaisTest, EnviarRefusesMoreThanFiftyBeforeSigning) {
    QTemporaryDir dir;
    TFxNFe engine;
    FacadeFixtures::configurarComoAplicacao(engine, dir.path());
    // With a usable certificate configured, signing would be possible, so empty signed texts below
    // show that the limit was checked first.
    FacadeFixtures::usarCertificadoPFX(engine);
    // Numbers 2000 to 2050 give 51 distinct documents, exactly one above the limit of 50.
    for (int i = 0; i < 51; ++i)
        FacadeFixtures::documentoDemo(engine.NotasFiscais.Add().NFe, 2000 + i);

    EXPECT_EQ(mensagemDe([&] { engine.Enviar(1, false); }),
              QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. "
                             "Quantidade atual: 51"));
    for (int i = 0; i < 51; ++i)
        EXPECT_TRUE(engine.NotasFiscais[i].XMLAssinado().isEmpty());
    EXPECT_EQ(arquivosEm(dir.path()), 0);

    engine.NotasFiscais.Clear();
    EXPECT_EQ(mensagemDe([&] { engine.Enviar(1, false); }),
              QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
}

// A document loaded from a file and generated again with another key keeps its folder but takes
// the new key's name; an unchanged key keeps the name.
TEST(NotasFiscaisTest, ChangedIdRenamesStoredFileInSameFolder) {
    QTemporaryDir dir;
    TFxNFe engine;
    FacadeFixtures::configurarComoAplicacao(engine, dir.path());
    NotaFiscal &nota = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(nota.NFe, 1001);
    // NumID() needs the key made by this call, and the file name below is built from it.
    nota.GerarXML();
    const QString pasta = dir.filePath(QStringLiteral("guardadas"));
    nota.NomeArq = pasta + QLatin1Char('/') + nota.NumID() + QStringLiteral("-nfe.xml");

    nota.GerarXML();
    EXPECT_EQ(nota.NomeArq, pasta + QLatin1Char('/') + nota.NumID() + QStringLiteral("-nfe.xml"));

    const QString chaveAntiga = nota.NumID();
    // The document number is part of the access key, so going from 1001 to 1002 yields a different
    // key and therefore a different file name.
    nota.NFe.Ide.nNF = 1002;
    nota.GerarXML();
    ASSERT_NE(nota.NumID(), chaveAntiga);
    EXPECT_EQ(nota.NomeArq, pasta + QLatin1Char('/') + nota.NumID() + QStringLiteral("-nfe.xml"));
}

// A schema failure reports the number and the writer's alerts, and the validator's text only
// in the complete form; a text without NFe says so.
TEST(NotasFiscaisTest, ValidationFailureMessages) {
    QTemporaryDir dir;
    TFxNFe engine;
    FacadeFixtures::configurarComoAplicacao(engine, dir.path());
    NotaFiscal &nota = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(nota.NFe, 1001);
    // An empty issuer name makes the writer record an alert and also leaves XML that the schema
    // rejects, so both parts of the message can be checked.
    nota.NFe.Emit.xNome.clear();
    nota.GerarXML();
    ASSERT_FALSE(nota.Alertas.isEmpty());

    const QString completa = mensagemDe([&] { nota.Validar(); });
    const QString curta =
        QStringLiteral("Falha na validação dos dados da nota: 1001\r\n") + nota.Alertas;
    EXPECT_EQ(nota.ErroValidacao, curta);
    EXPECT_TRUE(nota.ErroValidacaoCompleto.startsWith(curta + QStringLiteral("\r\n")));
    // The 2 stands for the "\r\n" separator: if the short text has 80 characters, the complete one
    // needs at least 83, which proves that validator text follows.
    EXPECT_GT(nota.ErroValidacaoCompleto.size(), curta.size() + 2);
    EXPECT_EQ(completa, nota.ErroValidacaoCompleto);

    // The flag selects which of the two texts is raised.
    engine.Configuracoes.Geral.ExibirErroSchema = false;
    EXPECT_EQ(mensagemDe([&] { nota.Validar(); }), curta);

    // nota.NFe is still filled, yet validation fails, because Validar works on the stored XML text
    // and not on the fields.
    nota.setXMLOriginal("<outro/>");
    EXPECT_EQ(mensagemDe([&] { nota.Validar(); }), QStringLiteral("NFe não encontrada no XML"));
}

// Without the linked components every forward says which one is missing.
TEST(NotasFiscaisTest, MissingComponents) {
    TFxNFe engine;
    NotaFiscal &nota = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(nota.NFe);
    QString erros;
    engine.NotasFiscais.Clear();
    EXPECT_FALSE(engine.NotasFiscais.VerificarAssinatura(erros));
    EXPECT_EQ(erros, QStringLiteral("Nenhuma NFe carregada"));
    // A fresh document is needed because the Clear above ended the life of the first one.
    NotaFiscal &outra = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(outra.NFe);

    // The spelling differs by origin: calls on the collection and the engine say "DANFE", calls on
    // a single document say "DANFe". Both are compared exactly.
    const QString danfe = QStringLiteral("Componente DANFE não associado.");
    EXPECT_EQ(mensagemDe([&] { outra.Imprimir(); }),
              QStringLiteral("Componente DANFe não associado."));
    EXPECT_EQ(mensagemDe([&] { outra.ImprimirPDF(); }),
              QStringLiteral("Componente DANFe não associado."));
    EXPECT_EQ(mensagemDe([&] { engine.NotasFiscais.Imprimir(); }), danfe);
    EXPECT_EQ(mensagemDe([&] { engine.NotasFiscais.ImprimirPDF(); }), danfe);
    EXPECT_EQ(mensagemDe([&] { engine.NotasFiscais.ImprimirCancelado(); }), danfe);
    EXPECT_EQ(mensagemDe([&] { engine.ImprimirEvento(); }), danfe);
    EXPECT_EQ(mensagemDe([&] { engine.ImprimirInutilizacaoPDF(); }), danfe);
    EXPECT_EQ(
        mensagemDe([&] { outra.EnviarEmail(QStringLiteral("a@b.com"), QStringLiteral("s")); }),
        QStringLiteral("Componente FxMail não associado"));
}

// The DANFE link forwards one document or the whole collection, gives new documents its print
// kind, and a destroyed component leaves no dangling link behind.
TEST(NotasFiscaisTest, DanfeLink) {
    // The engine is declared outside the inner block so that it outlives the components and can be
    // asked about its link afterwards.
    TFxNFe engine;
    {
        DANFeRegistro danfe;
        // Must be set before Add, since a new document takes its print kind from the linked
        // component at that moment.
        danfe.TipoDANFE = tiPaisagem;
        engine.setDANFE(&danfe);
        EXPECT_EQ(danfe.FxNFe(), &engine);
        NotaFiscal &nota = engine.NotasFiscais.Add();
        EXPECT_EQ(nota.NFe.Ide.tpImp, tiPaisagem);
        nota.Imprimir();
        engine.NotasFiscais.ImprimirCancelado();
        engine.ImprimirEvento();
        EXPECT_EQ(danfe.chamadas,
                  (QStringList{QStringLiteral("ImprimirDANFE"), QStringLiteral("Cancelado"),
                               QStringLiteral("Evento")}));
        EXPECT_EQ(danfe.documentos, (QList<const TNFe *>{&nota.NFe, nullptr, nullptr}));

        DANFeRegistro outra;
        // Linking from the component's side has the same effect as setDANFE and releases the
        // previous component, so at most one of the two points to the engine.
        outra.setFxNFe(&engine);
        EXPECT_EQ(engine.DANFE(), &outra);
        EXPECT_EQ(danfe.FxNFe(), nullptr);
        // Linking danfe again makes it the active component when the block ends, so its destructor
        // is what has to clear the engine's pointer.
        engine.setDANFE(&danfe);
        EXPECT_EQ(outra.FxNFe(), nullptr);
    }
    EXPECT_EQ(engine.DANFE(), nullptr);
}

// The e-mail step reports its status, returns to idle when the send fails, and the PDF made
// only for the mail does not stay behind.
TEST(NotasFiscaisTest, EmailStatusAndTemporaryPdf) {
    QTemporaryDir dir;
    TFxNFe engine;
    FacadeFixtures::configurarComoAplicacao(engine, dir.path());
    QList<TStatusFxNFe> estados;
    engine.OnStatusChange = [&](TFxNFe &e) { estados << e.Status(); };
    FxMail mail;
    // The loopback address, port 1 and a single attempt make the send fail quickly without
    // reaching an outside server.
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = QStringLiteral("1");
    mail.Attempts = 1;
    mail.TimeoutMs = 5000;
    engine.setMAIL(&mail);
    DANFeRegistro danfe;
    danfe.pdf = dir.filePath(QStringLiteral("nota.pdf"));
    engine.setDANFE(&danfe);

    NotaFiscal &nota = engine.NotasFiscais.Add();
    FacadeFixtures::documentoDemo(nota.NFe);
    EXPECT_THROW(nota.EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("NF-e"),
                                  {QStringLiteral("<b>Segue</b>")}, true, {}, {}, {}, false),
                 Exception);
    // The change back to idle is reported although the call ends in an exception, so the status is
    // restored on the failure path too.
    EXPECT_EQ(estados, (QList<TStatusFxNFe>{stNFeEmail, stIdle}));
    EXPECT_EQ(engine.Status(), stIdle);
    EXPECT_FALSE(QFile::exists(danfe.pdf));
    // The attachments remain in the mail component after the failed send, which lets the test
    // inspect them: the XML and the PDF.
    ASSERT_EQ(mail.Attachments.size(), 2u);
    EXPECT_EQ(mail.Attachments[0].fileName, nota.NumID() + QStringLiteral("-nfe.xml"));
    EXPECT_EQ(mail.Attachments[0].content, nota.XMLOriginal());
    // The HTML line "<b>Segue</b>" ends up in the plain body without its tags.
    EXPECT_EQ(mail.Body, QStringList{QStringLiteral("Segue")});
}
