#include "LibXmlHandles_p.h"
#include "NFeFixtures.h"
#include "TNFeXmlWriter.h"
#include "TestPaths.h"
#include "XmlSerializacao_p.h"

#include <QFile>
#include <gtest/gtest.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlsave.h>

namespace {
// What libxml2 itself writes, with the options the engine serialises with: called here on its own,
// so that the engine's call of it (the fall-back) is held to it as well.
std::string libxml2(xmlDoc *doc, bool comDeclaracao) {
    XmlBufferPtr buffer(xmlBufferCreate());
    int opcoes = XML_SAVE_NO_EMPTY | XML_SAVE_AS_XML;
    if (!comDeclaracao)
        opcoes |= XML_SAVE_NO_DECL;
    xmlSaveCtxt *ctxt = xmlSaveToBuffer(buffer.get(), "UTF-8", opcoes);
    EXPECT_GE(xmlSaveDoc(ctxt, doc), 0);
    xmlSaveClose(ctxt);
    return std::string(reinterpret_cast<const char *>(xmlBufferContent(buffer.get())),
                       std::size_t(xmlBufferLength(buffer.get())));
}

XmlDocPtr ler(const QByteArray &texto) {
    QString erro;
    XmlDocPtr doc = XmlSafe::parse(texto, &erro);
    EXPECT_TRUE(doc) << erro.toStdString();
    return doc;
}

const xmlChar *x(const char *s) {
    return reinterpret_cast<const xmlChar *>(s);
}

// A tree with what escaping and naming can trip on: markup characters, line breaks, tabs, carriage
// returns and quotes in text and in attributes, text beside elements, UTF-8, empty elements, a
// prefixed namespace on elements and attributes, a default namespace declared again below, xml:
// attributes.
XmlDocPtr arvoreDificil() {
    XmlDocPtr doc(xmlNewDoc(x("1.0")));
    xmlNode *raiz = xmlNewDocNode(doc.get(), nullptr, x("NFe"), nullptr);
    xmlDocSetRootElement(doc.get(), raiz);
    xmlNs *padrao = xmlNewNs(raiz, x("http://www.portalfiscal.inf.br/nfe"), nullptr);
    xmlSetNs(raiz, padrao);
    xmlNs *ds = xmlNewNs(raiz, x("http://www.w3.org/2000/09/xmldsig#"), x("ds"));
    xmlNode *a = xmlNewChild(raiz, padrao, x("a"), nullptr);
    xmlNodeAddContent(a, x("São Paulo & <Cia> \"x\" 'y'\r\n\tfim ]]> €"));
    xmlNewProp(a, x("Id"), x("a\"b<c>&d\ne\rf\tg'h"));
    xmlNewNsProp(a, ds, x("Algorithm"), x("http://www.w3.org/2000/09/xmldsig#rsa-sha1"));
    xmlNodeSetLang(a, x("pt-BR"));
    xmlNewChild(raiz, padrao, x("vazio"), nullptr);
    xmlNode *assinatura = xmlNewChild(raiz, ds, x("Signature"), nullptr);
    xmlNewChild(assinatura, ds, x("SignatureValue"), x("AAAA"));
    xmlNode *outro = xmlNewChild(raiz, nullptr, x("outro"), nullptr);
    xmlSetNs(outro, xmlNewNs(outro, x("urn:outro"), nullptr));
    xmlAddChild(raiz, xmlNewDocText(doc.get(), x("texto solto")));
    xmlNewChild(outro, nullptr, x("b"), x("1"));
    return doc;
}
} // namespace

// The engine's own documents, written and signed ones alike, take the one walk, and its bytes are
// libxml2's to the last one, with and without the declaration.
TEST(XmlSerializacao, WritesWhatLibxml2Writes) {
    QFile assinado(TestPaths::fixture(QStringLiteral("engine_security/fixtures/nfe.xml")));
    ASSERT_TRUE(assinado.open(QIODevice::ReadOnly));
    std::vector<std::pair<std::string, XmlDocPtr>> casos;
    casos.emplace_back("base", ler(NFeFixtures::escrito(0)));
    casos.emplace_back("990 itens", ler(NFeFixtures::escrito(990)));
    casos.emplace_back("assinado", ler(assinado.readAll()));
    casos.emplace_back("declarado",
                       ler("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a x=\"1\">é</a>"));
    casos.emplace_back("árvore difícil", arvoreDificil());
    for (auto &[nome, doc] : casos) {
        ASSERT_TRUE(doc) << nome;
        for (const bool comDeclaracao : {false, true}) {
            SCOPED_TRACE(nome + (comDeclaracao ? " com declaração" : ""));
            QByteArray texto;
            EXPECT_TRUE(XmlSerializacao::escreverSimples(doc.get(), comDeclaracao, texto));
            EXPECT_EQ(texto.toStdString(), libxml2(doc.get(), comDeclaracao));
        }
    }
}

// What the walk leaves to libxml2 is still written as libxml2 writes it.
TEST(XmlSerializacao, LeavesOtherNodesToLibxml2) {
    XmlDocPtr comentario(xmlReadMemory("<a><!-- c --><b/></a>", 21, nullptr, nullptr, 0));
    XmlDocPtr cdata(xmlReadMemory("<a><![CDATA[<x>]]></a>", 22, nullptr, nullptr, 0));
    XmlDocPtr instrucao(xmlReadMemory("<?p i?><a/>", 11, nullptr, nullptr, 0));
    XmlDocPtr sozinho(
        xmlReadMemory("<?xml version=\"1.0\" standalone=\"yes\"?><a/>", 43, nullptr, nullptr, 0));
    XmlDocPtr naoAscii = arvoreDificil();
    xmlNewProp(xmlDocGetRootElement(naoAscii.get()), x("xNome"), x("São"));
    XmlDocPtr referencia = arvoreDificil();
    xmlAddChild(xmlDocGetRootElement(referencia.get()),
                xmlNewReference(referencia.get(), x("&amp;")));
    XmlDocPtr semEscape = arvoreDificil();
    xmlAddChild(xmlDocGetRootElement(semEscape.get()), xmlNewTextLen(x("<cru>"), 5));
    xmlDocGetRootElement(semEscape.get())->last->name = xmlStringTextNoenc;
    const std::pair<const char *, xmlDoc *> casos[] = {
        {"comentário", comentario.get()},      {"CDATA", cdata.get()},
        {"instrução", instrucao.get()},        {"standalone", sozinho.get()},
        {"atributo UTF-8", naoAscii.get()},    {"referência", referencia.get()},
        {"texto sem escape", semEscape.get()},
    };
    for (const auto &[nome, doc] : casos) {
        SCOPED_TRACE(nome);
        ASSERT_TRUE(doc);
        QByteArray texto;
        EXPECT_FALSE(XmlSerializacao::escreverSimples(doc, true, texto));
        const std::optional<QByteArray> serializado = XmlSerializacao::serializar(doc, true);
        ASSERT_TRUE(serializado);
        EXPECT_EQ(serializado->toStdString(), libxml2(doc, true));
    }
}
