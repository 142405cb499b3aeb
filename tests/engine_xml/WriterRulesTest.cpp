#include "NFeFixtures.h"

#include <gtest/gtest.h>

namespace {
struct Gerado {
    QByteArray xml;
    QStringList alertas;
};

Gerado gerar(TNFe &nfe, const std::function<void(TNFeXmlWriter &)> &opcoes = {}) {
    TNFeXmlWriter w(nfe);
    NFeFixtures::configurar(w);
    if (opcoes)
        opcoes(w);
    w.GerarXml();
    return {w.Xml(), w.ListaDeAlertas()};
}

// The element at a path of names below NFe/infNFe ("dest/xNome"); null when absent.
TFxXmlNode no(TFxXmlDocument &doc, const QString &caminho) {
    TFxXmlNode n = doc.Root();
    if (n.Name() == QLatin1String("nfeProc"))
        n = n.Child(QStringLiteral("NFe"));
    n = n.Child(QStringLiteral("infNFe"));
    for (const QString &parte : caminho.split(u'/'))
        n = n.Child(parte);
    return n;
}

QString valor(const QByteArray &xml, const QString &caminho) {
    TFxXmlDocument doc;
    doc.LoadFromXml(xml);
    const TFxXmlNode n = no(doc, caminho);
    return n.isNull() ? QStringLiteral("<absent>") : n.Content();
}
} // namespace

// In homologation the recipient's name is the fixed text, in the model and in the XML.
TEST(WriterRules, HomologationRecipientName) {
    TNFe nfe;
    NFeFixtures::documentoBase(nfe);
    nfe.Ide.tpAmb = taHomologacao;
    const Gerado g = gerar(nfe);
    const QString texto =
        QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
    EXPECT_EQ(valor(g.xml, "dest/xNome"), texto);
    EXPECT_EQ(nfe.Dest.xNome, texto);
    EXPECT_EQ(valor(g.xml, "ide/tpAmb"), "2");
}

// A recipient abroad gets idEstrangeiro and the foreign address markers.
TEST(WriterRules, ForeignRecipient) {
    TNFe nfe;
    NFeFixtures::documentoBase(nfe);
    nfe.Dest.CNPJCPF.clear();
    nfe.Dest.EnderDest.cPais = 1063;
    nfe.Dest.EnderDest.xPais = QStringLiteral("ARGENTINA");
    const Gerado g = gerar(nfe);
    EXPECT_EQ(valor(g.xml, "dest/idEstrangeiro"), "");
    EXPECT_EQ(valor(g.xml, "dest/CNPJ"), "<absent>");
    EXPECT_EQ(valor(g.xml, "dest/enderDest/cMun"), "9999999");
    EXPECT_EQ(valor(g.xml, "dest/enderDest/xMun"), "EXTERIOR");
    EXPECT_EQ(valor(g.xml, "dest/enderDest/UF"), "EX");
    EXPECT_EQ(valor(g.xml, "dest/enderDest/cPais"), "1063");
    // The model keeps the address the caller gave.
    EXPECT_EQ(nfe.Dest.EnderDest.xMun, "CAMPINAS");
}

// Since December 2018 a blank GTIN is written "SEM GTIN"; a wrong one is reported; dates before
// keep it empty.
TEST(WriterRules, GtinRule) {
    struct Case {
        TDateTime emissao;
        QString gtin;
        const char *escrito;
        bool alerta;
    };
    const Case cases[] = {
        {NFeFixtures::dataHora(2018, 12, 2, 8), QString(), "SEM GTIN", false},
        {NFeFixtures::dataHora(2018, 12, 1, 23), QString(), "", false},
        {NFeFixtures::dataHora(2025, 3, 10), QStringLiteral("7891000315507"), "7891000315507",
         false},
        {NFeFixtures::dataHora(2025, 3, 10), QStringLiteral("7891000315508"), "7891000315508",
         true},
        {NFeFixtures::dataHora(2025, 3, 10), QStringLiteral("SEM GTIN"), "SEM GTIN", false},
    };
    for (const Case &c : cases) {
        TNFe nfe;
        NFeFixtures::documentoBase(nfe);
        nfe.Ide.dEmi = c.emissao;
        nfe.Ide.dSaiEnt = 0;
        nfe.Det[0].Prod.cEAN = c.gtin;
        nfe.Det[0].Prod.cEANTrib = c.gtin;
        const Gerado g = gerar(nfe);
        EXPECT_EQ(valor(g.xml, "det/prod/cEAN").toStdString(), c.escrito);
        EXPECT_EQ(valor(g.xml, "det/prod/cEANTrib").toStdString(), c.escrito);
        EXPECT_EQ(nfe.Det[0].Prod.cEAN.toStdString(), c.escrito);
        EXPECT_EQ(g.alertas.filter(QStringLiteral("GTIN com dígito")).size(), c.alerta ? 2 : 0)
            << g.alertas.join('|').toStdString();
    }
}

// Text fields pass the filter: accents, double blanks and line breaks of infCpl.
TEST(WriterRules, TextFieldsAreFiltered) {
    TNFe nfe;
    NFeFixtures::documentoBase(nfe);
    nfe.Ide.natOp = QStringLiteral("VENDA  DE MERCADORIA ADQUIRIDA DE TERCEIROS  AÇÃO");
    nfe.InfAdic.infCpl = QStringLiteral("Primeira linha\r\nSegunda linha");
    const Gerado g = gerar(nfe);
    EXPECT_EQ(valor(g.xml, "ide/natOp"), "VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS ACAO");
    EXPECT_EQ(valor(g.xml, "infAdic/infCpl"), "Primeira linha|Segunda linha");
}

// The IPI rules: a taxed situation without enquadramento gets 999 (in the model too); an empty
// group is left out; non-taxed situations follow their option.
TEST(WriterRules, IpiGroupRules) {
    TNFe nfe;
    NFeFixtures::documentoBase(nfe);
    TIPI &ipi = nfe.Det[0].Imposto.IPI;
    ipi.CST = ipi50;
    ipi.vBC = 3;
    Gerado g = gerar(nfe);
    EXPECT_EQ(valor(g.xml, "det/imposto/IPI/cEnq"), "999");
    EXPECT_EQ(valor(g.xml, "det/imposto/IPI/IPITrib/pIPI"), "0.0000");
    EXPECT_EQ(ipi.cEnq, "999");

    ipi = TIPI();
    g = gerar(nfe);
    EXPECT_EQ(valor(g.xml, "det/imposto/IPI"), "<absent>");

    ipi.CST = ipi52;
    ipi.cEnq = QStringLiteral("301");
    g = gerar(nfe);
    EXPECT_EQ(valor(g.xml, "det/imposto/IPI/IPINT/CST"), "52");
    g = gerar(nfe, [](TNFeXmlWriter &w) { w.Opcoes().GerarTagIPIparaNaoTributado = false; });
    EXPECT_EQ(valor(g.xml, "det/imposto/IPI"), "<absent>");

    // Rate and unit forms together: the unit form wins and the conflict is reported.
    ipi = TIPI();
    ipi.CST = ipi99;
    ipi.cEnq = QStringLiteral("999");
    ipi.vBC = 3;
    ipi.pIPI = 10;
    ipi.qUnid = 2;
    ipi.vUnid = 0.5;
    g = gerar(nfe);
    EXPECT_EQ(valor(g.xml, "det/imposto/IPI/IPITrib/qUnid"), "2.0000");
    EXPECT_EQ(valor(g.xml, "det/imposto/IPI/IPITrib/vBC"), "<absent>");
    EXPECT_EQ(g.alertas.filter(QStringLiteral("não podem ser informadas em conjunto")).size(), 1);
}

// The recipient's IE: left out when exempt, ISENTO kept, any other text reduced to digits.
TEST(WriterRules, RecipientStateRegistration) {
    struct Case {
        TindIEDest ind;
        QString ie;
        const char *escrito;
    };
    const Case cases[] = {
        {inContribuinte, QStringLiteral("244.123.456.119"), "244123456119"},
        {inIsento, QStringLiteral("244123456119"), "<absent>"},
        {inNaoContribuinte, QStringLiteral("isento"), "ISENTO"},
        {inNaoContribuinte, QString(), "<absent>"},
    };
    for (const Case &c : cases) {
        TNFe nfe;
        NFeFixtures::documentoBase(nfe);
        nfe.Dest.indIEDest = c.ind;
        nfe.Dest.IE = c.ie;
        EXPECT_EQ(valor(gerar(nfe).xml, "dest/IE").toStdString(), c.escrito);
    }
}

// Groups written only when they carry something: II, ICMSUFDest, cobr, IBSCBS and its total.
TEST(WriterRules, ConditionalGroups) {
    TNFe nfe;
    NFeFixtures::documentoBase(nfe);
    TDetCollectionItem &det = nfe.Det[0];
    det.Imposto.ICMSUFDest.vBCUFDest = 3; // carried, but no partition percentage
    det.Imposto.IBSCBS.CST = cst000;      // set, but no classification
    Gerado g = gerar(nfe);
    EXPECT_EQ(valor(g.xml, "det/imposto/II"), "<absent>");
    EXPECT_EQ(valor(g.xml, "det/imposto/ICMSUFDest"), "<absent>");
    EXPECT_EQ(valor(g.xml, "det/imposto/IBSCBS"), "<absent>");
    EXPECT_EQ(valor(g.xml, "total/IBSCBSTot"), "<absent>");
    EXPECT_EQ(valor(g.xml, "cobr"), "<absent>");

    det.Prod.CFOP = QStringLiteral("3.102");
    det.Imposto.IBSCBS.cClassTrib = QStringLiteral("000001");
    nfe.Cobr.Dup.New().nDup = QStringLiteral("001");
    g = gerar(nfe);
    EXPECT_EQ(valor(g.xml, "det/prod/CFOP"), "3102");
    EXPECT_EQ(valor(g.xml, "det/imposto/II/vII"), "0.00");
    EXPECT_EQ(valor(g.xml, "det/imposto/IBSCBS/gIBSCBS/vBC"), "0.00");
    EXPECT_EQ(valor(g.xml, "total/IBSCBSTot/vBCIBSCBS"), "0.00");
    EXPECT_EQ(valor(g.xml, "cobr/fat"), "<absent>");
    EXPECT_EQ(valor(g.xml, "cobr/dup/nDup"), "001");

    // A credit note that is not a return carries no ICMS/IPI/II.
    nfe.Ide.finNFe = fnCredito;
    nfe.Ide.tpNFCredito = tncMultaJuros;
    g = gerar(nfe);
    EXPECT_EQ(valor(g.xml, "det/imposto/ICMS"), "<absent>");
    nfe.Ide.tpNFCredito = tncRetorno;
    g = gerar(nfe);
    EXPECT_EQ(valor(g.xml, "det/imposto/ICMS/ICMS00/CST"), "00");
}

// The forcing options of ICMS60: vICMSSubstituto and the effective block become mandatory.
TEST(WriterRules, Icms60Forcing) {
    struct Case {
        TForcarGeracaoTag f938, f906;
        TFxTipoAmbiente amb;
        TpcnConsumidorFinal final;
        const char *substituto;
        const char *efetivo;
    };
    const Case cases[] = {
        {fgtNunca, fgtNunca, taProducao, cfConsumidorFinal, "<absent>", "<absent>"},
        {fgtSempre, fgtSempre, taProducao, cfConsumidorFinal, "0.00", "0.00"},
        {fgtSomenteHomologacao, fgtSomenteHomologacao, taProducao, cfConsumidorFinal, "<absent>",
         "<absent>"},
        {fgtSomenteProducao, fgtSomenteProducao, taProducao, cfNao, "0.00", "<absent>"},
        {fgtSomenteHomologacao, fgtSempre, taHomologacao, cfConsumidorFinal, "0.00", "0.00"},
    };
    for (const Case &c : cases) {
        TNFe nfe;
        NFeFixtures::documentoBase(nfe);
        nfe.Ide.tpAmb = c.amb;
        nfe.Ide.indFinal = c.final;
        TICMS &i = nfe.Det[0].Imposto.ICMS;
        i = TICMS();
        i.CST = cst60;
        const Gerado g = gerar(nfe, [&](TNFeXmlWriter &w) {
            w.Opcoes().ForcarGerarTagRejeicao938 = c.f938;
            w.Opcoes().ForcarGerarTagRejeicao906 = c.f906;
        });
        EXPECT_EQ(valor(g.xml, "det/imposto/ICMS/ICMS60/vICMSSubstituto").toStdString(),
                  c.substituto);
        EXPECT_EQ(valor(g.xml, "det/imposto/ICMS/ICMS60/vICMSEfet").toStdString(), c.efetivo);
    }
}

// ICMS51 demands its determination fields only in RJ, SP and PR; a "none" modBC is left out.
TEST(WriterRules, Icms51DependsOnTheState) {
    for (int cUF : {35, 31}) {
        TNFe nfe;
        NFeFixtures::documentoBase(nfe);
        nfe.Ide.cUF = cUF;
        TICMS &i = nfe.Det[0].Imposto.ICMS;
        i = TICMS();
        i.CST = cst51;
        i.modBC = dbiNenhum;
        const Gerado g = gerar(nfe);
        EXPECT_EQ(valor(g.xml, "det/imposto/ICMS/ICMS51/modBC"), "<absent>");
        EXPECT_EQ(valor(g.xml, "det/imposto/ICMS/ICMS51/vBC"), cUF == 35 ? "0.00" : "<absent>");
    }
}

// The Signature element follows its option; the reference always points at the current key.
TEST(WriterRules, SignatureOption) {
    struct Case {
        TFxTagAssinatura quando;
        bool assinada;
        bool escrita;
    };
    const Case cases[] = {
        {taSomenteSeAssinada, false, false},
        {taSomenteSeAssinada, true, true},
        {taSempre, false, true},
        {taNunca, true, false},
        {taSomenteParaNaoAssinada, false, true},
        {taSomenteParaNaoAssinada, true, false},
    };
    for (const Case &c : cases) {
        TNFe nfe;
        NFeFixtures::documentoBase(nfe);
        if (c.assinada)
            NFeFixtures::assinaturaFicticia(nfe);
        const Gerado g =
            gerar(nfe, [&](TNFeXmlWriter &w) { w.Opcoes().GerarTagAssinatura = c.quando; });
        EXPECT_EQ(g.xml.contains("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">"),
                  c.escrita);
        if (c.escrita) {
            EXPECT_TRUE(g.xml.contains("URI=\"#" + nfe.infNFe.ID.toUtf8() + "\""));
        }
    }
}

// Limits of repeated groups are reported, and the document is still written.
TEST(WriterRules, OccurrenceLimitsAreReported) {
    TNFe nfe;
    NFeFixtures::documentoBase(nfe);
    for (int i = 0; i < 11; ++i)
        nfe.autXML.New().CNPJCPF = QStringLiteral("11222333000181");
    for (int i = 0; i < 6; ++i)
        nfe.Transp.Reboque.New().placa = QStringLiteral("ABC1234");
    const Gerado g = gerar(nfe);
    EXPECT_EQ(g.alertas.filter(QStringLiteral("Máximo 10")).size(), 1)
        << g.alertas.join('|').toStdString();
    EXPECT_EQ(g.alertas.filter(QStringLiteral("Máximo 5")).size(), 1);
    EXPECT_EQ(g.xml.count("<autXML>"), 11);
}

// A mandatory field left empty gives an empty element and an alert, never a missing element.
TEST(WriterRules, MissingMandatoryValuesAreAlertedNotDropped) {
    TNFe nfe;
    NFeFixtures::documentoBase(nfe);
    nfe.Ide.natOp.clear();
    nfe.Emit.xNome = QStringLiteral("   ");
    nfe.Ide.cUF = 99;
    const Gerado g = gerar(nfe);
    EXPECT_TRUE(g.xml.contains("<natOp></natOp>"));
    EXPECT_TRUE(g.xml.contains("<xNome></xNome>"));
    EXPECT_EQ(g.alertas.filter(QStringLiteral("ID:B04/natOp(")).size(), 1);
    EXPECT_EQ(g.alertas.filter(QStringLiteral("ID:C03/xNome(")).size(), 1);
    EXPECT_EQ(g.alertas.filter(QStringLiteral("ID:B02/cUF(Código IBGE da UF) - Conteúdo inválido."))
                  .size(),
              1);
}
