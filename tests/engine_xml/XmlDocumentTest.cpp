#include "EFxXmlException.h"
#include "TFxXmlDocument.h"

#include <gtest/gtest.h>

// The engine's texts are single-line UTF-8 without declaration, and an empty element keeps both
// tags.
TEST(XmlDocument, SerialisesWithoutDeclarationShorthandOrIndentation) {
    TFxXmlDocument doc;
    TFxXmlNode root =
        doc.CreateRoot(QStringLiteral("NFe"), QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
    TFxXmlNode a = root.AddChild(QStringLiteral("a"));
    a.AddChild(QStringLiteral("vazio"));
    a.AddChild(QStringLiteral("texto"), QStringLiteral("São Paulo & <Cia> \"x\""));
    // AppendChild hands back the node it linked, so the attribute lands on b and not on the root.
    root.AppendChild(doc.CreateElement(QStringLiteral("b")))
        .SetAttribute(QStringLiteral("xCampo"), QStringLiteral("a\"b"));
    // A double quote stays as typed in element text but becomes &quot; inside an attribute, where
    // it would end the value.
    EXPECT_EQ(doc.Xml().toStdString(),
              "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><a><vazio></vazio><texto>São "
              "Paulo &amp; "
              "&lt;Cia&gt; \"x\"</texto></a><b xCampo=\"a&quot;b\"></b></NFe>");
}

// Characters XML cannot carry must not make the written text unreadable.
TEST(XmlDocument, ControlCharactersNeverBreakTheDocument) {
    TFxXmlDocument doc;
    TFxXmlNode root = doc.CreateRoot(QStringLiteral("r"));
    // The literal is split because a hex escape swallows following hex digits: \x01b would be the
    // single character 0x1B.
    root.AddChild(QStringLiteral("t"), QStringLiteral("a\x01"
                                                      "b\bc\td"));
    root.SetAttribute(QStringLiteral("x"), QStringLiteral("1\x02"
                                                          "2"));
    const QByteArray xml = doc.Xml();
    TFxXmlDocument back;
    ASSERT_NO_THROW(back.LoadFromXml(xml));
    // Codes 1 and 8 each come back as one blank, while the tab, which XML allows, survives.
    EXPECT_EQ(back.Root().Child(QStringLiteral("t")).Content(), "a b c\td");
    EXPECT_EQ(back.Root().Attribute(QStringLiteral("x")), "1 2");
}

// Text goes to UTF-8 whole, characters of every length, and only what XML cannot carry (a lone
// half of a surrogate pair, U+FFFE, U+FFFF) becomes a blank.
TEST(XmlDocument, WritesEveryCharacterAsUtf8) {
    const struct {
        std::u16string texto;
        const char *escrito;
    } casos[] = {
        {u"S\u00e3o Paulo \u20ac \u07ff\u0800 \ufffd",
         "São Paulo € \xdf\xbf\xe0\xa0\x80 \xef\xbf\xbd"},
        {u"\U0001F600 fim", "\xf0\x9f\x98\x80 fim"},
        {u"a\xd800"
         u"b",
         "a b"},
        {u"a\xdc00"
         u"b",
         "a b"},
        {u"\xd800\xd83d\xde00\xde00", " \xf0\x9f\x98\x80 "},
        {u"\ufffe\uffff", "  "},
    };
    for (const auto &c : casos) {
        TFxXmlDocument doc;
        TFxXmlNode root = doc.CreateRoot(QStringLiteral("r"));
        const QString texto(reinterpret_cast<const QChar *>(c.texto.data()),
                            qsizetype(c.texto.size()));
        root.AddChild(QStringLiteral("t"), texto);
        root.SetAttribute(QStringLiteral("x"), texto);
        EXPECT_EQ(doc.Xml().toStdString(),
                  std::string("<r x=\"") + c.escrito + "\"><t>" + c.escrito + "</t></r>");
    }
}

// Misuse of the object layer is reported with the layer's own texts.
TEST(XmlDocument, MisuseRaisesTheLayersErrors) {
    TFxXmlDocument doc;
    struct Case {
        std::function<void()> call;
        // Null means the wording is not fixed, and the message just has to be non-empty.
        const char *message;
    };
    const Case cases[] = {
        {[&] { doc.CreateElement(QStringLiteral("  ")); }, "O nome do nó não pode ser vazio."},
        {[&] { TFxXmlNode().SetContent(QStringLiteral("x")); }, "XmlNode não pode ser nulo."},
        {[&] { TFxXmlNode().AddChild(QStringLiteral("x")); }, "XmlNode não pode ser nulo."},
        {[&] { doc.CreateRoot(QStringLiteral("r")).SetAttribute(QString(), QStringLiteral("v")); },
         "O nome do nó não pode ser vazio."},
        {[&] { doc.LoadFromXml("<a><b></a>"); }, nullptr},
    };
    for (const Case &c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no exception for " << (c.message ? c.message : "bad XML");
        } catch (const EFxXmlException &e) {
            if (c.message)
                EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
            else
                EXPECT_FALSE(e.Message().isEmpty());
        }
    }
}

// Elements created but never linked belong to the document and are freed with it (checked under
// ASan).
TEST(XmlDocument, UnlinkedElementsAreOwnedByTheDocument) {
    TFxXmlDocument doc;
    TFxXmlNode parent = doc.CreateElement(QStringLiteral("solto"));
    parent.AppendChild(doc.CreateElement(QStringLiteral("filho")));
    doc.CreateRoot(QStringLiteral("r"));
    // A second root replaces the first, so r no longer appears in the text.
    doc.CreateRoot(QStringLiteral("outro"));
    EXPECT_EQ(doc.Xml(), "<outro></outro>");
    // The tree must outlive the move, with the new owner writing the same root.
    TFxXmlDocument moved = std::move(doc);
    EXPECT_EQ(moved.Xml(), "<outro></outro>");
}
