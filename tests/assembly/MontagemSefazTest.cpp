#include "AutorizacaoSimulador.h"
#include "Exception.h"
#include "MontagemFixture.h"
#include "TNotasFiscais.h"

#include <functional>
#include <memory>

namespace {
// The stand-in with its business rules on, shared by every test of the suite.
std::unique_ptr<AutorizacaoSimulador> sefaz;

// The document the engine holds, generated and signed again from its (changed) model.
QByteArray gerarDeNovo(TFxNFe &engine) {
    // The order matters: signing covers the XML just generated, so a model changed after the build
    // has to be generated first and signed second. Items(0) is the one invoice these tests keep in
    // the engine at this point.
    engine.NotasFiscais.GerarNFe();
    engine.NotasFiscais.Assinar();
    return engine.NotasFiscais.Items(0).XMLOriginal();
}

QString texto(const AutorizacaoSimulador::Resposta &r) {
    return QString::number(r.cStat) + QLatin1Char(' ') + r.xMotivo;
}
} // namespace

class MontagemSefaz : public MontagemFixture {
public:
    static void SetUpTestSuite() { sefaz = std::make_unique<AutorizacaoSimulador>(); }
    static void TearDownTestSuite() { sefaz.reset(); }

protected:
    // The message of the build's failure, empty when it built.
    QString falhaAoMontar(int nfcod) {
        // Calls CarregarNFe directly rather than through montar, so that a refused build comes
        // back as text to compare. An exception of another type is not caught here and fails the
        // test.
        try {
            montagem->CarregarNFe(nfcod);
        } catch (const Exception &e) {
            return e.Message();
        }
        return {};
    }
};

// Catches a demo invoice whose document SEFAZ would refuse: every invoice the demo company can
// build is sent to the stand-in, business rules included, and must be authorised.
TEST_F(MontagemSefaz, EveryDemoInvoiceIsAuthorised) {
    // Yields one comma-separated value, ordered by the numeric code and not by its text. Invoices
    // without an item row are left out by the exists clause.
    const QString lista = db.scalar(QStringLiteral(
        "select string_agg(nfcod::text, ',' order by nfcod) from nf join nfe on nfenfcod = nfcod "
        "where nfempparcod = 1 and nftipoemissao = 'P' and nfcod <> 1030 and exists (select 1 "
        "from nfi where nfinfcod = nfcod)"));
    // Without SkipEmptyParts an empty result would still give one empty entry, which toInt would
    // turn into invoice 0.
    const QStringList notas = lista.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Guards against an empty pass: if the query matched few or no invoices, the loop below would
    // prove next to nothing.
    ASSERT_GE(notas.size(), 30);
    for (const QString &nfcod : notas) {
        SCOPED_TRACE(nfcod.toStdString());
        montar(nfcod.toInt());
        // What is sent is the XML stored for the invoice, not the document montar returned, so the
        // saving is tested along with the build.
        const auto resposta = sefaz->autorizar(xmlGuardado(nfcod.toInt()).toUtf8());
        EXPECT_EQ(resposta.cStat, 100) << texto(resposta).toStdString();
    }
}

namespace {
// One fault of the assembly: the invoice it shows on, the document the old assembly made (from
// the sound one, changed back) with the code SEFAZ gave it, and what the sound document holds.
struct Falha {
    const char *nome;
    int modelo;  // the invoice copied
    QString sql; // the case's rows on the copy (%1 is its nfcod); `desfazer` puts shared rows back
    QString desfazer;
    std::function<void(TNFe &)> antes; // null: the old build stopped, there was no document
    int codigoAntes;                   // 100: authorised, but with wrong data
    // Receives the engine's live document right after the build. Several of these build further
    // invoices, so they look at their argument first.
    std::function<void(const TNFe &)> depois;
};

// The cases append value tuples to this. The key is written %1001, which becomes 7004001 for
// invoice 7004. The number is put in with replace and not with arg, which would read %10 as a
// place marker of its own.
const QString kParcela = QStringLiteral(
    "insert into crec (creccod, crecempparcod, crecparcod, crecnfcod, crecnfnum, crecparcela, "
    "crectccod, crecdtvenc, crecvl, crecvldesc, crecnsu) values ");
} // namespace

// Catches each of the twelve faults: the old document is refused with the code shown (or carries
// wrong data), the document built now is authorised and holds the sound values.
TEST_F(MontagemSefaz, TwelveFaultsBeforeAndAfter) {
    // Key of the invoice that case 5's return must refer to.
    const QString chave1002 =
        db.scalar(QStringLiteral("select nfechave from nfe where nfenfcod = 1002"));
    // 34 characters four times, 136 in all; case 11 takes the first 120 of them.
    const QString longo = QString(QStringLiteral("PRODUTO COM DESCRIÇÃO MUITO LONGA ")).repeated(4);

    const std::vector<Falha> falhas = {
        {"1 PIS/COFINS of CST 70 in the totals",
         1038,
         QStringLiteral(
             "update nfi set nficstpiscofinscod = '70', nfibcpis = 142, nfialiqpis = 2.1, "
             "nfivlpis = 2.98, nfibccofins = 142, nfialiqcofins = 9.65, nfivlcofins = "
             "13.70 where nfinfcod = %1"),
         {},
         [](TNFe &n) {
             // The item keeps its own amounts, 142 x 2.1% = 2.98 and 142 x 9.65% = 13.70, so zero
             // totals no longer agree with the items.
             n.Total.ICMSTot.vPIS = 0;
             n.Total.ICMSTot.vCOFINS = 0;
         },
         602,
         [](const TNFe &n) {
             EXPECT_EQ(double(n.Total.ICMSTot.vPIS), 2.98);
             EXPECT_EQ(double(n.Total.ICMSTot.vCOFINS), 13.70);
         }},
        {"2 ICMS CST 61 (and 45, no NF-e CST)",
         1038,
         QStringLiteral("update nfi set nficstcod = '061' where nfinfcod = %1"),
         {},
         [](TNFe &n) { n.Det[0].Imposto.ICMS.CST = cstVazio; },
         225,
         [this](const TNFe &n) {
             EXPECT_EQ(n.Det[0].Imposto.ICMS.CST, cst61);
             EXPECT_EQ(double(n.Total.ICMSTot.vBC), 0.0);
             // Codes from 7101 up stay clear of the 7001 to 7012 that the loop hands out. The
             // build below may replace the document behind n, which is why n is checked before it.
             copiarNota(7102);
             db.exec(QStringLiteral("update nfi set nficstcod = '045' where nfinfcod = 7102"));
             EXPECT_TRUE(falhaAoMontar(7102).contains(QStringLiteral("Item 1 (produto 103)")));
             EXPECT_TRUE(falhaAoMontar(7102).contains(QStringLiteral("CST 45")));
         }},
        {"3 Simples Nacional CSOSN 500 without ICMS base", 1038,
         QStringLiteral("update emp set empregtribcod = 3 where empparcod = 1; update nfi set "
                        "nficsosncod = 500, nficstcod = '060' where nfinfcod = %1"),
         QStringLiteral("update emp set empregtribcod = 1 where empparcod = 1"),
         [](TNFe &n) {
             // The ERP's base and value of the item, which the old totals summed.
             n.Total.ICMSTot.vBC = 142.0;
             // 18% of 142. The item itself shows no ICMS base under CSOSN 500, so these totals
             // have nothing to add up from.
             n.Total.ICMSTot.vICMS = 25.56;
         },
         531,
         [](const TNFe &n) {
             EXPECT_EQ(n.Emit.CRT, crtSimplesNacional);
             // One check for both totals: neither the base nor the tax of the item may reach them.
             EXPECT_EQ(double(n.Total.ICMSTot.vBC) + double(n.Total.ICMSTot.vICMS), 0.0);
         }},
        {"4 payments cover vNF despite the instalments' discount",
         1038,
         kParcela + QStringLiteral("(%1001, 1, 13, %1, '%1', 1, 4, '2027-01-15', 50, 0, null),"
                                   "(%1002, 1, 13, %1, '%1', 2, 4, '2027-02-15', 50, 5, null),"
                                   "(%1003, 1, 13, %1, '%1', 3, 4, '2027-03-15', 42, 0, null)"),
         {},
         [](TNFe &n) { n.pag[0].vPag = 137.0; },
         865,
         [](const TNFe &n) {
             // A failed ASSERT leaves only this lambda, which keeps pag[0] from being read in an
             // empty collection; the loop then goes on with the case.
             ASSERT_EQ(n.pag.Count(), 1);
             // The instalments are 50 + 50 + 42 = 142 gross with a discount of 5. The payment must
             // carry the gross 142 to cover the invoice, while the net 137 belongs in the billing
             // group's vLiq.
             EXPECT_EQ(double(n.pag[0].vPag), 142.0);
             EXPECT_EQ(double(n.pag.vTroco), 0.0);
             EXPECT_EQ(double(n.Cobr.Fat.vLiq), 137.0);
         }},
        {"5 return refers to the NF-e by its key",
         1031,
         {},
         {},
         [](TNFe &n) {
             // The layout takes one form of reference per entry, so the key is cleared before the
             // reference by number and series is filled in.
             TNFrefCollectionItem &ref = n.Ide.NFref[0];
             ref.refNFe.clear();
             ref.RefNF.cUF = 35;
             ref.RefNF.AAMM = QStringLiteral("2612");
             ref.RefNF.CNPJ = QStringLiteral("98.765.432/0001-98");
             ref.RefNF.modelo = 1;
             ref.RefNF.serie = 1;
             ref.RefNF.nNF = 4502;
         },
         100,
         [&](const TNFe &n) {
             ASSERT_EQ(n.Ide.NFref.Count(), 1);
             EXPECT_EQ(n.Ide.NFref[0].refNFe, chave1002);
             EXPECT_EQ(n.Ide.NFref[0].RefNF.modelo, 0);
         }},
        {"6 own transport by the sender",
         1038,
         QStringLiteral("update nf set nftipofrete = '3', nftranspcod = 40 where nfcod = %1"),
         {},
         [](TNFe &n) { n.Transp.modFrete = mfSemFrete; },
         100,
         [](const TNFe &n) {
             // Both freight modes are authorised, so the status code cannot tell them apart and
             // only these checks catch the wrong one.
             EXPECT_EQ(n.Transp.modFrete, mfProprioRemetente);
             EXPECT_FALSE(n.Transp.Transporta.CNPJCPF.isEmpty());
         }},
        {"7 IBS/CBS situation of the class (and an unknown class)",
         1038,
         QStringLiteral("update nfi set nficlasstribcod = '620001' where nfinfcod = %1"),
         {},
         [](TNFe &n) { n.Det[0].Imposto.IBSCBS.CST = cst000; },
         1024,
         [this](const TNFe &n) {
             // The situation goes with the class: 620001 has to give CST 620. The old 000
             // contradicts the class and is refused.
             EXPECT_EQ(n.Det[0].Imposto.IBSCBS.CST, cst620);
             copiarNota(7107);
             db.exec(
                 QStringLiteral("update nfi set nficlasstribcod = '999001' where nfinfcod = 7107"));
             // A class that is not known must stop the build, with a message that names the item,
             // the product and the class.
             const QString erro = falhaAoMontar(7107);
             EXPECT_TRUE(erro.contains(QStringLiteral("Item 1 (produto 103)")))
                 << erro.toStdString();
             EXPECT_TRUE(erro.contains(QStringLiteral("999001")));
         }},
        {"8 bank deposit",
         1038,
         kParcela + QStringLiteral("(%1001, 1, 13, %1, '%1', 1, 9, '2027-01-15', 142, 0, null)"),
         {},
         [](TNFe &n) { n.pag[0].tPag = fpPagamentoInstantaneo; },
         100,
         [](const TNFe &n) {
             ASSERT_EQ(n.pag.Count(), 1);
             EXPECT_EQ(n.pag[0].tPag, fpDepositoBancario);
         }},
        {"9 foreign CEP (and a malformed Brazilian one)", 1010,
         QStringLiteral("update par set parcep = 'C1002AAP' where parcod = 15"),
         QStringLiteral("update par set parcep = '11100' where parcod = 15"), nullptr, 0,
         [this](const TNFe &n) {
             EXPECT_EQ(n.Ide.idDest, doExterior);
             // The field is a number, so a foreign code with letters such as C1002AAP leaves it at
             // 0 instead of some digits picked from it.
             EXPECT_EQ(n.Dest.EnderDest.CEP, 0);
             copiarNota(7109);
             // Stripped of its hyphen this leaves 013100, six digits where a CEP has eight; the
             // message must quote what was left.
             db.exec(QStringLiteral("update par set parcep = '0131-00' where parcod = 13"));
             const QString erro = falhaAoMontar(7109);
             // Put back before the checks and not through `desfazer`, which covers party 15 alone.
             // Cases 11 and 12 copy an invoice to this same recipient and would not build
             // otherwise.
             db.exec(QStringLiteral("update par set parcep = '01412-100' where parcod = 13"));
             EXPECT_TRUE(erro.contains(QStringLiteral("destinatário (código 13")))
                 << erro.toStdString();
             EXPECT_TRUE(erro.contains(QStringLiteral("'013100'")));
         }},
        {"10 complement whose reference is missing",
         1032,
         {},
         {},
         [](TNFe &n) { n.Ide.NFref[0].refNFe.clear(); },
         225,
         [this](const TNFe &) {
             // The second copy points at an invoice that does not exist. The build must name the
             // missing code and leave no XML stored for the copy.
             copiarNota(7110, 1032);
             db.exec(QStringLiteral("update nf set nfrefnfcod = 99999 where nfcod = 7110"));
             const QString erro = falhaAoMontar(7110);
             EXPECT_TRUE(erro.contains(QStringLiteral("código 99999"))) << erro.toStdString();
             EXPECT_TRUE(xmlGuardado(7110).isEmpty());
         }},
        {"11 xProd and xPed cut to the layout", 1038,
         QStringLiteral("update pro set prodes = '%2' where procod = 103; update pv set pvpedcli = "
                        "'PEDIDO-2026-000123' where pvcod = 3; update nf set nfpvcod = 3 where "
                        "nfcod = %1")
             .replace(QStringLiteral("%2"), longo.left(120)),
         QStringLiteral(
             "update pro set prodes = 'ÓLEO DE SOJA REFINADO' where procod = 103; update pv "
             "set pvpedcli = '77810' where pvcod = 3"),
         [&](TNFe &n) {
             // 120 characters plus the 8 of the suffix make 128, over the 120 that xProd may hold;
             // the 18 of the order number exceed the 15 of xPed.
             n.Det[0].Prod.xProd = longo.left(120) + QStringLiteral(" UNIDADE");
             n.Det[0].Prod.xPed = QStringLiteral("PEDIDO-2026-000123");
         },
         225,
         [this](const TNFe &n) {
             EXPECT_EQ(n.Det[0].Prod.xProd.size(), 120);
             EXPECT_TRUE(n.Det[0].Prod.xProd.startsWith(QStringLiteral("PRODUTO COM DESCRICAO")));
             EXPECT_EQ(n.Det[0].Prod.xPed, QStringLiteral("PEDIDO-2026-000"));
             // The two cuts must be reported in the message log. The count holds because the loop
             // empties the log before each case.
             EXPECT_EQ(mensagens.size(), 2) << mensagens.join(QLatin1Char('\n')).toStdString();
             mensagens.clear();
         }},
        {"12 cash sale paid on the emission date",
         1038,
         kParcela + QStringLiteral("(%1001, 1, 13, %1, '%1', 1, 1, '2026-12-16', 142, 0, null)"),
         {},
         [](TNFe &n) {
             // Emptied first, so that the entry added next is the only payment of the document.
             n.pag.Clear();
             n.pag.New().tPag = fpSemPagamento;
         },
         100,
         [](const TNFe &n) {
             // A sale in cash on the day of issue is settled, so it gives a payment of the full
             // 142 and no instalment to bill.
             EXPECT_EQ(n.Cobr.Dup.Count(), 0);
             ASSERT_EQ(n.pag.Count(), 1);
             EXPECT_EQ(n.pag[0].tPag, fpDinheiro);
             EXPECT_EQ(double(n.pag[0].vPag), 142.0);
         }},
    };

    // Raised before use, so case 1 works on invoice 7001 and case 12 on 7012.
    int nfcod = 7000;
    for (const Falha &f : falhas) {
        SCOPED_TRACE(f.nome);
        mensagens.clear();
        copiarNota(++nfcod, f.modelo);
        if (!f.sql.isEmpty())
            db.exec(QString(f.sql).replace(QStringLiteral("%1"), QString::number(nfcod)));
        // Must come before the spoiling below, which changes the same engine document.
        f.depois(montar(nfcod));
        // Kept as bytes now, since the steps below reset this invoice's XML and build it again.
        const QByteArray depois = xmlGuardado(nfcod).toUtf8();
        ASSERT_FALSE(depois.isEmpty());

        if (f.antes) {
            // The checks above may have built other invoices: the row's document is built again.
            montagem->ResetarXML(nfcod);
            TNFe &velho = montar(nfcod);
            f.antes(velho);
            // Another number, so that the old document's outcome leaves the sound one's key free.
            velho.Ide.nNF += 100000;
            // The changed model is generated and signed anew, so a refusal comes from the data and
            // not from a signature that no longer fits. Invoice 7004 goes out here as number
            // 107004.
            const auto resposta = sefaz->autorizar(gerarDeNovo(engine));
            EXPECT_EQ(resposta.cStat, f.codigoAntes) << texto(resposta).toStdString();
        }
        const auto resposta = sefaz->autorizar(depois);
        EXPECT_EQ(resposta.cStat, 100) << texto(resposta).toStdString();
        // Rows of the company, parties, products and orders are read by later cases; the copied
        // invoice can stay, as the next case takes a new code.
        if (!f.desfazer.isEmpty())
            db.exec(f.desfazer);
    }
}
