#include "EFxXmlException.h"
#include "FxDFeException.h"
#include "NFeFixtures.h"
#include "SchemaOracle.h"
#include "TNFeXmlReader.h"
#include "XmlConteudo.h"
#include "XmlSchemaValidator.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
QByteArray documentoBaseXml() {
    TNFe nfe;
    NFeFixtures::documentoBase(nfe);
    TNFeXmlWriter w(nfe);
    NFeFixtures::configurar(w);
    w.GerarXml();
    return w.Xml();
}

// Reads the base document after replacing one piece of its text.
TNFe lerCom(const QByteArray &de, const QByteArray &para) {
    QByteArray xml = documentoBaseXml();
    EXPECT_TRUE(xml.contains(de)) << de.toStdString();
    xml.replace(de, para);
    TNFe nfe;
    TNFeXmlReader reader(&nfe);
    reader.Arquivo = xml;
    reader.LerXml();
    return nfe;
}

QString lerErro(TNFe *destino, const QByteArray &xml) {
    TNFeXmlReader reader(destino);
    reader.Arquivo = xml;
    try {
        reader.LerXml();
    } catch (const Exception &e) {
        return e.Message();
    }
    return {};
}
} // namespace

// Text becomes values by the reader's rules: both decimal separators, date forms with the offset
// discarded, digits-only integers, and empty text as the empty value.
TEST(Reader, ConversionTable) {
    struct Decimal {
        const char *texto;
        double valor;
    };
    const Decimal decimais[] = {{"1.234,56", 1234.56},
                                {"12,5", 12.5},
                                {"12.5", 12.5},
                                {"1,234,567.8", 1234567.8},
                                {"", 0},
                                {"abc", 0},
                                {" 3.00 ", 3},
                                {"-0.5", -0.5}};
    for (const Decimal &d : decimais)
        EXPECT_DOUBLE_EQ(XmlConteudo::ConverterDecimal(QString::fromLatin1(d.texto)), d.valor)
            << d.texto;

    struct Inteiro {
        const char *texto;
        qint64 valor;
    };
    const Inteiro inteiros[] = {
        {"00000042", 42}, {"12.345", 12345}, {"", 0}, {"x", 0}, {"3550308", 3550308}};
    for (const Inteiro &i : inteiros)
        EXPECT_EQ(XmlConteudo::ConverterInteiro(QString::fromLatin1(i.texto)), i.valor) << i.texto;

    struct Data {
        const char *texto;
        QDateTime valor; // invalid: not set (0)
    };
    const QDateTime alvo(QDate(2024, 3, 5), QTime(10, 30, 0));
    const Data datas[] = {
        {"2024-03-05T10:30:00-03:00", alvo},
        {"2024-03-05T10:30:00-02:00", alvo}, // the offset is discarded, not applied
        {"2024-03-05T10:30:00+05:00", alvo},
        {"2024-03-05T10:30:00.123Z", alvo},
        {"2024-03-05 10:30:00", alvo},
        {"05/03/2024 10:30:00", alvo},
        {"05/03/24 10:30", alvo},
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0))},
        {"2025-03", QDateTime(QDate(2025, 3, 1), QTime(0, 0))},
        {"05-MAR-2024 10:30:00", alvo},
        {"0000-00-00", QDateTime()},
        {"", QDateTime()},
        {"lixo", QDateTime()},
    };
    for (const Data &d : datas) {
        const TDateTime v = XmlConteudo::ConverterDataHora(QString::fromLatin1(d.texto));
        if (d.valor.isValid())
            EXPECT_EQ(DateTimeUtil::toQDateTime(v), d.valor) << d.texto;
        else
            EXPECT_EQ(v, 0.0) << d.texto;
    }
    EXPECT_DOUBLE_EQ(XmlConteudo::ConverterHora(QStringLiteral("12:00:00")), 0.5);
    EXPECT_THROW(XmlConteudo::ConverterHora(QStringLiteral("ab:cd:00")), EConvertError);
}

// What the reader fills from particular texts of a document.
TEST(Reader, FieldRules) {
    // A code of 00000000 is kept as "keep zero", and regenerating writes 00000000 again.
    TNFe zero = lerCom("<cNF>12345670</cNF>", "<cNF>00000000</cNF>");
    EXPECT_EQ(zero.Ide.cNF, -2);
    TNFeXmlWriter w(zero);
    NFeFixtures::configurar(w);
    w.GerarXml();
    EXPECT_TRUE(w.Xml().contains("<cNF>00000000</cNF>"));
    EXPECT_EQ(zero.infNFe.ID.mid(38, 8), "00000000");

    // dhEmi is the local time as written, whatever its offset.
    TNFe dh = lerCom("<dhEmi>2025-03-10T10:30:00-03:00</dhEmi>",
                     "<dhEmi>2024-03-05T10:30:00-02:00</dhEmi>");
    EXPECT_EQ(DateTimeUtil::toQDateTime(dh.Ide.dEmi), QDateTime(QDate(2024, 3, 5), QTime(10, 30)));

    // An unknown code reads as the enumeration's first member.
    TNFe tp = lerCom("<tpNF>1</tpNF>", "<tpNF>X</tpNF>");
    EXPECT_EQ(tp.Ide.tpNF, tnEntrada);

    // Decimals written with a comma, and with both separators.
    TNFe dec = lerCom("<vProd>3.00</vProd><cEANTrib>", "<vProd>1.234,56</vProd><cEANTrib>");
    EXPECT_EQ(dec.Det[0].Prod.vProd.count(), 12345600);
    TNFe dec2 = lerCom("<qCom>2.0000</qCom>", "<qCom>12,5</qCom>");
    EXPECT_EQ(dec2.Det[0].Prod.qCom.count(), 125000);

    // Two autXML give two items, in document order, CNPJ or CPF.
    TNFe aut = lerCom("</dest>", "</dest><autXML><CNPJ>98765432000198</CNPJ></autXML>"
                                 "<autXML><CPF>12345678909</CPF></autXML>");
    ASSERT_EQ(aut.autXML.Count(), 2);
    EXPECT_EQ(aut.autXML[0].CNPJCPF, "98765432000198");
    EXPECT_EQ(aut.autXML[1].CNPJCPF, "12345678909");

    // Elements the reader does not know are ignored.
    TNFe extra = lerCom("<natOp>", "<desconhecido>1</desconhecido><natOp>");
    EXPECT_EQ(extra.Ide.natOp, "VENDA DE MERCADORIA");
}

// The partition and ST-repass groups come back as their own members; an ordinary group stays
// ordinary.
TEST(Reader, IcmsGroupsSelectTheirMembers) {
    struct Case {
        const char *grupo;
        const char *cst;
        TCSTIcms esperado;
    };
    const Case cases[] = {
        {"ICMSPart", "90", cstPart90}, {"ICMSPart", "10", cstPart10}, {"ICMS90", "90", cst90},
        {"ICMSST", "41", cstRep41},    {"ICMSST", "60", cstRep60},    {"ICMS60", "60", cst60},
    };
    for (const Case &c : cases) {
        const QByteArray grupo = QByteArray("<ICMS><") + c.grupo + "><orig>0</orig><CST>" + c.cst +
                                 "</CST></" + c.grupo + "></ICMS>";
        TNFe nfe = lerCom("<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>3.00</vBC>"
                          "<pICMS>18.0000</pICMS><vICMS>0.54</vICMS></ICMS00></ICMS>",
                          grupo);
        EXPECT_EQ(nfe.Det[0].Imposto.ICMS.CST, c.esperado) << c.grupo << c.cst;
    }
}

// Each way of failing has its own text, and the model keeps what was read before the failure.
TEST(Reader, ErrorTexts) {
    TNFe nfe;
    EXPECT_EQ(lerErro(nullptr, documentoBaseXml()),
              "Destino não informado, informe a classe [TNFe] de destino.");
    EXPECT_EQ(lerErro(&nfe, "   "), "Arquivo xml da Nfe não carregado.");
    EXPECT_EQ(lerErro(&nfe, "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><outro/></NFe>"),
              "Arquivo xml incorreto.");
    EXPECT_EQ(lerErro(&nfe, "<NFe><infNFe versao=\"4.00\"/></NFe>"),
              "Não encontrei o atributo: Id");
    EXPECT_EQ(lerErro(&nfe, "<NFe><infNFe Id=\"NFe1\"/></NFe>"),
              "Não encontrei o atributo: versao");
    EXPECT_EQ(nfe.infNFe.ID, "NFe1");
    EXPECT_FALSE(lerErro(&nfe, "<NFe><infNFe Id=").isEmpty());

    TNFe other;
    TNFeXmlReader reader(&other);
    reader.Arquivo = "<NFe><infNFe";
    EXPECT_THROW(reader.LerXml(), EFxXmlException);
}

// No NF-e carries a DTD: any "<!DOCTYPE>" is refused before a declaration in it is read, so no
// outside entity is fetched and no entity is expanded (a few hundred bytes of nested entities
// would otherwise take gigabytes).
TEST(Reader, AnyDtdIsRefused) {
    QTemporaryDir dir;
    const QString secret = dir.filePath(QStringLiteral("segredo.txt"));
    QFile f(secret);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("CONTEUDO-SECRETO");
    f.close();
    QByteArray risos = "<!ENTITY r0 \"ha\">";
    for (int i = 1; i < 12; ++i)
        risos += QByteArray("<!ENTITY r") + QByteArray::number(i) + " \"" +
                 QByteArray("&r").append(QByteArray::number(i - 1)).append(';').repeated(10) +
                 "\">";
    const QByteArray corpo = "<NFe><infNFe Id=\"NFe1\" versao=\"4.00\"><ide><natOp>";
    const QByteArray fim = "</natOp></ide></infNFe></NFe>";
    const struct {
        const char *nome;
        QByteArray xml;
    } casos[] = {
        {"entidade externa", "<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY x SYSTEM \"file://" +
                                 secret.toUtf8() + "\">]>" + corpo + "&x;" + fim},
        {"DTD externa",
         "<?xml version=\"1.0\"?><!DOCTYPE NFe SYSTEM \"http://127.0.0.1:9/nfe.dtd\">" + corpo +
             fim},
        {"entidades aninhadas", "<!DOCTYPE NFe [" + risos + "]>" + corpo + "&r11;" + fim},
        {"DTD interna sem entidade", "<!DOCTYPE NFe [<!ELEMENT NFe ANY>]>" + corpo + fim},
        {"DOCTYPE sem declaração", "<!DOCTYPE NFe>" + corpo + fim},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe nfe;
        EXPECT_EQ(lerErro(&nfe, c.xml), "o documento traz uma DTD (<!DOCTYPE>), que não é aceita");
        EXPECT_TRUE(nfe.Ide.natOp.isEmpty());
        TFxXmlDocument doc;
        EXPECT_THROW(doc.LoadFromXml(c.xml), EFxXmlException);
        // The validator reads the text as it checks it, with the same refusal.
        EXPECT_EQ(
            XmlSchemaValidator::validate(c.xml, SchemaOracle::schemaNFe()),
            QStringList{QStringLiteral("o documento traz uma DTD (<!DOCTYPE>), que não é aceita")});
    }
}

// A text above the reader's size cap is refused before it is parsed, from memory or a file.
TEST(Reader, TextAboveTheSizeCapIsRefused) {
    const QByteArray xml = documentoBaseXml();
    TNFe nfe;
    TNFeXmlReader reader(&nfe);
    reader.TamanhoMaximo = xml.size() - 1;
    reader.Arquivo = xml;
    try {
        reader.LerXml();
        ADD_FAILURE() << "read";
    } catch (const EFxDFeException &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Arquivo XML maior que o tamanho máximo permitido (%1 bytes)")
                      .arg(xml.size() - 1));
    }
    EXPECT_TRUE(nfe.Emit.xNome.isEmpty());
    QBuffer buffer;
    buffer.setData(xml);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_THROW(reader.CarregarArquivo(buffer), EFxDFeException);
    reader.TamanhoMaximo = xml.size();
    buffer.seek(0);
    reader.CarregarArquivo(buffer);
    EXPECT_TRUE(reader.LerXml());
    EXPECT_EQ(nfe.Emit.xNome, "EMPRESA DEMO LTDA");
}

// Files and streams load the text the reader works on.
TEST(Reader, LoadsFromFileAndStream) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nota.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(documentoBaseXml());
    f.close();
    TNFe nfe;
    TNFeXmlReader reader(&nfe);
    reader.CarregarArquivo(path);
    EXPECT_TRUE(reader.LerXml());
    EXPECT_EQ(nfe.Emit.xNome, "EMPRESA DEMO LTDA");
    EXPECT_THROW(reader.CarregarArquivo(dir.filePath(QStringLiteral("nao-existe.xml"))),
                 EFxDFeException);
}
