/*
 * Computes where each item column sits, how wide its value box is and which caption fits. Code and
 * description are placed from the left, and all later columns keep their design positions plus the
 * extra template width. The discount setting selects between two layouts for the columns from 359
 * to 554, and captions that depend on width are chosen after it.
 */
#include "DANFeColunasItens.h"

#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

#include <cmath>

// With idaiComValor the document's discount total decides, not the discount of single items. A
// value outside the enum shows the column.
bool DANFeColunasItens::MostraDesconto(const TFxNFeDANFeRL &config, const TNFe &nfe) {
    switch (config.ImprimeDescAcrescItem) {
    case idaiNunca:
        return false;
    case idaiComValor:
        return nfe.Total.ICMSTot.vDesc.count() > 0;
    case idaiSempre:
        break;
    }
    return true;
}

DANFeColunasItens::DANFeColunasItens(const TFxNFeDANFeRL &config, const TNFe &nfe, double largura)
    : m_colunas(kQuantidade) {
    const double extra = largura - 740;
    const double cod = config.LarguraCodProd > 0 ? config.LarguraCodProd : 54;
    const Qt::Alignment centro = Qt::AlignHCenter;
    const Qt::Alignment direita = Qt::AlignRight;
    // Shifts every column after the description by the extra width: on a template 1000 wide the
    // NCM rule moves from 243 to 503. It also marks the column visible, so hiding one must come
    // after its call.
    auto def = [&](Coluna c, double divisor, double esquerda, double w, const QString &legenda,
                   Qt::Alignment a) {
        const double desloca = c == Codigo || c == Descricao ? 0 : extra;
        m_colunas[c] = {divisor + desloca, esquerda + desloca, w, legenda, a, true};
    };
    def(Codigo, 0, 1, cod - 2,
        cod < 114 ? QStringLiteral("CÓDIGO DO PROD. / SERV.")
                  : QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO"),
        Qt::AlignLeft);
    const double descEsq = cod + 2;
    // Portrait with a code column of 54 leaves 243 - 56 - 24 = 163 units. The short caption takes
    // over in portrait when the code column is wider than 144.
    const double descLarg = 243 - descEsq - 24 + extra;
    def(Descricao, cod, descEsq, descLarg,
        descLarg < 73 ? QStringLiteral("DESCR. PROD. / SERV.")
                      : QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO"),
        Qt::AlignLeft);
    const bool simples = nfe.Emit.CRT == crtSimplesNacional || nfe.Emit.CRT == crtMEI;
    def(NCM, 243, 244, 38, QStringLiteral("NCM / SH"), centro);
    def(CST, 282, 283, 23, simples ? QStringLiteral("CSOSN\n/ CST") : QStringLiteral("CST"),
        centro);
    def(CFOP, 307, 308, 21, QStringLiteral("CFOP"), centro);
    def(Unidade, 330, 331, 27, QStringLiteral("UNID."), centro);

    if (MostraDesconto(config, nfe)) {
        def(Quantidade, 359, 359, 45, {}, direita);
        def(ValorUnitario, 404, 405, 50, {}, direita);
        def(ValorTotal, 455, 455, 52, {}, direita);
        def(Desconto, 508, 509, 44, QStringLiteral("DESCONTO"), direita);
    } else {
        // Quantity, unit value and total share the discount's room: equal widths, a rule two
        // units after each and the next column four units after the rule.
        const double inicio = 359;
        const double fim = 554;
        // (554 - 359 - 12) / 3 gives 61: quantity starts at 359, unit value at 426 and total at
        // 493, which ends exactly at 554.
        const double w = std::round((fim - inicio - 12) / 3);
        def(Quantidade, inicio, inicio, w, {}, direita);
        def(ValorUnitario, inicio + w + 2, inicio + w + 6, w, {}, direita);
        const double totalEsq = inicio + 2 * w + 12;
        def(ValorTotal, inicio + 2 * w + 8, totalEsq, fim - totalEsq, {}, direita);
        def(Desconto, fim, fim, 0, QStringLiteral("DESCONTO"), direita);
        m_colunas[Desconto].visivel = false;
    }
    // At 61 units quantity and total get one-line captions, while unit value still breaks because
    // it needs 62. With the discount shown all three use the short or broken form.
    Definicao &q = m_colunas[Quantidade];
    q.legenda = q.largura < 48 ? QStringLiteral("QUANT.") : QStringLiteral("QUANTIDADE");
    Definicao &vu = m_colunas[ValorUnitario];
    vu.legenda =
        vu.largura < 62 ? QStringLiteral("VALOR\nUNITÁRIO") : QStringLiteral("VALOR UNITÁRIO");
    Definicao &vt = m_colunas[ValorTotal];
    vt.legenda = vt.largura < 53 ? QStringLiteral("VALOR\nTOTAL") : QStringLiteral("VALOR TOTAL");

    def(BaseICMS, 554, 555, 53, QStringLiteral("BASE\nCÁLC. ICMS"), direita);
    def(ValorICMS, 609, 610, 39, QStringLiteral("VALOR\nI.C.M.S."), direita);
    def(ValorIPI, 650, 651, 38, QStringLiteral("VALOR\nI.P.I."), direita);
    def(AliquotaICMS, 690, 691, 22, QStringLiteral("ALÍQUOTAS\nICMS"), direita);
    def(AliquotaIPI, 714, 715, 24, QStringLiteral("ALÍQUOTAS\nIPI"), direita);
    m_direita = 740 + extra;
}
