/*
 * Builds DANFE layouts in memory and checks the geometry, names and texts of the placed bands and
 * elements, without writing a PDF. Each test fills a TNFe from NotaExemplo, adjusts it or the
 * component's settings, calls GerarLayout and looks elements up by band and element name. Those
 * names are therefore part of what is tested: renaming one in the layout code breaks the lookups.
 * Pages, bands and elements are reached by reference or pointer into the ReportLayout, so the
 * layout has to stay alive while they are used.
 */
#include "DANFeColunasItens.h"
#include "DANFeTeste.h"
#include "NotaExemplo.h"
#include "ReportLabel.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

#include <gtest/gtest.h>

using DANFeTeste::elemento;
using DANFeTeste::elementos;

namespace {

// Returns -1 for a missing band, a height no placed band has, so the comparison fails instead of
// dereferencing null.
double alturaDoBand(const ReportPage &pagina, const QString &nome) {
    const PlacedBand *b = pagina.band(nome);
    return b ? b->height : -1;
}

// The search stays inside one band, so elements of the same name elsewhere on the page cannot be
// picked up. The first match wins, and -1 stands for a missing band or element.
double alturaDaMolduraNoBand(const ReportPage &pagina, const QString &band, const QString &nome) {
    const PlacedBand *b = pagina.band(band);
    if (!b)
        return -1;
    for (const PlacedElement &e : b->elements)
        if (e.element->name() == nome)
            return e.rect.height();
    return -1;
}

// Clears the list first, so the document ends with exactly the requested number whatever the
// sample held. The due date is left unset; the grid still places a text for it.
void duplicatas(TNFe &nfe, int quantidade) {
    nfe.Cobr.Dup.Clear();
    for (int i = 0; i < quantidade; ++i) {
        TDupCollectionItem &d = nfe.Cobr.Dup.Add();
        d.nDup = QString::number(i + 1);
        d.vDup = 10.0;
    }
}

} // namespace

// An instalment grid that does not grow by rows of four, or prints entries beyond 60.
TEST(DANFeLayout, GradeDeDuplicatas) {
    struct Caso {
        int duplicatas;
        double moldura;
        int entradas;
    };
    // Four instalments fit in a row: the first row makes the frame 27 high and each further row
    // adds 13. Five need two rows, 27 + 13 = 40, and nine need three, 53. With 61 the grid stops
    // at 60 entries, fifteen rows, which gives 27 + 13 * 14 = 209.
    const Caso casos[] = {{1, 27, 1}, {4, 27, 4}, {5, 40, 5}, {9, 53, 9}, {61, 27 + 13 * 14, 60}};
    TFxNFeDANFeRL danfe;
    for (const Caso &c : casos) {
        TNFe nfe;
        NotaExemplo::Simples(nfe, 1);
        duplicatas(nfe, c.duplicatas);
        const ReportLayout layout = danfe.GerarLayout(nfe);
        const ReportPage &p1 = layout.pages().front();
        EXPECT_DOUBLE_EQ(
            alturaDaMolduraNoBand(p1, QStringLiteral("duplicatas"), QStringLiteral("moldura")),
            c.moldura)
            << c.duplicatas;
        // The band is the frame plus a fixed 17, whatever the number of rows.
        EXPECT_DOUBLE_EQ(alturaDoBand(p1, QStringLiteral("duplicatas")), c.moldura + 17)
            << c.duplicatas;
        // Three texts per instalment: number, due date and value.
        EXPECT_EQ(int(elementos(p1, QStringLiteral("entrada")).size()), 3 * c.entradas)
            << c.duplicatas;
        // The dividers must stretch with the frame, or they would stop short of the added rows.
        for (const PlacedElement *divisor : elementos(p1, QStringLiteral("divisor")))
            EXPECT_DOUBLE_EQ(divisor->rect.height(), c.moldura);
    }
    // None, or the block switched off: no band.
    TNFe sem;
    NotaExemplo::Simples(sem, 1);
    // The temporary layout dies at the end of this statement, so the band pointer may be compared
    // with null here but not kept.
    EXPECT_EQ(danfe.GerarLayout(sem).pages().front().band(QStringLiteral("duplicatas")), nullptr);
    duplicatas(sem, 2);
    danfe.ExibeCampoDuplicata = false;
    EXPECT_EQ(danfe.GerarLayout(sem).pages().front().band(QStringLiteral("duplicatas")), nullptr);
}

// Payments shown outside the eipQuadro setting, or more than 16 of them.
TEST(DANFeLayout, GradeDePagamentos) {
    TNFe nfe;
    NotaExemplo::Simples(nfe, 1);
    // Two more than the grid holds, so the limit of 16 is exercised.
    for (int i = 0; i < 18; ++i)
        nfe.pag.Add().vPag = 1.0;
    TFxNFeDANFeRL danfe;
    // With the default setting the payments in the document produce no band.
    EXPECT_EQ(danfe.GerarLayout(nfe).pages().front().band(QStringLiteral("pagamentos")), nullptr);
    danfe.ExibeCampoDePagamento = eipQuadro;
    const ReportLayout layout = danfe.GerarLayout(nfe);
    const ReportPage &p1 = layout.pages().front();
    // Sixteen payments fill four rows: 27 for the first, 13 for each of the other three, and the
    // same 17 around the frame as for instalments.
    EXPECT_DOUBLE_EQ(alturaDoBand(p1, QStringLiteral("pagamentos")), 27 + 13 * 3 + 17);
    // Each payment has two texts. The instalment grid names its texts "entrada" too, so this count
    // relies on the sample having no instalments.
    EXPECT_EQ(int(elementos(p1, QStringLiteral("entrada")).size()), 2 * 16);
}

// The carrier frame not growing with the volumes, or a volume line missing.
TEST(DANFeLayout, VolumesAumentamOTransportador) {
    TFxNFeDANFeRL danfe;
    TNFe um;
    NotaExemplo::Simples(um, 1);
    um.Transp.Vol.Add().qVol = 1;
    TNFe tres;
    NotaExemplo::Rica(tres);
    // The expected heights below assume three volumes, so the test stops here if the sample
    // changes.
    ASSERT_EQ(tres.Transp.Vol.Count(), 3);
    const ReportLayout a = danfe.GerarLayout(um);
    const ReportLayout b = danfe.GerarLayout(tres);
    const ReportPage &pa = a.pages().front();
    const ReportPage &pb = b.pages().front();
    EXPECT_DOUBLE_EQ(alturaDoBand(pa, QStringLiteral("transportador")), 110);
    // The base height of 110 already covers one volume; each further one adds 11, giving 132 for
    // three.
    EXPECT_DOUBLE_EQ(alturaDoBand(pb, QStringLiteral("transportador")), 110 + 2 * 11);
    EXPECT_DOUBLE_EQ(alturaDaMolduraNoBand(pb, QStringLiteral("transportador"),
                                           QStringLiteral("molduraVolumes")) -
                         alturaDaMolduraNoBand(pa, QStringLiteral("transportador"),
                                               QStringLiteral("molduraVolumes")),
                     2 * 11);
    for (int v = 1; v <= 3; ++v) {
        const auto linha = elementos(pb, QStringLiteral("volume%1").arg(v));
        ASSERT_EQ(linha.size(), 6u) << v;
        EXPECT_DOUBLE_EQ(linha[0]->rect.top() -
                             elementos(pb, QStringLiteral("volume1"))[0]->rect.top(),
                         11.0 * (v - 1));
    }
    // The index is the text's position in the line: 1 is the kind of package and 4 a weight with
    // three decimals.
    EXPECT_EQ(elementos(pb, QStringLiteral("volume3"))[1]->text, QStringLiteral("PALLET"));
    EXPECT_EQ(elementos(pb, QStringLiteral("volume1"))[4]->text, QStringLiteral("350,750"));
}

// The discount column's room not going to quantity, unit value and total, or its column left
// on the page.
TEST(DANFeLayout, ColunaDeDescontoEscondida) {
    TNFe nfe;
    NotaExemplo::Simples(nfe, 2);
    TFxNFeDANFeRL danfe;
    using C = DANFeColunasItens;
    // The columns depend on both the settings and the document totals, so a new object is built
    // after each change instead of reusing one.
    const DANFeColunasItens com(danfe, nfe);
    EXPECT_TRUE(com[C::Desconto].visivel);
    EXPECT_DOUBLE_EQ(com[C::Quantidade].largura, 45);
    EXPECT_DOUBLE_EQ(com[C::ValorUnitario].esquerda, 405);
    EXPECT_DOUBLE_EQ(com[C::ValorUnitario].largura, 50);
    EXPECT_DOUBLE_EQ(com[C::ValorTotal].esquerda, 455);
    EXPECT_DOUBLE_EQ(com[C::ValorTotal].largura, 52);
    EXPECT_EQ(com[C::Quantidade].legenda, QStringLiteral("QUANT."));

    // The sample has no discount, so idaiComValor must hide the column just as idaiNunca does.
    for (TImprimeDescAcrescItem modo : {idaiNunca, idaiComValor}) {
        danfe.ImprimeDescAcrescItem = modo;
        const DANFeColunasItens sem(danfe, nfe);
        EXPECT_FALSE(sem[C::Desconto].visivel);
        // The freed room is shared out so that the three columns are each 61 wide. The rule stands
        // 2 after a column's end and the next column starts 4 after the rule: 359 + 61 = 420, rule
        // at 422, next start at 426. The same steps lead to 489 and 493, and the last column ends
        // at 554.
        EXPECT_DOUBLE_EQ(sem[C::Quantidade].esquerda, 359);
        EXPECT_DOUBLE_EQ(sem[C::Quantidade].largura, 61);
        EXPECT_DOUBLE_EQ(sem[C::ValorUnitario].divisor, 422);
        EXPECT_DOUBLE_EQ(sem[C::ValorUnitario].esquerda, 426);
        EXPECT_DOUBLE_EQ(sem[C::ValorUnitario].largura, 61);
        EXPECT_DOUBLE_EQ(sem[C::ValorTotal].divisor, 489);
        EXPECT_DOUBLE_EQ(sem[C::ValorTotal].esquerda, 493);
        EXPECT_DOUBLE_EQ(sem[C::ValorTotal].esquerda + sem[C::ValorTotal].largura, 554);
        // The wider columns also take the full captions; with the discount shown, quantity is
        // shortened to "QUANT.".
        EXPECT_EQ(sem[C::Quantidade].legenda, QStringLiteral("QUANTIDADE"));
        EXPECT_EQ(sem[C::ValorUnitario].legenda, QStringLiteral("VALOR\nUNITÁRIO"));
        EXPECT_EQ(sem[C::ValorTotal].legenda, QStringLiteral("VALOR TOTAL"));

        const ReportLayout layout = danfe.GerarLayout(nfe);
        const ReportPage &p1 = layout.pages().front();
        // Cell and caption names are built from the column's enum value, so both must be missing
        // from the page for the hidden column.
        EXPECT_EQ(elemento(p1, QStringLiteral("item%1").arg(C::Desconto)), nullptr);
        EXPECT_EQ(elemento(p1, QStringLiteral("legendaItem%1").arg(C::Desconto)), nullptr);
        const PlacedElement *quantidade = elemento(p1, QStringLiteral("item%1").arg(C::Quantidade));
        ASSERT_NE(quantidade, nullptr);
        // The column less the room kept between a right-aligned figure and the next rule.
        EXPECT_NEAR(quantidade->rect.width(), 61 - 3, 0.01);
    }
    // With a discount on the document idaiComValor shows the column.
    nfe.Total.ICMSTot.vDesc = 1.0;
    // The setting is still idaiComValor from the last pass of the loop, so the discount total
    // alone makes the column appear.
    EXPECT_TRUE(DANFeColunasItens(danfe, nfe)[C::Desconto].visivel);
}

// A long document losing items, the items header not repeated, the continuation caption missing
// or the page counter wrong.
TEST(DANFeLayout, NovecentosENoventaItensPaginam) {
    TNFe nfe;
    NotaExemplo::Simples(nfe, 990);
    TFxNFeDANFeRL danfe;
    const ReportLayout layout = danfe.GerarLayout(nfe);
    const int paginas = layout.pageCount();
    ASSERT_GT(paginas, 10);
    // One counter per item. Requiring exactly 1 at the end catches both an item lost at a page
    // break and one printed twice.
    std::vector<int> vistos(990, 0);
    for (const ReportPage &p : layout.pages()) {
        const PlacedElement *titulo = elemento(p, QStringLiteral("tituloItens"));
        ASSERT_NE(titulo, nullptr) << p.number;
        EXPECT_EQ(titulo->text,
                  p.number == 1 ? QStringLiteral("DADOS DO PRODUTO / SERVIÇOS")
                                : QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"));
        // The total is known only after pagination, yet page 1 must already show it.
        EXPECT_EQ(elemento(p, QStringLiteral("folha"))->text,
                  QStringLiteral("fl. %1/%2").arg(p.number).arg(paginas));
        // The stub and the additional data belong to page 1 only; the header to every page.
        EXPECT_EQ(p.band(QStringLiteral("canhoto")) != nullptr, p.number == 1);
        EXPECT_EQ(p.band(QStringLiteral("dadosAdicionais")) != nullptr, p.number == 1);
        EXPECT_NE(p.band(QStringLiteral("cabecalho")), nullptr);
        EXPECT_EQ(p.band(QStringLiteral("destinatario")) != nullptr, p.number == 1);
        // Starts below any real position, so the first row passes; after that each row must lie
        // lower than the one before, on a count that restarts with each page.
        double anterior = -1;
        for (const PlacedBand *b : p.bandsOf(BandKind::Detail)) {
            // ASSERT, not EXPECT, because the row becomes an index right after: a negative value
            // cast to size_t would read far outside the vector.
            ASSERT_GE(b->row, 0);
            ++vistos[size_t(b->row)];
            EXPECT_GT(b->top, anterior);
            anterior = b->top;
            EXPECT_GT(b->top, p.band(QStringLiteral("cabecalhoItens"))->top);
        }
    }
    for (int i = 0; i < 990; ++i)
        ASSERT_EQ(vistos[size_t(i)], 1) << "item " << i + 1;
    const ReportPage &ultima = layout.pages().back();
    // Here "item1" means the description column, not the first item; the last such element on the
    // last page must belong to item 990.
    EXPECT_EQ(elementos(ultima, QStringLiteral("item1")).back()->text,
              QStringLiteral("PRODUTO DE TESTE NÚMERO 990"));
}

// A landscape DANFE that runs off the paper, keeps the stub on later pages or drops blocks.
TEST(DANFeLayout, Paisagem) {
    TNFe nfe;
    NotaExemplo::Rica(nfe);
    for (int i = 0; i < 30; ++i)
        nfe.Det.Add() = nfe.Det[i % 12];
    TFxNFeDANFeRL danfe;
    danfe.TipoDANFE = tiPaisagem;
    // The application's margins and blocks (no invoice block).
    danfe.MargemSuperior = danfe.MargemInferior = 0.7;
    danfe.MargemEsquerda = danfe.MargemDireita = 0.5;
    danfe.ExibeCampoFatura = false;
    const ReportLayout layout = danfe.GerarLayout(nfe);
    EXPECT_EQ(layout.pageLayout().orientation(), QPageLayout::Landscape);
    // With a single page the check that the stub is absent from later pages would prove nothing.
    ASSERT_GT(layout.pageCount(), 1);
    const QSizeF papel = layout.paperSize();
    for (const ReportPage &p : layout.pages()) {
        EXPECT_EQ(p.band(QStringLiteral("canhoto")) != nullptr, p.number == 1);
        for (const PlacedBand &b : p.bands)
            for (const PlacedElement &e : b.elements) {
                // The 0.01 absorbs floating-point error in the converted positions; the limit is
                // the paper itself, not the margins.
                EXPECT_LE(e.rect.right(), papel.width() + 0.01) << e.element->name().toStdString();
                EXPECT_LE(e.rect.bottom(), papel.height() + 0.01)
                    << e.element->name().toStdString();
            }
    }
    const ReportPage &p1 = layout.pages().front();
    for (const QString &band : {QStringLiteral("cabecalho"), QStringLiteral("destinatario"),
                                QStringLiteral("calculoImposto"), QStringLiteral("transportador"),
                                QStringLiteral("duplicatas"), QStringLiteral("dadosAdicionais")})
        EXPECT_NE(p1.band(band), nullptr) << band.toStdString();
    // The stub runs along the left edge, left of every block.
    const PlacedElement *stub = elemento(p1, QStringLiteral("canhotoTexto"));
    ASSERT_NE(stub, nullptr);
    // Taller than wide shows that the text runs up the side of the sheet instead of across it.
    EXPECT_GT(stub->rect.height(), stub->rect.width());
    EXPECT_LT(stub->rect.right(), elemento(p1, QStringLiteral("natOp"))->rect.left());
    // The extra width goes to the item description.
    const PlacedElement *descricao = elemento(p1, QStringLiteral("item1"));
    ASSERT_NE(descricao, nullptr);
    // In portrait the columns after the description leave it less room, so a width above 400 shows
    // where the landscape gain went.
    EXPECT_GT(descricao->rect.width(), 400);
}

// Fonts not following Fonte.Nome, or the additional data leaving Times New Roman under Arial.
TEST(DANFeLayout, FamiliasDeFonte) {
    TNFe nfe;
    NotaExemplo::Rica(nfe);
    TFxNFeDANFeRL danfe;
    // The same component is reused, so a family kept from the previous pass would show up as a
    // mismatch.
    for (TNomeFonte nome : {nfCourierNew, nfArial, nfTimesNewRoman}) {
        danfe.Fonte.Nome = nome;
        const QString familia = nome == nfCourierNew ? QStringLiteral("Courier New")
                                : nome == nfArial    ? QStringLiteral("Arial")
                                                     : QStringLiteral("Times New Roman");
        const ReportLayout layout = danfe.GerarLayout(nfe);
        int rotulos = 0;
        for (const PlacedBand &b : layout.pages().front().bands) {
            const bool adicionais = b.name == QLatin1String("dadosAdicionais");
            for (const PlacedElement &e : b.elements) {
                // Frames, rules and other elements that are not labels have no font to compare and
                // are skipped.
                const auto *label = dynamic_cast<const ReportLabel *>(e.element.get());
                if (!label)
                    continue;
                ++rotulos;
                const bool textoAdicional = adicionais && (e.element->name() == "infCpl" ||
                                                           e.element->name() == "reservadoFisco");
                // The two additional-data texts use Times New Roman under both Arial and Times New
                // Roman; only Courier New carries through to them.
                const QString esperada = textoAdicional && nome != nfCourierNew
                                             ? QStringLiteral("Times New Roman")
                                             : familia;
                EXPECT_EQ(label->font().family(), esperada)
                    << e.element->name().toStdString() << " " << e.text.toStdString();
            }
        }
        // Guards against an empty check: if few labels were found, the comparisons above would
        // pass without having tested the page.
        EXPECT_GT(rotulos, 100);
    }
}

// A street number "0" printed, or the item text of an item's additional data not split at the
// engine's break character.
TEST(DANFeLayout, EnderecoSemNumeroEItemComQuebra) {
    TNFe nfe;
    NotaExemplo::Simples(nfe, 1);
    nfe.Dest.EnderDest.nro = QStringLiteral("0");
    nfe.Det[0].infAdProd = QStringLiteral("PRIMEIRA|SEGUNDA");
    TFxNFeDANFeRL danfe;
    const ReportLayout layout = danfe.GerarLayout(nfe);
    const ReportPage &p1 = layout.pages().front();
    // The comma goes away together with the number, so the complement follows the street name
    // directly.
    EXPECT_EQ(elemento(p1, QStringLiteral("destEndereco"))->text,
              QStringLiteral("RUA DAS ACÁCIAS LOJA 2"));
    EXPECT_EQ(elemento(p1, QStringLiteral("item1"))->text,
              QStringLiteral("PRODUTO DE TESTE NÚMERO 1\nPRIMEIRA\nSEGUNDA"));
    // The row grew to hold its three lines.
    EXPECT_GT(p1.bandsOf(BandKind::Detail).front()->height, 12 * 2);
}

// Additional data lost when it does not fit: cut mid-word, the continuation missing, or the
// continuation left on page 1.
TEST(DANFeLayout, DadosAdicionaisCrescemOuContinuam) {
    TNFe nfe;
    NotaExemplo::Simples(nfe, 3);
    // Numbered words are all different, so a lost, repeated or reordered one changes the joined
    // text compared below.
    QStringList palavras;
    for (int i = 0; i < 300; ++i)
        palavras << QStringLiteral("palavra%1").arg(i);
    nfe.InfAdic.infCpl = palavras.join(QLatin1Char(' '));

    TFxNFeDANFeRL danfe;
    const ReportLayout cortado = danfe.GerarLayout(nfe);
    ASSERT_EQ(cortado.pageCount(), 2);
    const ReportPage &p1 = cortado.pages()[0];
    const ReportPage &p2 = cortado.pages()[1];
    // By default the box keeps its height of 169 and the overflow moves to page 2.
    EXPECT_DOUBLE_EQ(alturaDoBand(p1, QStringLiteral("dadosAdicionais")), 169);
    EXPECT_EQ(p1.band(QStringLiteral("continuacaoDadosAdicionais")), nullptr);
    ASSERT_NE(p2.band(QStringLiteral("continuacaoDadosAdicionais")), nullptr);
    const QString caixa = elemento(p1, QStringLiteral("infCpl"))->text;
    const QString resto = elemento(p2, QStringLiteral("textoContinuacao"))->text;
    // The cut falls on a space that belongs to neither part, so joining the two with one space
    // must give back the original exactly.
    EXPECT_EQ(caixa + QLatin1Char(' ') + resto, nfe.InfAdic.infCpl);

    // Settings accumulate on the same component: the continuation now goes on page 1, where three
    // items leave room for it.
    danfe.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina = true;
    const ReportLayout mesmaPagina = danfe.GerarLayout(nfe);
    EXPECT_EQ(mesmaPagina.pageCount(), 1);
    EXPECT_NE(mesmaPagina.pages()[0].band(QStringLiteral("continuacaoDadosAdicionais")), nullptr);

    // The previous setting stays on. Once the box grows to hold the whole text nothing is left
    // over, so no continuation band may appear.
    danfe.ExpandirDadosAdicionaisAuto = true;
    const ReportLayout crescido = danfe.GerarLayout(nfe);
    const ReportPage &c1 = crescido.pages()[0];
    EXPECT_GT(alturaDoBand(c1, QStringLiteral("dadosAdicionais")), 169);
    EXPECT_EQ(elemento(c1, QStringLiteral("infCpl"))->text, nfe.InfAdic.infCpl);
    EXPECT_EQ(c1.band(QStringLiteral("continuacaoDadosAdicionais")), nullptr);
    // The footer line follows the frame.
    const PlacedElement *moldura = elemento(c1, QStringLiteral("molduraDadosAdicionais"));
    const PlacedElement *sistema = elemento(c1, QStringLiteral("sistema"));
    // The footer keeps a gap of 1 below the frame, so it must move down as the frame grows.
    EXPECT_NEAR(sistema->rect.top(), moldura->rect.bottom() + 1, 0.01);
}
