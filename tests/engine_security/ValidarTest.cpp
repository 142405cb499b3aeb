#include "FxDFeException.h"
#include "SecurityTestSupport.h"
#include "TDFeSSL.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace SecurityTestSupport;

namespace {
QString schema(const QString &name) {
    return qEnvironmentVariable("TREVIX_BIN_DIR") + QStringLiteral("/Schemas/NFe/") + name;
}

// xmllint's verdict on the same document and schema, the independent oracle.
bool xmllintAccepts(const QByteArray &xml, const QString &xsd) {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("doc.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(xml);
    file.close();
    int rc = -1;
    PkiFiles::run(QStringLiteral("xmllint"),
                  {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                   xsd, file.fileName()},
                  &rc);
    return rc == 0;
}

struct ValidarTest : ::testing::Test {
    TempCertificateStore store;
    TDFeSSL ssl;
    void SetUp() override { configure(ssl); }
};
} // namespace

// Signed voiding and event messages pass the official schemas (the signature included), as xmllint
// says too; a value outside its pattern fails both with the element named.
TEST_F(ValidarTest, OfficialSchemasAgreeWithXmllint) {
    const QByteArray inut = ssl.Assinar(fixture(QStringLiteral("inutNFe.xml")),
                                        QStringLiteral("inutNFe"), QStringLiteral("infInut"));
    const QByteArray evento = ssl.Assinar(fixture(QStringLiteral("evento.xml")),
                                          QStringLiteral("evento"), QStringLiteral("infEvento"));
    const QByteArray lote = "<envEvento xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                            "versao=\"1.00\"><idLote>1</idLote>" +
                            evento + "</envEvento>";
    const struct {
        QByteArray xml;
        QString xsd;
        bool valido;
        const char *trecho;
    } casos[] = {
        {inut, schema(QStringLiteral("inutNFe_v4.00.xsd")), true, ""},
        {lote, schema(QStringLiteral("envCCe_v1.00.xsd")), true, ""},
        {QByteArray(inut).replace("<cUF>35</cUF>", "<cUF>99</cUF>"),
         schema(QStringLiteral("inutNFe_v4.00.xsd")), false, "cUF"},
        // The published signature schema admits only the inclusive canonical form.
        {QByteArray(inut).replace("REC-xml-c14n-20010315\"></Transform>",
                                  "REC-xml-c14n-20010315#x\"></Transform>"),
         schema(QStringLiteral("inutNFe_v4.00.xsd")), false, "Algorithm"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.trecho);
        QString erro;
        EXPECT_EQ(ssl.Validar(c.xml, c.xsd, erro), c.valido) << erro.toStdString();
        EXPECT_EQ(xmllintAccepts(c.xml, c.xsd), c.valido);
        EXPECT_TRUE(erro.contains(QLatin1String(c.trecho))) << erro.toStdString();
        EXPECT_EQ(erro.isEmpty(), c.valido);
    }
}

// A document that is not even well-formed is a failed validation with the parser's text, not a
// crash.
TEST_F(ValidarTest, MalformedDocumentFails) {
    QString erro;
    EXPECT_FALSE(
        ssl.Validar("<inutNFe><infInut>", schema(QStringLiteral("inutNFe_v4.00.xsd")), erro));
    EXPECT_TRUE(
        erro.startsWith(QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"")));
}

// A missing, unnamed or broken schema is a configuration fault and raises its own text.
TEST_F(ValidarTest, SchemaFaultsRaise) {
    QTemporaryDir dir;
    const QString quebrado = dir.filePath(QStringLiteral("quebrado.xsd"));
    QFile file(quebrado);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element/></xs:schema>");
    file.close();
    const struct {
        QString arquivo;
        QString inicio;
    } casos[] = {
        {QString(), QStringLiteral("Arquivo de Schema não especificado")},
        {QStringLiteral("/nao/existe.xsd"),
         QStringLiteral("Arquivo \r\n/nao/existe.xsd\r\nNão encontrado")},
        {quebrado, QStringLiteral("Erro: Schema inválido")},
    };
    for (const auto &c : casos) {
        QString erro;
        try {
            ssl.Validar("<a/>", c.arquivo, erro);
            ADD_FAILURE() << "validated";
        } catch (const EFxDFeException &e) {
            EXPECT_TRUE(e.Message().startsWith(c.inicio)) << e.Message().toStdString();
        }
    }
}
