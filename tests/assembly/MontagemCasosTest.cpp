/*
 * Builds invoices from database rows through montar and compares the resulting TNFe with expected
 * values. Most tests pass executar a list of cases; for each one it copies invoice 1038, runs the
 * case's SQL, builds the copy and calls the case's check. References and the start of
 * PartiesAndHeader build existing invoices by their code instead. Only the invoice's own rows are
 * copied, so a case that updates conf, est, par or emp changes them for the later cases of that
 * test too, and the order of cases matters.
 */
#include "MontagemFixture.h"
#include "TConfiguracoesNFe.h"

#include <functional>

namespace {
// An empty sql means the copy is built unchanged. The SQL may hold several statements separated by
// semicolons, and nome only labels failures.
struct Caso {
    const char *nome;
    // Run on the copy; %1 is its nfcod (and number).
    QString sql;
    std::function<void(const TNFe &)> verificar;
};
} // namespace

class MontagemCasos : public MontagemFixture {
protected:
    // Each case runs on its own copy of invoice 1038 (one item of product 103, CFOP 5102, a final
    // consumer in São Paulo, paid in cash on the emission date).
    void executar(const std::vector<Caso> &casos) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            // A fresh number for each copy keeps the keys apart, even when a test calls executar
            // twice.
            const int nfcod = proxima++;
            copiarNota(nfcod);
            // replace edits in place and c is const, hence the QString copy. QString::arg would
            // not do here: it reads %1001 as place marker %10 followed by 01, while replace turns
            // it into 60001001 for copy 6000.
            if (!c.sql.isEmpty())
                db.exec(QString(c.sql).replace(QStringLiteral("%1"), QString::number(nfcod)));
            // A failed ASSERT inside a check leaves only that lambda, so the remaining cases still
            // run.
            c.verificar(montar(nfcod));
        }
    }
    // googletest creates a new fixture object for each test, so the numbering starts again at 6000
    // in each one.
    int proxima = 6000;
};

// Catches the table price, discount and unit price of an item taken from the wrong columns.
TEST_F(MontagemCasos, PriceAndDiscountRules) {
    // The numbers differ so that each result shows its source: table price 10 x 3 = 30, sold price
    // 9 x 3 = 27, difference 3, stored discount 1.5. The closing semicolon lets a case append
    // further statements.
    const QString item =
        QStringLiteral("update nfi set nfivltabunit = 10, nfivlunit = 9, nfiqtde = 3, nfivl = 27, "
                       "nfivldesc = 1.5 where nfinfcod = %1;");
    // The returned check outlives this call, so it captures the three numbers by value. The
    // invoice has a single item, which is why the totals must equal the item's own values.
    const auto valores = [](double vProd, double vDesc, double vUnCom) {
        return [=](const TNFe &n) {
            const TProd &p = n.Det[0].Prod;
            EXPECT_EQ(double(p.vProd), vProd);
            EXPECT_EQ(double(p.vDesc), vDesc);
            EXPECT_DOUBLE_EQ(p.vUnCom, vUnCom);
            EXPECT_DOUBLE_EQ(p.vUnTrib, vUnCom);
            EXPECT_EQ(double(n.Total.ICMSTot.vProd), vProd);
            EXPECT_EQ(double(n.Total.ICMSTot.vDesc), vDesc);
        };
    };
    // With 'S' the item shows the table price and the discount is the difference, 30 - 27 = 3, not
    // the stored 1.5. With 'N' it shows 27 and no discount. The return also runs with 'N', yet
    // expects the table price and the stored 1.5. The update of conf has no where clause and
    // persists, so these three cases each set the option themselves.
    executar({
        {"discount shown", item + QStringLiteral("update conf set confimprdescnf = 'S';"),
         valores(30, 3, 10)},
        {"discount hidden", item + QStringLiteral("update conf set confimprdescnf = 'N';"),
         valores(27, 0, 9)},
        {"return to supplier",
         item + QStringLiteral("update conf set confimprdescnf = 'N'; update nf set nfopnfcod = 5 "
                               "where nfcod = %1;"),
         valores(30, 1.5, 10)},
        {"quantity 0", QStringLiteral("update nfi set nfiqtde = 0 where nfinfcod = %1"),
         [](const TNFe &n) {
             // A quantity of 0 must give a unit price of exactly 0; infinity or NaN would fail the
             // comparison.
             EXPECT_EQ(n.Det[0].Prod.vUnCom, 0.0);
             EXPECT_EQ(n.Det[0].Prod.vUnTrib, 0.0);
         }},
    });
}

// Catches the unit, order reference, lots, FCP text and import declaration of an item read from
// the wrong place.
TEST_F(MontagemCasos, ProductDetails) {
    executar({
        {"alternative unit", QStringLiteral("update nfi set nfiuvenf = 'P' where nfinfcod = %1"),
         [](const TNFe &n) {
             const TProd &p = n.Det[0].Prod;
             // The commercial and the taxed pair are expected to agree, so both the unit and the
             // quantity are checked twice.
             EXPECT_EQ(p.uCom, QStringLiteral("UN"));
             EXPECT_EQ(p.uTrib, QStringLiteral("UN"));
             EXPECT_EQ(double(p.qCom), 20.0);
             EXPECT_EQ(double(p.qTrib), 20.0);
             EXPECT_EQ(p.cProd, QStringLiteral("103"));
         }},
        {"order reference",
         QStringLiteral("update nf set nfpvcod = 3 where nfcod = %1; update nfi set nfipedcli = 7 "
                        "where nfinfcod = %1"),
         [](const TNFe &n) {
             // The expected text is 77810 and not the 3 written to nfpvcod, so it has to be looked
             // up through that order. The item number is the 7 from nfipedcli.
             EXPECT_EQ(n.Det[0].Prod.xPed, QStringLiteral("77810"));
             EXPECT_EQ(n.Det[0].Prod.nItemPed, QStringLiteral("7"));
         }},
        {"empty order reference",
         QStringLiteral("update nf set nfpvcod = 4 where nfcod = %1; update nfi set nfipedcli = 7 "
                        "where nfinfcod = %1"),
         [](const TNFe &n) {
             EXPECT_TRUE(n.Det[0].Prod.xPed.isEmpty());
             // nfipedcli is 7 here as well, but without an order text the item number must be left
             // out too.
             EXPECT_TRUE(n.Det[0].Prod.nItemPed.isEmpty());
         }},
        {"lots cut at 120",
         QStringLiteral(
             "insert into lote select 100 + g, 103, 'LOTE-MUITO-LONGO-' || g, '2026-10-01', "
             "'2027-10-01' from generate_series(1, 5) g; insert into nfilote select %1, 103, "
             "100 + g, 'V', 1032, 1031, g from generate_series(1, 5) g;"),
         [](const TNFe &n) {
             // Up to "QT:" one lot takes more than 40 characters, so five lots come to over 200
             // and the text must be cut to exactly 120.
             EXPECT_EQ(n.Det[0].infAdProd.size(), 120);
             EXPECT_TRUE(n.Det[0].infAdProd.startsWith(QStringLiteral("PART.LOTE-MUITO-LONGO-")));
             // The manufacture and expiry dates are shortened to month and two-digit year:
             // 2026-10-01 becomes 10/26.
             EXPECT_TRUE(n.Det[0].infAdProd.contains(QStringLiteral(" FAB.10/26 VENC.10/27 QT:")));
         }},
        {"FCP text", QStringLiteral("update nfi set nfifcpvlqicms = 1.5 where nfinfcod = %1"),
         [](const TNFe &n) {
             // The same 1.5 is written in two ways: as 1,5 in the item's text and with two
             // decimals, 1,50, in the invoice's.
             EXPECT_EQ(n.Det[0].infAdProd, QStringLiteral(" ; FCP: R$1,5"));
             EXPECT_TRUE(n.InfAdic.infCpl.startsWith(QStringLiteral("; FCP:  - R$1,50; ")));
         }},
        {"declaration without addition",
         QStringLiteral("update nfi set nfiimpdecimportnum = '2612345678', nfiimpnumadicao = 0, "
                        "nfiimpdecimportdt = '2026-12-08' where nfinfcod = %1"),
         [](const TNFe &n) {
             // The ASSERT ends this check when no declaration was built, before DI[0] is indexed.
             ASSERT_EQ(n.Det[0].Prod.DI.Count(), 1);
             EXPECT_EQ(n.Det[0].Prod.DI[0].nDi, QStringLiteral("2612345678"));
             // Addition number 0 counts as none: the declaration is kept, but with an empty list
             // of additions.
             EXPECT_EQ(n.Det[0].Prod.DI[0].adi.Count(), 0);
         }},
        {"declaration with addition",
         QStringLiteral("update nfi set nfiimpdecimportnum = '2612345678', nfiimpnumadicao = 2 "
                        "where nfinfcod = %1"),
         [](const TNFe &n) {
             ASSERT_EQ(n.Det[0].Prod.DI[0].adi.Count(), 1);
             EXPECT_EQ(n.Det[0].Prod.DI[0].adi[0].nAdicao, 2);
             // The sequence is 1 although the addition is number 2, so the two fields must not be
             // filled from the same value.
             EXPECT_EQ(n.Det[0].Prod.DI[0].adi[0].nSeqAdi, 1);
             EXPECT_EQ(n.Det[0].Prod.DI[0].adi[0].cFabricante, QStringLiteral("1"));
         }},
    });
}

// Catches situation codes mapped wrongly, retained ST outside CST 060 and values that Simples
// Nacional must not show.
TEST_F(MontagemCasos, ItemTaxes) {
    // This row belongs to product 103 in company 1, not to the invoice copy, so the values stay in
    // place for the rest of the test.
    const QString est = QStringLiteral(
        "update est set estvlnfultentr = 100, estperccredicmsultentr = 12 where estprocod = 103 "
        "and estempparcod = 1;");
    executar({
        {"retained ST 060",
         est + QStringLiteral("update nfi set nficstcod = '060' where nfinfcod = %1"),
         [](const TNFe &n) {
             const TICMS &i = n.Det[0].Imposto.ICMS;
             EXPECT_EQ(i.CST, cst60);
             EXPECT_EQ(double(i.vBCSTRet), 100.0);
             EXPECT_EQ(double(i.pST), 12.0);
             // The retained tax is the rate applied to the base: 100 x 12% = 12.
             EXPECT_EQ(double(i.vICMSSTRet), 12.0);
         }},
        {"imported 160",
         est + QStringLiteral("update nfi set nficstcod = '160' where nfinfcod = %1"),
         [](const TNFe &n) {
             const TICMS &i = n.Det[0].Imposto.ICMS;
             EXPECT_EQ(i.orig, oeEstrangeiraImportacaoDireta);
             // The stock row still holds 100 and 12, and 160 ends in the same two digits as 060,
             // so the whole code has to decide. One sum stands for three checks.
             EXPECT_EQ(double(i.vBCSTRet) + double(i.pST) + double(i.vICMSSTRet), 0.0);
         }},
        {"CSOSN 102", QStringLiteral("update nfi set nficsosncod = 102 where nfinfcod = %1"),
         [](const TNFe &n) {
             const TICMS &i = n.Det[0].Imposto.ICMS;
             EXPECT_EQ(i.CSOSN, csosn102);
             EXPECT_EQ(double(i.vBC) + double(i.pICMS) + double(i.vICMS), 0.0);
             // The invoice total has to drop the base as well, not only the item.
             EXPECT_EQ(double(n.Total.ICMSTot.vBC), 0.0);
         }},
        {"empty situations",
         QStringLiteral(
             "update nfi set nficstcod = '', nficstpiscofinscod = null, nficstipicod = '' "
             "where nfinfcod = %1"),
         [](const TNFe &n) {
             // Both an empty string and null must fall back to the default situations. The single
             // column nficstpiscofinscod feeds PIS and COFINS, so one null leads to two defaults.
             const TImposto &i = n.Det[0].Imposto;
             EXPECT_EQ(i.ICMS.orig, oeNacional);
             EXPECT_EQ(i.ICMS.CST, cst00);
             EXPECT_EQ(i.PIS.CST, pis01);
             EXPECT_EQ(i.COFINS.CST, cof01);
             EXPECT_EQ(i.IPI.CST, ipi49);
             EXPECT_EQ(i.IPI.cEnq, QStringLiteral("999"));
         }},
        {"IBS rate reduction",
         QStringLiteral(
             "update nfi set nficlasstribcod = '200003', nfiibsbcuf = 1000, "
             "nfiibsaliquf = 0.1, nfiibspercreduf = 60, nfiibsvluf = 7 where nfinfcod = %1"),
         [](const TNFe &n) {
             const TgIBSCBS &g = n.Det[0].Imposto.IBSCBS.gIBSCBS;
             // The situation comes from the first three digits of the class: 200003 gives cst200.
             EXPECT_EQ(n.Det[0].Imposto.IBSCBS.CST, cst200);
             // A 60% reduction leaves 0.1 x (1 - 0.6) = 0.04 as the effective rate, and 0.04% of
             // 1000 is 0.4. The stored amount of 7 must be ignored. These decimals have no exact
             // binary form, hence the tolerance.
             EXPECT_NEAR(g.gIBSUF.gRed.pAliqEfet, 0.04, 1e-12);
             EXPECT_NEAR(g.gIBSUF.vIBSUF, 0.4, 1e-12);
             EXPECT_NEAR(g.vIBS, 0.4 + g.gIBSMun.vIBSMun, 1e-12);
         }},
        {"IBS without reduction",
         QStringLiteral(
             "update nfi set nfiibsbcuf = 1000, nfiibsaliquf = 0.1, nfiibspercreduf = 0, "
             "nfiibsvluf = 7 where nfinfcod = %1"),
         [](const TNFe &n) {
             // Without a reduction the stored amount wins: 0.1% of 1000 would be 1, but 7 is
             // expected.
             EXPECT_EQ(n.Det[0].Imposto.IBSCBS.gIBSCBS.gIBSUF.vIBSUF, 7.0);
             EXPECT_EQ(n.Det[0].Imposto.IBSCBS.gIBSCBS.gIBSUF.gRed.pAliqEfet, 0.0);
         }},
    });

    // Each class is mapped by its first three digits. "20" is too short for that and must fall
    // back to cst000 rather than give cst200.
    struct Classe {
        const char *cClassTrib;
        TCSTIBSCBS cst;
    } classes[] = {{"010001", cst010}, {"620001", cst620}, {"20", cst000},
                   {"410001", cst410}, {"510001", cst510}, {"000001", cst000}};
    std::vector<Caso> casos;
    // %2 is filled here, while %1 stays for executar. The check captures c by value because it
    // runs after this loop has ended, when a reference to c would dangle.
    for (const Classe &c : classes)
        casos.push_back({c.cClassTrib,
                         QStringLiteral("update nfi set nficlasstribcod = '%2' where nfinfcod = %1")
                             .replace(QStringLiteral("%2"), QLatin1String(c.cClassTrib)),
                         [c](const TNFe &n) { EXPECT_EQ(n.Det[0].Imposto.IBSCBS.CST, c.cst); }});
    // The six cases above used copies 6000 to 6005, so these start at 6006.
    executar(casos);
}

// Catches vICMSSubstituto forced outside the states that require it, or missing inside them.
TEST_F(MontagemCasos, SubstituteValueOnlyForSpAndMg) {
    // substituto is compared with count(), an integer, so the smallest non-zero value, 1, can be
    // told from 0 without rounding.
    struct Estado {
        const char *nome;
        int municipio;
        TForcarGeracaoTag opcao;
        qint64 substituto;
    } estados[] = {{"MG", 3106200, fgtSempre, 1}, {"GO", 5208707, fgtNunca, 0}};
    for (const Estado &e : estados) {
        // The engine is shared by both rounds. Starting from fgtNunca shows that the build itself
        // switches the option on for MG, and stops MG's setting from reaching GO.
        engine.Configuracoes.Geral.ForcarGerarTagRejeicao938 = fgtNunca;
        // Only the issuer's municipality is changed; the state is expected to follow from it, as
        // the check on enderEmit.UF confirms.
        db.exec(QStringLiteral("update par set parmuncod = %1 where parcod = 1").arg(e.municipio));
        // Capturing by reference is fine here, since executar calls the check before e goes out of
        // scope.
        executar({{e.nome, QStringLiteral("update nfi set nficstcod = '060' where nfinfcod = %1"),
                   [&](const TNFe &n) {
                       EXPECT_EQ(n.Emit.enderEmit.UF, QLatin1String(e.nome));
                       EXPECT_EQ(n.Det[0].Imposto.ICMS.vICMSSubstituto.count(), e.substituto);
                   }}});
        // The option is a side effect of the build, so it can only be checked once executar has
        // returned.
        EXPECT_EQ(engine.Configuracoes.Geral.ForcarGerarTagRejeicao938, e.opcao) << e.nome;
    }
}

// Catches the freight mode, carrier, vehicle and volume rules applied to the wrong columns.
TEST_F(MontagemCasos, Transport) {
    const auto frete = [](TpcnModalidadeFrete modo) {
        return [=](const TNFe &n) { EXPECT_EQ(n.Transp.modFrete, modo); };
    };
    // Fills only the freight type and leaves %1 for executar to replace with the copy's number.
    const auto sqlFrete = [](const char *tipo) {
        return QStringLiteral("update nf set nftipofrete = '%2' where nfcod = %1")
            .replace(QStringLiteral("%2"), QLatin1String(tipo));
    };
    executar({
        {"freight C", sqlFrete("C"), frete(mfContaEmitente)},
        {"freight F", sqlFrete("F"), frete(mfContaDestinatario)},
        {"freight 2", sqlFrete("2"), frete(mfContaTerceiros)},
        {"freight 3", sqlFrete("3"), frete(mfProprioRemetente)},
        {"freight 4", sqlFrete("4"), frete(mfProprioDestinatario)},
        {"freight 9", sqlFrete("9"), frete(mfSemFrete)},
        {"carrier",
         QStringLiteral("update nf set nftranspcod = 40, nfmotparcod = 41 where nfcod = %1"),
         [](const TNFe &n) {
             // Both a carrier and a driver are set here, and the carrier wins; the driver of the
             // next case is used only because nftranspcod is null.
             EXPECT_EQ(n.Transp.Transporta.CNPJCPF, QStringLiteral("27.282.930/0001-31"));
             EXPECT_EQ(n.Transp.Transporta.IE, QStringLiteral("512.349.870.073"));
             EXPECT_EQ(n.Transp.Transporta.UF, QStringLiteral("SP"));
         }},
        {"driver",
         QStringLiteral("update nf set nftranspcod = null, nfmotparcod = 41 where nfcod = %1"),
         [](const TNFe &n) {
             EXPECT_EQ(n.Transp.Transporta.CNPJCPF, QStringLiteral("96385274128"));
             EXPECT_EQ(n.Transp.Transporta.xNome, QStringLiteral("CLÁUDIO ROBERTO MENDES"));
             // A driver taken as carrier brings a name and document number, but no state
             // registration.
             EXPECT_TRUE(n.Transp.Transporta.IE.isEmpty());
         }},
        {"no carrier",
         QStringLiteral("update nf set nftranspcod = null, nfmotparcod = null where nfcod = %1"),
         [](const TNFe &n) { EXPECT_TRUE(n.Transp.Transporta.CNPJCPF.isEmpty()); }},
        {"vehicle in state", QStringLiteral("update nf set nfveicod = 1 where nfcod = %1"),
         [](const TNFe &n) {
             // The copied item has CFOP 5102. The next case changes only that, to 6102, and
             // expects no plate, so the CFOP decides and not the recipient's state.
             EXPECT_EQ(n.Transp.veicTransp.placa, QStringLiteral("FTR4E21"));
             EXPECT_EQ(n.Transp.veicTransp.RNTC, QStringLiteral("045123987"));
         }},
        {"vehicle interstate",
         QStringLiteral("update nf set nfveicod = 1 where nfcod = %1; update nfi set nficfopcod = "
                        "'6102' where nfinfcod = %1"),
         [](const TNFe &n) { EXPECT_TRUE(n.Transp.veicTransp.placa.isEmpty()); }},
        {"weights from items",
         QStringLiteral("update nf set nfpesobruto = 0, nfpesoliq = null, nfvol = null, nfnumvol = "
                        "null, nfespecievolume = ' ', nfnumeracaovolume = null where nfcod = %1; "
                        "update nfi set nfiqtde = 2 where nfinfcod = %1"),
         [](const TNFe &n) {
             ASSERT_EQ(n.Transp.Vol.Count(), 1);
             const TVolCollectionItem &v = n.Transp.Vol[0];
             // With no volume count in either column, one volume is assumed. A blank kind and a
             // null numbering are replaced by fixed texts.
             EXPECT_EQ(v.qVol, 1);
             EXPECT_EQ(v.esp, QStringLiteral("VOLUMES"));
             EXPECT_EQ(v.marca, QStringLiteral("DIVERSOS"));
             EXPECT_EQ(v.nVol, QStringLiteral("N/A"));
             // A gross weight of 0 and a null net weight both count as not given, so the items
             // supply them: for quantity 2, 2 x 17.9 = 35.8 and 2 x 16.56 = 33.12.
             EXPECT_EQ(double(v.pesoB), 35.8);
             EXPECT_EQ(double(v.pesoL), 33.12);
         }},
        {"weights and volumes of the invoice",
         QStringLiteral("update nf set nfpesobruto = 12.345, nfpesoliq = 10, nfvol = null, "
                        "nfnumvol = 4, nfespecievolume = 'CAIXAS', nfnumeracaovolume = '1 A 4' "
                        "where nfcod = %1"),
         [](const TNFe &n) {
             const TVolCollectionItem &v = n.Transp.Vol[0];
             EXPECT_EQ(v.qVol, 4);
             EXPECT_EQ(v.esp, QStringLiteral("CAIXAS"));
             EXPECT_EQ(v.nVol, QStringLiteral("1 A 4"));
             // The weight is rounded to two decimals with the half going up: 12.345 becomes 12.35.
             EXPECT_EQ(double(v.pesoB), 12.35);
             EXPECT_EQ(double(v.pesoL), 10.0);
         }},
    });
}

// Catches instalments, payment kinds, card data and their texts built from the wrong rows.
TEST_F(MontagemCasos, BillingAndPayments) {
    // Each case appends its own rows. A key such as %1001 begins with the copy's number, so rows
    // of different copies do not collide, and crecnfcod ties each row to its copy.
    const QString parcela = QStringLiteral(
        "insert into crec (creccod, crecempparcod, crecparcod, crecnfcod, crecnfnum, crecparcela, "
        "crectccod, crecdtvenc, crecvl, crecvldesc, crecnsu) values ");
    executar({
        {"three instalments",
         QStringLiteral("update nf set nfvl = 300 where nfcod = %1;") + parcela +
             QStringLiteral("(%1001, 1, 13, %1, '%1', 1, 4, '2027-01-15', 100, 0, null),"
                            "(%1002, 1, 13, %1, '%1', 2, 4, '2027-02-15', 100, 5, null),"
                            "(%1003, 1, 13, %1, '%1', 3, 4, '2027-03-15', 100, 0, null)"),
         [](const TNFe &n) {
             EXPECT_EQ(n.Cobr.Fat.nFat, QString::number(n.Ide.nNF));
             EXPECT_EQ(double(n.Cobr.Fat.vOrig), 300.0);
             // The second instalment has a discount of 5, so the bill is 300 - 5 = 295 and that
             // instalment is 100 - 5 = 95.
             EXPECT_EQ(double(n.Cobr.Fat.vLiq), 295.0);
             EXPECT_EQ(double(n.Cobr.Fat.vDesc), 5.0);
             ASSERT_EQ(n.Cobr.Dup.Count(), 3);
             EXPECT_EQ(n.Cobr.Dup[0].nDup, QStringLiteral("001"));
             EXPECT_EQ(n.Cobr.Dup[2].nDup, QStringLiteral("003"));
             EXPECT_EQ(double(n.Cobr.Dup[1].vDup), 95.0);
             // Three rows of the same kind are merged into one payment.
             ASSERT_EQ(n.pag.Count(), 1);
             EXPECT_EQ(n.pag[0].tPag, fpBoletoBancario);
             EXPECT_EQ(n.pag[0].indPag, ipPrazo);
             // The payments cover vNF: the instalments' discount does not leave it short.
             EXPECT_EQ(double(n.pag[0].vPag), 300.0);
         }},
        {"instalment on the emission date",
         parcela + QStringLiteral("(%1001, 1, 13, %1, '%1', 1, 4, '2026-12-16', 142, 0, null)"),
         [](const TNFe &n) {
             // A cash sale: not billed, but paid.
             EXPECT_EQ(n.Cobr.Dup.Count(), 0);
             EXPECT_TRUE(n.Cobr.Fat.nFat.isEmpty());
             ASSERT_EQ(n.pag.Count(), 1);
             EXPECT_EQ(n.pag[0].tPag, fpBoletoBancario);
             EXPECT_EQ(double(n.pag[0].vPag), 142.0);
             // The due date equals the emission date, yet the payment is still marked as deferred.
             EXPECT_EQ(n.pag[0].indPag, ipPrazo);
         }},
        {"no instalment", QString(),
         [](const TNFe &n) {
             // copiarNota does not copy crec rows, so a copy starts without any payment, even
             // though 1038 itself is paid. One entry saying so is still expected, not an empty
             // list.
             ASSERT_EQ(n.pag.Count(), 1);
             EXPECT_EQ(n.pag[0].tPag, fpSemPagamento);
             EXPECT_EQ(double(n.pag[0].vPag), 0.0);
             EXPECT_EQ(n.pag[0].indPag, ipNenhum);
         }},
        {"paid above the total",
         parcela + QStringLiteral("(%1001, 1, 13, %1, '%1', 1, 1, '2026-12-16', 150, 0, null)"),
         [](const TNFe &n) {
             EXPECT_EQ(double(n.pag[0].vPag), 150.0);
             // The payment keeps the full 150 and the excess over the total of 142 becomes change:
             // 150 - 142 = 8.
             EXPECT_EQ(double(n.pag.vTroco), 8.0);
         }},
        {"card with NSU",
         parcela +
             QStringLiteral("(%1001, 1, 13, %1, '%1', 1, 2, '2027-01-15', 1234.5, 0, '004512')"),
         [](const TNFe &n) {
             ASSERT_EQ(n.pag.Count(), 1);
             EXPECT_EQ(n.pag[0].tPag, fpCartaoCredito);
             EXPECT_EQ(n.pag[0].indPag, ipPrazo);
             EXPECT_EQ(n.pag[0].tpIntegra, tiPagNaoIntegrado);
             // The number is kept as text, so its leading zeros survive. It is repeated in the
             // invoice's text with the amount in Brazilian format.
             EXPECT_EQ(n.pag[0].cAut, QStringLiteral("004512"));
             EXPECT_TRUE(n.InfAdic.infCpl.startsWith(
                 QStringLiteral("; Autorizacao do pagamento: 004512 - R$1.234,50; ")))
                 << qPrintable(n.InfAdic.infCpl);
         }},
        {"kind outside the list",
         parcela + QStringLiteral("(%1001, 1, 13, %1, '%1', 1, 8, '2027-01-15', 142, 0, null)"),
         [](const TNFe &n) {
             ASSERT_EQ(n.pag.Count(), 1);
             EXPECT_EQ(n.pag[0].tPag, fpOutro);
             // A kind without its own payment code goes out as fpOutro, which also carries a
             // description.
             EXPECT_EQ(n.pag[0].xPag, QStringLiteral("OUTRO"));
             EXPECT_EQ(n.pag[0].indPag, ipPrazo);
         }},
        {"no observation", QString(),
         [](const TNFe &n) { EXPECT_EQ(n.InfAdic.infCpl, QStringLiteral(" .")); }},
    });
}

// Catches the purpose and the reference built from the wrong invoice or in the wrong form.
TEST_F(MontagemCasos, References) {
    const QString chave1001 =
        db.scalar(QStringLiteral("select nfechave from nfe where nfenfcod = 1001"));
    const QString chave1002 =
        db.scalar(QStringLiteral("select nfechave from nfe where nfenfcod = 1002"));
    // Fixes the date that the paper reference below must show as 2403.
    db.exec(QStringLiteral("update nf set nfdtemi = '2024-03-05' where nfcod = 1002"));

    // A return to an in-state contributor refers to the NF-e it returns by its key.
    TNFe &devolucao = montar(1031);
    // Each montar call returns item 0 of the same engine, so the checks on one result are finished
    // before the next call.
    EXPECT_EQ(devolucao.Ide.finNFe, fnDevolucao);
    ASSERT_EQ(devolucao.Ide.NFref.Count(), 1);
    EXPECT_EQ(devolucao.Ide.NFref[0].refNFe, chave1002);
    EXPECT_EQ(devolucao.Ide.NFref[0].RefNF.modelo, 0);

    // Only an invoice without a key (paper) gets the paper reference, naming its issuer.
    montagem->ResetarXML(1031);
    // The first build stored an XML, and a stored XML is reloaded instead of rebuilt. Without the
    // reset above, this change to the key would not be seen.
    db.exec(QStringLiteral("update nfe set nfechave = null where nfenfcod = 1002"));
    TNFe &papel = montar(1031);
    ASSERT_EQ(papel.Ide.NFref.Count(), 1);
    const TRefNF &nf = papel.Ide.NFref[0].RefNF;
    EXPECT_EQ(nf.modelo, 1);
    EXPECT_EQ(nf.AAMM, QStringLiteral("2403"));
    EXPECT_EQ(nf.cUF, 35);
    EXPECT_EQ(nf.serie, 1);
    EXPECT_EQ(nf.nNF, 4502);
    EXPECT_EQ(nf.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_TRUE(papel.Ide.NFref[0].refNFe.isEmpty());
    // Puts the key back, because the next two builds must find it again.
    db.exec(QStringLiteral("update nfe set nfechave = '%1' where nfenfcod = 1002").arg(chave1002));

    // The same return to a recipient of another state refers by key.
    montagem->ResetarXML(1031);
    db.exec(QStringLiteral("update nf set nfparcod = 11 where nfcod = 1031"));
    TNFe &interestadual = montar(1031);
    ASSERT_EQ(interestadual.Ide.NFref.Count(), 1);
    EXPECT_EQ(interestadual.Ide.NFref[0].refNFe, chave1002);
    EXPECT_EQ(interestadual.Ide.NFref[0].RefNF.modelo, 0);

    // nfrefnfcod wins over nfdevolnfcod.
    montagem->ResetarXML(1031);
    db.exec(QStringLiteral("update nf set nfrefnfcod = 1001 where nfcod = 1031"));
    EXPECT_EQ(montar(1031).Ide.NFref[0].refNFe, chave1001);

    TNFe &complemento = montar(1032);
    EXPECT_EQ(complemento.Ide.finNFe, fnComplementar);
    ASSERT_EQ(complemento.Ide.NFref.Count(), 1);
    EXPECT_EQ(complemento.Ide.NFref[0].refNFe, chave1001);

    TNFe &amostra = montar(1036);
    EXPECT_EQ(amostra.Ide.finNFe, fnNormal);
    // An ordinary invoice must carry no reference at all.
    EXPECT_EQ(amostra.Ide.NFref.Count(), 0);
}

// Catches the recipient, export place, download authorisations and regime taken from the wrong
// columns.
TEST_F(MontagemCasos, PartiesAndHeader) {
    TNFe &exportacao = montar(1010);
    EXPECT_EQ(exportacao.Ide.idDest, doExterior);
    EXPECT_EQ(exportacao.exporta.UFembarq, QStringLiteral("SP"));
    EXPECT_EQ(exportacao.exporta.UFSaidaPais, QStringLiteral("SP"));
    EXPECT_EQ(exportacao.exporta.xLocEmbarq, QStringLiteral("SÃO PAULO"));
    EXPECT_EQ(exportacao.exporta.xLocExporta, QStringLiteral("SÃO PAULO"));

    TNFe &rj = montar(1022);
    EXPECT_EQ(rj.Ide.idDest, doInterestadual);
    EXPECT_EQ(rj.Dest.IE, QStringLiteral("77123458"));
    EXPECT_EQ(rj.Ide.tpNF, tnSaida);

    const auto autXML = [](const TNFe &n) {
        // Collecting the numbers into a list lets one comparison check their count, order and
        // content.
        QStringList l;
        for (const auto &a : n.autXML)
            l << a.CNPJCPF;
        return l;
    };
    executar({
        {"own state, final consumer", QString(),
         [&](const TNFe &n) {
             EXPECT_EQ(n.Ide.idDest, doInterna);
             EXPECT_EQ(n.Ide.indFinal, cfConsumidorFinal);
             EXPECT_EQ(n.Dest.indIEDest, inNaoContribuinte);
             EXPECT_EQ(n.Emit.CRT, crtRegimeNormal);
             EXPECT_EQ(n.Ide.verProc, QStringLiteral("4.00_b016"));
             EXPECT_EQ(autXML(n), QStringList{QStringLiteral("44.556.677/0001-86")});
             EXPECT_EQ(n.infRespTec.CNPJ.size(), 14);
         }},
        {"exempt recipient",
         QStringLiteral("update par set parcontricms = 'I', parierg = '123' where parcod = 13"),
         [](const TNFe &n) {
             EXPECT_EQ(n.Dest.indIEDest, inIsento);
             // The registration 123 is in the database, but an exempt recipient must show the
             // fixed word instead.
             EXPECT_EQ(n.Dest.IE, QStringLiteral("ISENTO"));
         }},
        {"accountant is a person",
         QStringLiteral("update emp set emp_cont_cnpj = '25814736909', empcnpjauth = "
                        "'11444777000161', empregtribcod = 3 where empparcod = 1"),
         [&](const TNFe &n) {
             // The accountant's number has 11 digits, a CPF, so it is left out and only
             // empcnpjauth remains.
             EXPECT_EQ(autXML(n), QStringList{QStringLiteral("11444777000161")});
             EXPECT_EQ(n.Emit.CRT, crtSimplesNacional);
         }},
        {"accountant's CNPJ of 14 digits",
         QStringLiteral("update emp set emp_cont_cnpj = '44556677000186', empcnpjauth = '', "
                        "empregtribcod = 1 where empparcod = 1"),
         [&](const TNFe &n) {
             // An empty empcnpjauth adds no entry, and a 14-digit accountant's number is accepted
             // without punctuation just as it was with it in the first case.
             EXPECT_EQ(autXML(n), QStringList{QStringLiteral("44556677000186")});
             EXPECT_EQ(n.Emit.CRT, crtRegimeNormal);
         }},
        {"delivery place", QStringLiteral("update nf set nfpvcod = 1 where nfcod = %1"),
         [](const TNFe &n) {
             // The address is reached through order 1, while the document number is the
             // recipient's own.
             EXPECT_EQ(n.Entrega.xLgr, QStringLiteral("RUA DOS PINHEIROS"));
             EXPECT_EQ(n.Entrega.xCpl, QStringLiteral("*"));
             EXPECT_EQ(n.Entrega.cMun, 3550308);
             EXPECT_EQ(n.Entrega.CNPJCPF, n.Dest.CNPJCPF);
         }},
    });
}
