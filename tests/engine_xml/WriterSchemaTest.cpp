#include "NFeFixtures.h"
#include "SchemaOracle.h"
#include "XmlSchemaValidator.h"

#include <gtest/gtest.h>

// Every group and situation the writer knows must produce a document the official schema accepts,
// by libxml2 in-process and by xmllint as an outside oracle.
TEST(WriterSchema, EveryCaseValidatesAgainstTheOfficialSchema) {
    for (const NFeFixtures::Caso &caso : NFeFixtures::casos()) {
        SCOPED_TRACE(caso.nome.toStdString());
        TNFe nfe;
        NFeFixtures::documentoBase(nfe);
        caso.montar(nfe);
        NFeFixtures::assinaturaFicticia(nfe);
        TNFeXmlWriter writer(nfe);
        NFeFixtures::configurar(writer);
        if (caso.opcoes)
            caso.opcoes(writer);
        ASSERT_TRUE(writer.GerarXml());
        const QByteArray xml = writer.Xml();
        const QString xsd =
            caso.processada ? SchemaOracle::schemaNFeProc() : SchemaOracle::schemaNFe();
        const QStringList errors = XmlSchemaValidator::validate(xml, xsd);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString() << "\n"
                                      << xml.toStdString();
        const QString lint = SchemaOracle::xmllint(xml, xsd);
        EXPECT_TRUE(lint.isEmpty()) << lint.toStdString();
        EXPECT_EQ(writer.ListaDeAlertas().size(), caso.alertas)
            << writer.ListaDeAlertas().join(u'\n').toStdString();
    }
}
