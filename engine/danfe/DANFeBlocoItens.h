#pragma once
// The item rows of the DANFE: the column header repeated on every page ("DADOS DO PRODUTO /
// SERVIÇOS", "CONTINUAÇÃO ..." from page 2), one row per item with its dividers, bottom rule and
// alternate shading, and the row of the item's own additional text. Fills the rows through the
// report's row callback; lives as long as the report it builds. Throws nothing.
#include "DANFeColunasItens.h"

#include <array>

class DANFeContexto;
class Report;
class ReportBand;
class ReportFrame;
class ReportLabel;

class DANFeBlocoItens {
public:
    DANFeBlocoItens(Report &report, const DANFeContexto &ctx);
    DANFeBlocoItens(const DANFeBlocoItens &) = delete;
    DANFeBlocoItens &operator=(const DANFeBlocoItens &) = delete;

    const DANFeColunasItens &Colunas() const { return m_colunas; }
    double AlturaLinha() const { return m_alturaLinha; }
    static constexpr double kAlturaCabecalho = 31;
    // Height of the "ALÍQUOTAS" line over the two rate captions.
    static constexpr double kAlturaAliquotas = 8;

private:
    void cabecalho(Report &report);
    void linhas(Report &report);
    void preencher(int indice);

    const DANFeContexto &m_ctx;
    DANFeColunasItens m_colunas;
    double m_alturaLinha;
    std::array<ReportLabel *, DANFeColunasItens::kQuantidade> m_valores{};
    ReportFrame *m_sombra = nullptr;
    ReportFrame *m_sombraAdicional = nullptr;
    ReportLabel *m_adicional = nullptr;
    bool m_temAdicional = false;
};
