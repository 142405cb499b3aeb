#include "FacadeFixtures.h"
#include "MontagemFixture.h"
#include "TConfiguracoesNFe.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"
#include "TNotasFiscais.h"

#include <QFile>
#include <QLocale>

namespace {
QList<int> notasDemo(const TestDatabase &db, const QString &condicao) {
    const QString lista = db.scalar(
        QStringLiteral("select string_agg(nfcod::text, ',' order by nfcod) from nf join nfe on "
                       "nfenfcod = nfcod where nfempparcod = 1 and nftipoemissao = 'P' and ") +
        condicao);
    QList<int> notas;
    for (const QString &n : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        notas << n.toInt();
    return notas;
}
} // namespace

using MontagemDemo = MontagemFixture;

// Catches a demo invoice whose document the schema or an independent signature checker refuses,
// or that is not stored in its nfe row with its key.
TEST_F(MontagemDemo, EveryInvoiceWithItemsBuildsSignsValidatesAndIsStored) {
    // 1030's last item has no CFOP (its own test below).
    const QList<int> notas = notasDemo(
        db, QStringLiteral("exists (select 1 from nfi where nfinfcod = nfcod) and nfcod <> 1030"));
    ASSERT_GE(notas.size(), 30);
    const QString schema =
        engine.Configuracoes.Arquivos.PathSchemas() + QStringLiteral("/nfe_v4.00.xsd");
    for (int nfcod : notas) {
        SCOPED_TRACE(nfcod);
        TNFe &nfe = montar(nfcod);
        const QString xml = xmlGuardado(nfcod);
        ASSERT_FALSE(xml.isEmpty());
        EXPECT_EQ(xml.toUtf8(), engine.NotasFiscais.Items(0).XMLOriginal());
        EXPECT_EQ(db.scalar(QStringLiteral("select nfechave || '|' || nfe_xml_id from nfe where "
                                           "nfenfcod = %1")
                                .arg(nfcod)),
                  nfe.infNFe.ID + QLatin1Char('|') + nfe.infNFe.ID);
        EXPECT_EQ(nfe.Ide.cNF, nfcod);

        const QString arquivo = pasta.filePath(QStringLiteral("%1.xml").arg(nfcod));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml.toUtf8());
        f.close();
        const auto assinatura = FacadeFixtures::xmlsecVerify(arquivo);
        EXPECT_EQ(assinatura.codigo, 0) << qPrintable(assinatura.saida);
        const auto esquema = FacadeFixtures::xmllintSchema(arquivo, schema);
        EXPECT_EQ(esquema.codigo, 0) << qPrintable(esquema.saida);
    }
    EXPECT_TRUE(mensagens.isEmpty()) << qPrintable(mensagens.join(QLatin1Char('\n')));
}

// Catches a second run that reads the ERP again instead of the stored document, and a reset that
// throws away the XML of an authorised, denied, cancelled or voided invoice.
TEST_F(MontagemDemo, StoredXmlIsReloadedUntilTheReset) {
    const int nfcod = 1021;
    montar(nfcod);
    const QString guardado = xmlGuardado(nfcod);
    const QString chave = engine.NotasFiscais.Items(0).NFe.infNFe.ID;

    db.exec(QStringLiteral("update nf set nfobs = 'ALTERADA DEPOIS' where nfcod = 1021; "
                           "update nfi set nfiqtde = 99 where nfinfcod = 1021"));
    TNFe &recarregada = montar(nfcod);
    EXPECT_EQ(recarregada.infNFe.ID, chave);
    EXPECT_FALSE(recarregada.InfAdic.infCpl.contains(QStringLiteral("ALTERADA")));
    EXPECT_EQ(xmlGuardado(nfcod), guardado);

    // Blanks only count as no XML.
    db.exec(QStringLiteral("update nfe set nfe_texto_xml = '   ' where nfenfcod = 1022"));
    TNFe &construida = montar(1022);
    EXPECT_FALSE(construida.infNFe.ID.isEmpty());
    EXPECT_TRUE(xmlGuardado(1022).startsWith(QStringLiteral("<?xml")));

    // Every situation gets an XML, then the reset runs on all of them; a situation of blanks
    // (1029) is "not sent" too.
    db.exec(QStringLiteral("update nfe set nfe_texto_xml = '<NFe/>' where nfenfcod in "
                           "(1001, 1011, 1013, 1016, 1018, 1027, 1028, 1029)"));
    for (int n : {1001, 1011, 1013, 1016, 1018, 1021, 1027, 1028, 1029})
        montagem->ResetarXML(n);
    EXPECT_EQ(db.scalar(QStringLiteral(
                  "select string_agg(nfenfcod::text, ',' order by nfenfcod) from nfe where "
                  "nfenfcod in (1001, 1011, 1013, 1016, 1018, 1021, 1027, 1028, 1029) and "
                  "nfe_texto_xml is not null")),
              QStringLiteral("1001,1011,1013,1016"));

    db.exec(QStringLiteral("update nf set nfobs = 'ALTERADA DEPOIS' where nfcod = 1021"));
    TNFe &nova = montar(nfcod);
    EXPECT_TRUE(nova.InfAdic.infCpl.contains(QStringLiteral("ALTERADA DEPOIS")));
    EXPECT_EQ(nova.Det[0].Prod.qCom, 99.0);
}

// Catches a missing CFOP that still generates, signs or stores a document, or that leaves no line
// in the message log.
TEST_F(MontagemDemo, MissingCfopLogsAndStoresNothing) {
    montagem->CarregarNFe(1030);
    EXPECT_EQ(mensagens, QStringList{QStringLiteral(
                             "--> 4530: Produto sem CFOP cadastrado para a operação.")});
    EXPECT_TRUE(xmlGuardado(1030).isEmpty());
    ASSERT_EQ(engine.NotasFiscais.Count(), 1);
    EXPECT_TRUE(engine.NotasFiscais.Items(0).XMLOriginal().isEmpty());
    EXPECT_EQ(engine.NotasFiscais.Items(0).NFe.Transp.Vol.Count(), 0);

    // An invoice without items stops at the same place, with totals 0.
    db.exec(QStringLiteral("delete from nfi where nfinfcod = 1038; insert into nfe (nfenfcod) "
                           "values (1038)"));
    mensagens.clear();
    TNFe &vazia = montar(1038);
    EXPECT_EQ(vazia.Det.Count(), 0);
    EXPECT_EQ(double(vazia.Total.ICMSTot.vProd), 0.0);
    EXPECT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(xmlGuardado(1038).isEmpty());
}

// Catches a receipt-stub summary that never reaches the linked DANFE component, or that is made of
// the wrong invoice's recipient, number, series, load or value.
TEST_F(MontagemDemo, ReceiptStubSummaryReachesTheLinkedDanfe) {
    TFxNFeDANFeRL danfe;
    engine.setDANFE(&danfe);
    const TNFe &nfe = montar(1021);
    EXPECT_TRUE(danfe.ExibeResumoCanhoto);
    // The recipient's name as the ERP holds it: homologation replaces it only in the document.
    const QString esperado =
        db.scalar(QStringLiteral("select substr(pardes, 1, 60) from nf join par on nfparcod = "
                                 "parcod where nfcod = 1021")) +
        QStringLiteral("-NFe: %1-Série: %2-Carregamento: %3-Valor: %4")
            .arg(nfe.Ide.nNF)
            .arg(nfe.Ide.serie)
            .arg(db.scalar(
                QStringLiteral("select coalesce(nfcarcod::text, '') from nf where nfcod = 1021")))
            .arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                     .toString(double(nfe.Total.ICMSTot.vNF), 'f', 2));
    EXPECT_EQ(danfe.TextoResumoCanhoto.toStdString(), esperado.toStdString());
    engine.setDANFE(nullptr);
}
