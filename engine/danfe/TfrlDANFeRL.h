#pragma once
// One DANFE report: the bands of one document laid out on A4 by the template's geometry. The
// portrait (TfrlDANFeRLRetrato) and landscape (TfrlDANFeRLPaisagem) templates fill the same blocks
// by the same rules and differ in orientation, block width and the place of the receipt stub. An
// instance lives for one print: prepared once, laid out, freed. Reads the document and the
// settings it was given, which must outlive it. Throws nothing of its own; the report engine's
// EReportError passes through Gerar().
#include "Report.h"

#include <QString>
#include <memory>

class DANFeBlocoItens;
class DANFeContexto;
class TFxNFeDANFeRL;
class TNFe;

class TfrlDANFeRL {
public:
    TfrlDANFeRL(const TNFe &nfe, const TFxNFeDANFeRL &config, const QString &quebraLinha, bool pdf);
    virtual ~TfrlDANFeRL();
    TfrlDANFeRL(const TfrlDANFeRL &) = delete;
    TfrlDANFeRL &operator=(const TfrlDANFeRL &) = delete;

    // Prepares on first use and paginates.
    ReportLayout Gerar();
    // The report's title after preparation: the access key's digits.
    const QString &Titulo() const { return m_titulo; }

protected:
    struct Geometria {
        QPageLayout::Orientation orientacao = QPageLayout::Portrait;
        bool canhotoLateral = false;
        // Design height of the additional-data band.
        double alturaDadosAdicionais = 169;
        // Height of one row of boxes; 0 takes AltLinhaComun.
        double alturaLinha = 0;
    };
    virtual Geometria geometria() const = 0;
    // Left edge and width of the blocks on a page body `larguraCorpo` wide.
    virtual double esquerdaBlocos() const = 0;
    virtual double larguraBlocos(double larguraCorpo) const = 0;

    const TFxNFeDANFeRL &config() const { return m_config; }

private:
    void preparar();
    void marcaDagua();
    double alturasPagina1(const Report &report) const;

    const TNFe &m_nfe;
    const TFxNFeDANFeRL &m_config;
    QString m_quebraLinha;
    bool m_pdf;
    Report m_report;
    std::unique_ptr<DANFeContexto> m_ctx;
    std::unique_ptr<DANFeBlocoItens> m_itens;
    QString m_titulo;
    bool m_preparado = false;
};
