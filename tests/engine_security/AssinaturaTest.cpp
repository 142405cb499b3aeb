#include "FxDFeException.h"
#include "SecurityTestSupport.h"
#include "TDFeSSL.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace SecurityTestSupport;

namespace {
struct Documento {
    const char *fixture;
    const char *docElement;
    const char *infElement;
};
const Documento documentos[] = {{"nfe.xml", "NFe", "infNFe"},
                                {"evento.xml", "evento", "infEvento"},
                                {"inutNFe.xml", "inutNFe", "infInut"}};

struct AssinaturaTest : ::testing::Test {
    TempCertificateStore store;
    TDFeSSL ssl;
    void SetUp() override { configure(ssl); }

    QByteArray assinarNFe(const QByteArray &xml) {
        return ssl.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    }
    bool verificar(const QByteArray &xml, QString *erro = nullptr) {
        QString msg;
        const bool ok = ssl.VerificarAssinatura(xml, msg);
        if (erro)
            *erro = msg;
        return ok;
    }
};

QByteArray trocarPrimeiro(QByteArray text, const QByteArray &from, const QByteArray &to) {
    const qsizetype at = text.indexOf(from);
    return at < 0 ? text : text.replace(at, from.size(), to);
}
} // namespace

// NF-e, event and voiding documents signed here are accepted by an independent implementation and
// by our own check; changing one signed value makes both refuse them.
TEST_F(AssinaturaTest, ThreeKindsVerifyIndependently) {
    for (const Documento &d : documentos) {
        SCOPED_TRACE(d.fixture);
        const QByteArray assinado =
            ssl.Assinar(fixture(QLatin1String(d.fixture)), QLatin1String(d.docElement),
                        QLatin1String(d.infElement));
        const XmlsecResult xmlsec = xmlsecVerify(assinado, QLatin1String(d.infElement));
        EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output.toStdString();
        QString erro;
        EXPECT_TRUE(verificar(assinado, &erro)) << erro.toStdString();

        const QByteArray alterado = trocarPrimeiro(assinado, "<tpAmb>2<", "<tpAmb>1<") != assinado
                                        ? trocarPrimeiro(assinado, "<tpAmb>2<", "<tpAmb>1<")
                                        : trocarPrimeiro(assinado, "<nNF>123<", "<nNF>124<");
        ASSERT_NE(alterado, assinado);
        EXPECT_NE(xmlsecVerify(alterado, QLatin1String(d.infElement)).exitCode, 0);
        EXPECT_FALSE(verificar(alterado, &erro));
        EXPECT_TRUE(erro.startsWith(QStringLiteral("DigestValue não confere")))
            << erro.toStdString();
    }
}

// SHA-256/SHA-512 and the exclusive canonical form are written with their identifiers and verify
// independently too.
TEST_F(AssinaturaTest, DigestAndCanonicalizationVariants) {
    const struct {
        TSSLDgst dgst;
        TSSLC14NMode mode;
        const char *signatureMethod;
        const char *c14n;
    } casos[] = {
        {dgstSHA1, cmExcC14N_1_0, "http://www.w3.org/2000/09/xmldsig#rsa-sha1",
         "http://www.w3.org/2001/10/xml-exc-c14n#"},
        {dgstSHA256, cmC14N_1_0, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256",
         "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"},
        {dgstSHA512, cmExcC14N_1_0, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512",
         "http://www.w3.org/2001/10/xml-exc-c14n#"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.signatureMethod);
        ssl.setSSLDgst(c.dgst);
        ssl.setSSLC14NMode(c.mode);
        const QByteArray assinado = assinarNFe(fixture(QStringLiteral("nfe.xml")));
        EXPECT_TRUE(assinado.contains(QByteArray("<SignatureMethod Algorithm=\"") +
                                      c.signatureMethod + "\">"));
        EXPECT_TRUE(
            assinado.contains(QByteArray("<CanonicalizationMethod Algorithm=\"") + c.c14n + "\">"));
        const XmlsecResult xmlsec = xmlsecVerify(assinado, QStringLiteral("infNFe"));
        EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output.toStdString();
        EXPECT_TRUE(verificar(assinado));
    }
}

// The signed NF-e is one line, keeps its declaration, references "#NFe" + 44 digits and carries
// exactly one Signature, as the last child of NFe (after infNFeSupl).
TEST_F(AssinaturaTest, SignedNFeShape) {
    const QByteArray assinado = assinarNFe(fixture(QStringLiteral("nfe.xml")));
    EXPECT_FALSE(assinado.contains('\n'));
    EXPECT_FALSE(assinado.contains('\r'));
    EXPECT_TRUE(assinado.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe "));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("<Reference URI=\"#NFe[0-9]{44}\">"))
                    .match(QString::fromUtf8(assinado))
                    .hasMatch());
    EXPECT_EQ(count(assinado, "<Signature "), 1);
    EXPECT_TRUE(
        assinado.contains("</infNFeSupl><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"));
    EXPECT_TRUE(assinado.endsWith("</Signature></NFe>"));
    // Characters that need escaping survive the round trip unchanged.
    EXPECT_TRUE(assinado.contains("Caneta esferográfica azul &amp; \"preta\" &lt;kit&gt;"));
    EXPECT_TRUE(ssl.CertificadoLido());
    EXPECT_TRUE(assinado.contains(ssl.DadosCertificado().DER64base.toLatin1()));
}

// Signing a signed document replaces its signature: still exactly one, still valid, same bytes as
// before (PKCS #1 v1.5 signatures are deterministic).
TEST_F(AssinaturaTest, ResigningReplacesSignature) {
    const QByteArray primeira = assinarNFe(fixture(QStringLiteral("nfe.xml")));
    const QByteArray segunda = assinarNFe(primeira);
    EXPECT_EQ(count(segunda, "<Signature "), 1);
    EXPECT_EQ(segunda, primeira);
    // Signed again with another certificate: the old signature gives way to the new one.
    configure(ssl, QStringLiteral("other"));
    const QByteArray outra = assinarNFe(primeira);
    EXPECT_EQ(count(outra, "<Signature "), 1);
    EXPECT_NE(outra, primeira);
    EXPECT_EQ(xmlsecVerify(outra, QStringLiteral("infNFe")).exitCode, 0);
    // Every old signature goes, not only the first one found.
    const qsizetype inicio = primeira.indexOf("<Signature ");
    const QByteArray velha = primeira.mid(inicio, primeira.indexOf("</NFe>") - inicio);
    const QByteArray duasVelhas = QByteArray(primeira).replace(velha, velha + velha);
    ASSERT_EQ(count(duasVelhas, "<Signature "), 2);
    EXPECT_EQ(assinarNFe(duasVelhas), outra);
}

// The declaration comes back as the input had it; none stays none; one naming another encoding is
// replaced, since the signed bytes are UTF-8.
TEST_F(AssinaturaTest, DeclarationKeptAsItCame) {
    const QByteArray corpo = fixture(QStringLiteral("nfe.xml"))
                                 .mid(int(qstrlen("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    const struct {
        QByteArray declaracao;
        QByteArray inicio;
    } casos[] = {
        {"", "<NFe "},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe "},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><NFe "},
        {"<?xml version='1.0' encoding='UTF-8'?>\n", "<?xml version='1.0' encoding='UTF-8'?><NFe "},
        {"<?xml version=\"1.0\"?>", "<?xml version=\"1.0\"?><NFe "},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.declaracao.toStdString());
        const QByteArray assinado = assinarNFe(c.declaracao + corpo);
        EXPECT_TRUE(assinado.startsWith(c.inicio)) << assinado.left(80).toStdString();
        EXPECT_EQ(xmlsecVerify(assinado, QStringLiteral("infNFe")).exitCode, 0);
    }
}

// An indented input (line breaks between and inside elements) still gives a valid single-line
// signature: line feeds are taken out before the digest, not only from the final text.
TEST_F(AssinaturaTest, LineBreaksInInputDoNotBreakTheSignature) {
    QByteArray indentado = fixture(QStringLiteral("nfe.xml"));
    indentado.replace("><", ">\r\n  <");
    indentado.replace("entrega após", "entrega\napós");
    const QByteArray assinado = assinarNFe(indentado);
    EXPECT_FALSE(assinado.contains('\n'));
    const XmlsecResult xmlsec = xmlsecVerify(assinado, QStringLiteral("infNFe"));
    EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output.toStdString();
    EXPECT_TRUE(verificar(assinado));
}

// Each way the input can be unusable ends with its own text, and nothing half-signed comes back.
TEST_F(AssinaturaTest, ErrorTexts) {
    const QByteArray nfe = fixture(QStringLiteral("nfe.xml"));
    const struct {
        QByteArray xml;
        const char *doc;
        const char *inf;
        QString inicio;
    } casos[] = {
        {nfe, "NFe", "infEvento", QStringLiteral("Erro: Falha ao localizar o nó de Assinatura")},
        {nfe, "evento", "infNFe", QStringLiteral("Nenhum elemento encontrado")},
        {"<NFe><infNFe Id=\"NFe1\">", "NFe", "infNFe",
         QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"")},
        {"<NFe><infNFe Id=\"NFe1></infNFe></NFe>", "NFe", "infNFe",
         QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"")},
        {"<!DOCTYPE NFe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><NFe><infNFe "
         "Id=\"NFe1\">&x;</infNFe></NFe>",
         "NFe", "infNFe", QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.inicio.toStdString());
        try {
            ssl.Assinar(c.xml, QLatin1String(c.doc), QLatin1String(c.inf));
            ADD_FAILURE() << "signed";
        } catch (const EFxDFeException &e) {
            EXPECT_TRUE(e.Message().startsWith(c.inicio)) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(QStringLiteral("root:")));
        }
    }
}

// A document without an Id is signed whole (empty reference URI) and verifies independently.
TEST_F(AssinaturaTest, DocumentWithoutIdIsSignedWhole) {
    const QByteArray assinado =
        ssl.Assinar("<lote xmlns=\"urn:teste\"><dados><v>1</v></dados></lote>",
                    QStringLiteral("lote"), QStringLiteral("dados"));
    EXPECT_TRUE(assinado.contains("<Reference URI=\"\">"));
    EXPECT_EQ(xmlsecVerify(assinado, QStringLiteral("dados")).exitCode, 0);
    EXPECT_TRUE(verificar(assinado));
    EXPECT_FALSE(verificar(trocarPrimeiro(assinado, "<v>1</v>", "<v>2</v>")));
}

// A replaced signature value, a foreign certificate or a missing signature are each reported, not
// accepted.
TEST_F(AssinaturaTest, VerificationFailures) {
    const QByteArray assinado = assinarNFe(fixture(QStringLiteral("nfe.xml")));
    const qsizetype v = assinado.indexOf("<SignatureValue>") + int(qstrlen("<SignatureValue>"));
    QByteArray valorTrocado = assinado;
    valorTrocado[v + 5] = valorTrocado[v + 5] == 'A' ? 'B' : 'A';

    TDFeSSL outro;
    configure(outro, QStringLiteral("other"));
    outro.CarregarCertificado();
    QByteArray certificadoTrocado = assinado;
    certificadoTrocado.replace(ssl.DadosCertificado().DER64base.toLatin1(),
                               outro.DadosCertificado().DER64base.toLatin1());

    const struct {
        QByteArray xml;
        QString inicio;
    } casos[] = {
        {valorTrocado, QStringLiteral("SignatureValue não confere")},
        {certificadoTrocado, QStringLiteral("SignatureValue não confere")},
        {fixture(QStringLiteral("nfe.xml")),
         QStringLiteral("Assinatura (Signature) não encontrada")},
        {"<NFe", QStringLiteral("Erro: Falha ao interpretar o XML")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.inicio.toStdString());
        QString erro;
        EXPECT_FALSE(verificar(c.xml, &erro));
        EXPECT_TRUE(erro.startsWith(c.inicio)) << erro.toStdString();
    }
}

// The check reads the algorithm from SignatureMethod: a missing or unknown one raises its own text.
TEST_F(AssinaturaTest, SignatureMethodMissingOrUnknownRaises) {
    const QByteArray assinado = assinarNFe(fixture(QStringLiteral("nfe.xml")));
    const QByteArray sha1 = "http://www.w3.org/2000/09/xmldsig#rsa-sha1";
    const struct {
        QByteArray de, para;
        QString mensagem;
    } casos[] = {
        {"<SignatureMethod Algorithm=\"" + sha1 + "\">", "<SignatureMethod>",
         QStringLiteral("Não foi possivel recuperar o \"Digest Algorithm\" do XML")},
        {sha1, "http://www.w3.org/2001/04/xmldsig-more#rsa-md5",
         QStringLiteral("Digest Algorithm, \"rsa-md5\" não suportado")},
    };
    for (const auto &c : casos) {
        QString erro;
        try {
            ssl.VerificarAssinatura(QByteArray(assinado).replace(c.de, c.para), erro);
            ADD_FAILURE() << "accepted";
        } catch (const EFxDFeException &e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
}

// Signature wrapping: a signature that verifies over some element does not vouch for another
// element a reader takes the content from, nor for an NFe that carries no signature of its own.
TEST_F(AssinaturaTest, SignatureMustCoverTheInfNFeThatIsRead) {
    for (const FormaForjada &f : formasForjadas(ssl)) {
        SCOPED_TRACE(f.nome);
        QString erro;
        EXPECT_FALSE(verificar(f.xml, &erro));
        EXPECT_TRUE(erro.startsWith(f.erro)) << erro.toStdString();
    }
}

// The reference is the parsed Id whatever the quoting or blanks, and a text in any encoding the
// readers accept is signed (in UTF-8): each case verifies here and in xmlsec1.
TEST_F(AssinaturaTest, SignsAnyWellFormedShapeAndEncoding) {
    const QByteArray nfe = fixture(QStringLiteral("nfe.xml"));
    const QByteArray corpo = nfe.mid(int(qstrlen("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")));
    const QString texto = QString::fromUtf8(corpo);
    QByteArray utf16("\xFF\xFE");
    const QString comDeclaracao16 =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>") + texto;
    for (const QChar c : comDeclaracao16) {
        utf16.append(char(c.unicode() & 0xFF));
        utf16.append(char(c.unicode() >> 8));
    }
    const struct {
        const char *nome;
        QByteArray xml;
    } casos[] = {
        {"aspas simples", QByteArray(corpo).replace('"', '\'')},
        {"brancos em volta do Id", QByteArray(corpo).replace(" Id=\"", " Id = \"")},
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + texto.toLatin1()},
        {"windows-1252", "<?xml version='1.0' encoding='windows-1252'?>" + texto.toLatin1()},
        {"UTF-16", utf16},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        QByteArray assinado;
        ASSERT_NO_THROW(assinado = assinarNFe(c.xml));
        EXPECT_TRUE(assinado.contains(
            "<Reference URI=\"#NFe35250111222333000181550010000001231123456782\">"));
        EXPECT_TRUE(assinado.contains("Caneta esferográfica azul"));
        const XmlsecResult xmlsec = xmlsecVerify(assinado, QStringLiteral("infNFe"));
        EXPECT_EQ(xmlsec.exitCode, 0) << xmlsec.output.toStdString();
        QString erro;
        EXPECT_TRUE(verificar(assinado, &erro)) << erro.toStdString();
    }
}
