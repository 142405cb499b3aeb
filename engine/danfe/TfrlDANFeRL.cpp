/*
 * Builds one DANFE as bands on m_report and paginates it, taking page shape and block placement
 * from the virtual methods of the derived template. preparar runs once, in a fixed order: page
 * setup, context, blocks, additional data, watermark. The order matters because the context needs
 * the final body size, and the additional data is sized from the height that the bands before it
 * leave free. The watermark is placed later still, by a callback that works on the laid-out pages.
 */
#include "TfrlDANFeRL.h"

#include "DANFeBlocoCabecalho.h"
#include "DANFeBlocoCanhoto.h"
#include "DANFeBlocoDadosAdicionais.h"
#include "DANFeBlocoDestinatario.h"
#include "DANFeBlocoFaixas.h"
#include "DANFeBlocoFatura.h"
#include "DANFeBlocoGrade.h"
#include "DANFeBlocoISSQN.h"
#include "DANFeBlocoImposto.h"
#include "DANFeBlocoItens.h"
#include "DANFeBlocoLocal.h"
#include "DANFeBlocoTransportador.h"
#include "DANFeContexto.h"
#include "DANFeFormato.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// A logo is a file name or the picture's bytes themselves; anything else is no logo.
QImage carregarImagem(const QString &origem) {
    if (origem.trimmed().isEmpty())
        return {};
    QImage imagem;
    if (QFileInfo(origem).isFile()) {
        imagem.load(origem);
        return imagem;
    }
    // Not a file, so the string is read as picture bytes, one per character; a failed load leaves
    // the image null.
    imagem.loadFromData(origem.toLatin1());
    return imagem;
}

const double kLarguraMarcaDagua = 327;
const double kAlturaMarcaDagua = 234;

} // namespace

TfrlDANFeRL::TfrlDANFeRL(const TNFe &nfe, const TFxNFeDANFeRL &config, const QString &quebraLinha,
                         bool pdf)
    : m_nfe(nfe), m_config(config), m_quebraLinha(quebraLinha), m_pdf(pdf) {}

// Defined here because the unique_ptr members need the complete DANFeContexto and DANFeBlocoItens,
// which the header only declares.
TfrlDANFeRL::~TfrlDANFeRL() = default;

// The flag keeps a second call from appending all the bands again; it just paginates once more.
ReportLayout TfrlDANFeRL::Gerar() {
    if (!m_preparado) {
        preparar();
        m_preparado = true;
    }
    return m_report.layout();
}

// Sums the visible bands that take room on page 1 whatever the number of items. Detail is left
// out, as the caller adds one item row itself, and so is Summary.
double TfrlDANFeRL::alturasPagina1(const Report &report) const {
    double soma = 0;
    for (const auto &band : report.bands())
        if (band->isVisible() && band->kind() != BandKind::Detail &&
            band->kind() != BandKind::Summary)
            soma += band->height();
    return soma;
}

void TfrlDANFeRL::preparar() {
    const TFxNFeDANFeRL &cfg = m_config;
    const Geometria geo = geometria();
    m_report.setOrientation(geo.orientacao);
    m_report.setMarginsMillimetres(
        QMarginsF(cfg.MargemEsquerda, cfg.MargemSuperior, cfg.MargemDireita, cfg.MargemInferior));
    if (cfg.AlterarEscalaPadrao && cfg.NovaEscala > 0)
        m_report.setScalePercent(cfg.NovaEscala * 100.0 / 96.0);
    // Read after orientation, margins and scale are set, since the block width and the height
    // limits below are derived from it.
    const QSizeF corpo = m_report.bodySize();

    // Held as a member because m_itens is built with a reference to it; m_itens is declared later
    // and so is destroyed first.
    m_ctx = std::make_unique<DANFeContexto>(m_nfe, cfg, m_quebraLinha, m_pdf, esquerdaBlocos(),
                                            larguraBlocos(corpo.width()), geo.alturaLinha);
    m_ctx->logo = carregarImagem(cfg.Logo);
    const DANFeContexto &ctx = *m_ctx;

    // A lateral stub overrides PosCanhoto. Otherwise the stub goes in the page header here, or for
    // prRodape in the footer further down.
    if (geo.canhotoLateral)
        DANFeBlocoCanhoto::MontarLateral(m_report, ctx, corpo.height());
    else if (cfg.PosCanhoto != prRodape)
        DANFeBlocoCanhoto::Montar(m_report, ctx, BandKind::PageHeader);
    ReportBand &cabecalho = DANFeBlocoCabecalho::Montar(m_report, ctx);

    DANFeBlocoDestinatario::Montar(m_report, ctx);
    DANFeBlocoLocal::Montar(m_report, ctx, m_nfe.Retirada,
                            QStringLiteral("INFORMAÇÕES DO LOCAL DE RETIRADA"),
                            QStringLiteral("retirada"));
    DANFeBlocoLocal::Montar(m_report, ctx, m_nfe.Entrega,
                            QStringLiteral("INFORMAÇÕES DO LOCAL DE ENTREGA"),
                            QStringLiteral("entrega"));
    DANFeBlocoFatura::Montar(m_report, ctx);
    DANFeBlocoGrade::Duplicatas(m_report, ctx);
    DANFeBlocoGrade::Pagamentos(m_report, ctx);
    DANFeBlocoImposto::Montar(m_report, ctx);
    DANFeBlocoTransportador::Montar(m_report, ctx);
    DANFeBlocoFaixas::Montar(m_report, ctx);
    m_itens = std::make_unique<DANFeBlocoItens>(m_report, ctx);
    DANFeBlocoISSQN::Montar(m_report, ctx);
    if (!geo.canhotoLateral && cfg.PosCanhoto == prRodape)
        DANFeBlocoCanhoto::Montar(m_report, ctx, BandKind::PageFooter);

    // Page 1 keeps its blocks and at least one item row; the additional data may take the rest.
    const double ocupado = alturasPagina1(m_report) + m_itens->AlturaLinha() + 2;
    double colunas = 0;
    for (const auto &band : m_report.bands())
        if (band->isVisible() && band->kind() == BandKind::ColumnHeader)
            colunas += band->height();
    // Must come after the other blocks, whose heights make up ocupado. With a body of 1060, blocks
    // of 800 and an item row of 18, ocupado is 820 and the first limit is 240. The second limit
    // takes off just the header, the column headers and 4 units.
    DANFeBlocoDadosAdicionais::Montar(m_report, ctx, geo.alturaDadosAdicionais,
                                      corpo.height() - ocupado,
                                      corpo.height() - cabecalho.height() - colunas - 4);
    marcaDagua();
    m_titulo = DANFeFormato::Digitos(m_nfe.infNFe.ID);
}

// A blank name, a missing file or an unreadable picture simply leaves the report without a
// watermark.
void TfrlDANFeRL::marcaDagua() {
    const QString arquivo = m_config.Marcadagua;
    if (arquivo.trimmed().isEmpty() || !QFileInfo(arquivo).isFile())
        return;
    QImage imagem;
    if (!imagem.load(arquivo))
        return;
    const double esquerda = m_ctx->x(241);
    // The callback captures esquerda by value, so it does not depend on this object when it runs.
    m_report.setWatermark(
        imagem, 1, [esquerda](const ReportPage &pagina, const ReportLayout &layout) {
            const QRectF desenho(esquerda, 300, kLarguraMarcaDagua, kAlturaMarcaDagua);
            QRectF papel = layout.toPaper(desenho);
            if (pagina.number != 1)
                return papel;
            // On page 1 it stands centred between the items header and the additional data.
            const PlacedBand *itens = pagina.band(QStringLiteral("cabecalhoItens"));
            const PlacedBand *dados = pagina.band(QStringLiteral("dadosAdicionais"));
            if (!itens || !dados)
                return papel;
            // With the band tops at 400 and 800 the centre is 600, and a mark 200 high starts at
            // 500. If either band is absent from the page, the fixed position is kept.
            const double centro = (itens->top + dados->top) / 2;
            papel.moveTop(centro - papel.height() / 2);
            return papel;
        });
}
