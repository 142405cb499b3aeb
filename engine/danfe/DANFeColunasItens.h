#pragma once
// The geometry and captions of the item columns: the dividers and the value boxes of code,
// description, NCM, CST, CFOP, unit, quantity, unit value, total, discount, ICMS base and value,
// IPI value and the two rates. The description takes whatever width the template has beyond the
// 740 units of the design; a hidden discount column gives its room to quantity, unit value and
// total. Value type; throws nothing.
#include <QString>
#include <Qt>
#include <vector>

class TFxNFeDANFeRL;
class TNFe;

class DANFeColunasItens {
public:
    enum Coluna {
        Codigo,
        Descricao,
        NCM,
        CST,
        CFOP,
        Unidade,
        Quantidade,
        ValorUnitario,
        ValorTotal,
        Desconto,
        BaseICMS,
        ValorICMS,
        ValorIPI,
        AliquotaICMS,
        AliquotaIPI,
        kQuantidade
    };

    struct Definicao {
        double divisor = 0;  // the rule at the column's left edge
        double esquerda = 0; // the value box
        double largura = 0;
        QString legenda;
        Qt::Alignment alinhamento = Qt::AlignLeft;
        bool visivel = true;
    };

    // `largura` is the template's block width (740 in portrait).
    DANFeColunasItens(const TFxNFeDANFeRL &config, const TNFe &nfe, double largura = 740);

    const Definicao &operator[](Coluna c) const { return m_colunas[c]; }
    double Direita() const { return m_direita; }
    // Whether the discount column shows for this document.
    static bool MostraDesconto(const TFxNFeDANFeRL &config, const TNFe &nfe);

private:
    std::vector<Definicao> m_colunas;
    double m_direita = 740;
};
