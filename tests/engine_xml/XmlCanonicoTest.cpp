#include "Exception.h"
#include "NFeFixtures.h"
#include "TNFeXmlWriter.h"
#include "TestPaths.h"
#include "XmlReferencia_p.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
XmlDocPtr ler(const QByteArray &texto) {
    QString erro;
    XmlDocPtr doc = XmlSafe::parse(texto, &erro, true);
    EXPECT_TRUE(doc) << erro.toStdString();
    return doc;
}

QByteArray lerFixture(const char *nome) {
    QFile f(TestPaths::fixture(QString::fromLatin1(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return f.readAll();
}

// A written document with a signature's shape after infNFe, as a signed document has it; its values
// do not matter here.
QByteArray escrito(int itens) {
    QByteArray xml = NFeFixtures::escrito(itens);
    xml.replace("</NFe>",
                "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/"
                "REC-xml-c14n-20010315\"></CanonicalizationMethod><Reference URI=\"#NFe1\">"
                "<DigestValue>AAAA</DigestValue></Reference></SignedInfo>"
                "<SignatureValue>BBBB</SignatureValue></Signature></NFe>");
    return xml;
}

// The canonical form, or the refusal's message.
template <typename F> std::string desfecho(F canonicalizar) {
    try {
        return canonicalizar().toStdString();
    } catch (const Exception &e) {
        return "recusado: " + e.Message().toStdString();
    }
}

xmlNode *elemento(xmlDoc *doc, const char *nome) {
    return XmlReferencia::firstElement(xmlDocGetRootElement(doc), [&](xmlNode *n) {
        return xmlStrEqual(n->name, reinterpret_cast<const xmlChar *>(nome));
    });
}

// What namespaces and escaping can trip on: a prefix and a default declared above the apex and
// again below it (the same address and another), prefixed elements, attributes to sort, markup
// characters, tabs, line breaks and carriage returns (as references, which the parser keeps) in
// text and in attributes, UTF-8, empty elements, an excluded element in the middle.
const char kDificil[] =
    "<r xmlns=\"urn:r\" xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\" xmlns:z=\"urn:z\">"
    "<apice b=\"2\" a=\"1&amp;&lt;&gt;&quot;'&#9;&#10;&#13;\" xmlns:a=\"urn:a\">"
    "texto &amp; &lt;x&gt; &#13; ' \" São Paulo €"
    "<vazio/><ds:Signature><ds:SignatureValue>AAAA</ds:SignatureValue></ds:Signature>"
    "<f xmlns=\"urn:r\" xmlns:z=\"urn:outro\" zz=\"\" c=\"3\"><a:g xmlns:a=\"urn:a\">1</a:g>"
    "<h xmlns=\"urn:h\"><i/></h></f>"
    "<ds:KeyInfo xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"><x509/></ds:KeyInfo>"
    "</apice></r>";
} // namespace

// Canonical XML 1.0 of the engine's own kind of subtree takes the one walk, and its bytes are
// libxml2's canonicaliser's to the last one, with and without an excluded element.
TEST(XmlCanonico, WalkGivesWhatLibxml2Gives) {
    struct Caso {
        const char *nome;
        XmlDocPtr doc;
        const char *apice;
        const char *excluido; // or nullptr
    };
    Caso casos[] = {
        {"NF-e", ler(lerFixture("engine_security/fixtures/nfe.xml")), "infNFe", nullptr},
        {"NF-e assinada", ler(escrito(0)), "infNFe", "Signature"},
        {"SignedInfo", ler(escrito(0)), "SignedInfo", nullptr},
        {"evento", ler(lerFixture("engine_security/fixtures/evento.xml")), "infEvento", nullptr},
        {"990 itens", ler(escrito(990)), "infNFe", "Signature"},
        {"difícil", ler(kDificil), "apice", "Signature"},
        {"difícil sem exclusão", ler(kDificil), "apice", nullptr},
        {"dentro do difícil", ler(kDificil), "f", nullptr},
        {"raiz do difícil", ler(kDificil), "r", "vazio"},
    };
    for (Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(c.doc);
        xmlNode *apice = elemento(c.doc.get(), c.apice);
        xmlNode *excluido = c.excluido ? elemento(c.doc.get(), c.excluido) : nullptr;
        ASSERT_TRUE(apice);
        ASSERT_EQ(c.excluido != nullptr, excluido != nullptr);
        QByteArray nosso;
        EXPECT_TRUE(XmlReferencia::canonicalizeSimples(apice, excluido, nosso));
        EXPECT_EQ(nosso.toStdString(),
                  XmlReferencia::canonicalizeLibxml2(c.doc.get(), apice, excluido, false, false)
                      .toStdString());
    }
}

// What the walk leaves to libxml2 is still canonicalised as libxml2 does it.
TEST(XmlCanonico, LeavesOtherSubtreesToLibxml2) {
    const struct {
        const char *nome;
        const char *texto;
    } casos[] = {
        {"comentário", "<r><a><!-- c --><b/></a></r>"},
        {"instrução", "<r><a><?p i?></a></r>"},
        {"CDATA", "<r><a><![CDATA[<x>]]></a></r>"},
        {"xml:lang acima", "<r xml:lang=\"pt\"><a/></r>"},
        {"atributo com prefixo", "<r xmlns:p=\"urn:p\"><a p:x=\"1\"/></r>"},
        {"default desfeito", "<r xmlns=\"urn:r\"><a><b xmlns=\"\"/></a></r>"},
        // Canonical XML refuses relative namespace addresses, wherever libxml2 reads them.
        {"endereço relativo acima", "<r xmlns=\"relativo\"><a/></r>"},
        {"endereço relativo no excluído", "<r><a><Signature xmlns:x=\"relativo\"/></a></r>"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        XmlDocPtr doc = ler(c.texto);
        ASSERT_TRUE(doc);
        xmlNode *apice = elemento(doc.get(), "a");
        xmlNode *excluido = elemento(doc.get(), "Signature");
        ASSERT_TRUE(apice);
        QByteArray nosso;
        EXPECT_FALSE(XmlReferencia::canonicalizeSimples(apice, excluido, nosso));
        EXPECT_EQ(desfecho([&] {
                      return XmlReferencia::canonicalize(doc.get(), apice, excluido, false);
                  }),
                  desfecho([&] {
                      return XmlReferencia::canonicalizeLibxml2(doc.get(), apice, excluido, false,
                                                                false);
                  }));
    }
}
