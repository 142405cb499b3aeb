/*
 * Draws the receipt stub of the DANFE, either as a band across the page or turned along its left
 * edge. Montar and MontarLateral each create the band and a Tracador, and desenhar then picks one
 * of two layouts by PosCanhotoLayout. The layouts work purely in stub coordinates, and Tracador
 * turns these into page positions, so the same drawing code serves both directions. Altura fixes
 * the stub's height for drawing, band size and side width alike. The bands are set to print on
 * page 1 only.
 */
#include "DANFeBlocoCanhoto.h"

#include "DANFeBlocoEmitente.h"
#include "DANFeContexto.h"
#include "DANFeElementoGirado.h"
#include "DANFeFormato.h"
#include "EReportError.h"
#include "Report.h"
#include "ReportBarcode.h"
#include "ReportFrame.h"
#include "ReportLabel.h"
#include "ReportLine.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

#include <algorithm>

namespace {

// TextoRecebemos fills the %s by plain text replacement, not by printf-style formatting, so the
// marker must stay exactly as written.
const QString kModeloRecebemos = QStringLiteral(
    "RECEBEMOS DE %s OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO");

// Draws the stub in its own coordinates (740 wide, as high as the stub), either straight on the
// band or turned along the left edge.
class Tracador {
public:
    // m_fator stretches the 740-unit length to comprimento and is applied only when turned; the
    // straight case scales through ctx.x and ctx.w instead.
    Tracador(ReportBand &band, const DANFeContexto &ctx, double comprimento, bool girado)
        : m_band(band), m_ctx(ctx), m_girado(girado), m_fator(comprimento / 740) {}

    QRectF mapear(const QRectF &r) const {
        if (!m_girado)
            return QRectF(m_ctx.x(r.left()), r.top(), m_ctx.w(r.width()), r.height());
        // A quarter turn counter-clockwise: the stub's top becomes the left side and its right end
        // the top of the page. With comprimento 1110 the factor is 1.5, so the rectangle (602, 0,
        // 138, 57) lands at left 0, top 0, 57 wide and 207 high. Only the length is scaled, never
        // the stub's height.
        return QRectF(r.top(), (740 - r.right()) * m_fator, r.height(), r.width() * m_fator);
    }
    ReportFrame &moldura(const QRectF &r) {
        const QRectF m = mapear(r);
        ReportFrame &f = m_band.add<ReportFrame>(m.left(), m.top(), m.width(), m.height());
        f.setLineWidth(0.75);
        return f;
    }
    ReportLine &linha(double x1, double y1, double x2, double y2) {
        // Turning swaps the direction: the divider at x = 602 is vertical in the stub but
        // horizontal on the turned page. Since the choice is just "x1 equals x2", lines must be
        // parallel to an axis.
        const bool vertical = (x1 == x2) != m_girado;
        // Sorting the ends lets callers give them in either order. The mapped rectangle has no
        // thickness, so the line element is made 1 unit thick and shifted by 0.5 to stay centred
        // on it.
        const QRectF r = mapear(QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)),
                                       QPointF(std::max(x1, x2), std::max(y1, y2))));
        ReportLine &l = vertical ? m_band.add<ReportLine>(r.left() - 0.5, r.top(), 1, r.height(),
                                                          ReportLine::Orientation::Vertical)
                                 : m_band.add<ReportLine>(r.left(), r.top() - 0.5, r.width(), 1);
        l.setLineWidth(0.75);
        return l;
    }
    ReportElement &texto(const QRectF &r, const QString &t, const QFont &fonte,
                         Qt::Alignment alinhamento, bool quebra = false) {
        // The 1 by 1 size is a placeholder; adicionar supplies the real rectangle once the
        // direction is known.
        auto label = std::make_unique<ReportLabel>(0, 0, 1, 1, t);
        label->setFont(fonte);
        label->setAlignment(alinhamento);
        label->setWordWrap(quebra);
        label->setShrinkToFit(4);
        return adicionar(r, std::move(label));
    }
    ReportElement &barras(const QRectF &r, const QString &digitos) {
        auto barcode = std::make_unique<ReportBarcode>(0, 0, 1, 1);
        barcode->setFitToWidth(true);
        // Digits that are odd in number are skipped and an EReportError is swallowed, so a bad key
        // does not stop the stub from being drawn. The element is added anyway and the caller can
        // name it.
        try {
            if (digitos.size() % 2 == 0)
                barcode->setDigits(digitos);
        } catch (const EReportError &) {
        }
        return adicionar(r, std::move(barcode));
    }

private:
    ReportElement &adicionar(const QRectF &r, std::unique_ptr<ReportElement> e) {
        const QRectF m = mapear(r);
        // When turned, the wrapper takes ownership of the element and receives the page rectangle;
        // otherwise the element itself gets it. Callers set the name on whatever is returned,
        // hence the common ReportElement type.
        if (m_girado)
            return m_band.add(std::make_unique<DANFeElementoGirado>(m, std::move(e)));
        e->setGeometry(m);
        return m_band.add(std::move(e));
    }

    // The band and context are held by reference, so a Tracador must not outlive the call that
    // builds the stub.
    ReportBand &m_band;
    const DANFeContexto &m_ctx;
    bool m_girado;
    double m_fator;
};

void desenharPadrao(Tracador &t, const DANFeContexto &ctx, double altura) {
    const DANFeEstilo &e = ctx.estilo;
    const TNFe &nfe = ctx.nfe;
    const bool resumo = ctx.config.ExibeResumoCanhoto;
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;
    t.moldura(QRectF(0, 0, 740, altura));
    t.linha(602, 0, 602, altura);
    t.texto(QRectF(4, 2, 594, 11), DANFeBlocoCanhoto::TextoRecebemos(ctx), e.Canhoto(6),
            Qt::AlignLeft | Qt::AlignVCenter)
        .setName(QStringLiteral("canhotoTexto"));
    if (resumo)
        t.texto(QRectF(4, 13, 594, 10), DANFeBlocoCanhoto::Resumo(ctx), e.Texto(6), centro)
            .setName(QStringLiteral("canhotoResumo"));
    // Without the summary the signature boxes move up by its line.
    const double regua = resumo ? 25 : 15;
    // Captions sit 3 units under the rule in both cases: 25 gives 28 and 15 gives 18. The height
    // stays 57, so the signing space is 32 units with the summary and 42 without.
    const double legendas = resumo ? 28 : 18;
    t.linha(0, regua, 602, regua);
    t.linha(102, regua, 102, altura);
    t.texto(QRectF(3, legendas, 97, 8), QStringLiteral("DATA DE RECEBIMENTO"), e.Legenda(),
            Qt::AlignLeft | Qt::AlignTop);
    t.texto(QRectF(105, legendas, 495, 8),
            QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), e.Legenda(),
            Qt::AlignLeft | Qt::AlignTop);
    t.texto(QRectF(602, 4, 138, 18), QStringLiteral("NF-e"), e.Texto(12, true), centro);
    t.texto(QRectF(602, 23, 138, 14),
            QStringLiteral("Nº ") +
                DANFeFormato::NumeroDocumento(nfe.Ide.nNF, ctx.config.FormatarNumeroDocumento),
            e.Texto(9, true), centro);
    t.texto(QRectF(602, 37, 138, 14), QStringLiteral("SÉRIE ") + DANFeFormato::Serie(nfe.Ide.serie),
            e.Texto(9, true), centro);
}

void desenharBarras(Tracador &t, const DANFeContexto &ctx, double altura) {
    const DANFeEstilo &e = ctx.estilo;
    const TNFe &nfe = ctx.nfe;
    const bool resumo = ctx.config.ExibeResumoCanhoto;
    QFont mono(QStringLiteral("Courier New"));
    mono.setPointSizeF(6);
    t.moldura(QRectF(0, 0, 740, altura));
    t.linha(445, 0, 445, altura);
    t.texto(QRectF(4, 2, 438, 20), DANFeBlocoCanhoto::TextoRecebemos(ctx), mono,
            Qt::AlignLeft | Qt::AlignTop, true)
        .setName(QStringLiteral("canhotoTexto"));
    if (resumo)
        t.texto(QRectF(4, 23, 438, 20), DANFeBlocoCanhoto::Resumo(ctx), mono,
                Qt::AlignLeft | Qt::AlignTop, true)
            .setName(QStringLiteral("canhotoResumo"));
    // The rule moves by the same 20 units as Altura does: 85 - 45 and 65 - 25 both leave 40 units
    // for signing. Change the two together.
    const double regua = resumo ? 45 : 25;
    t.linha(0, regua, 445, regua);
    t.linha(102, regua, 102, altura);
    t.texto(QRectF(3, regua + 3, 97, 8), QStringLiteral("DATA DE RECEBIMENTO"), e.Legenda(),
            Qt::AlignLeft | Qt::AlignTop);
    t.texto(QRectF(105, regua + 3, 338, 8),
            QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), e.Legenda(),
            Qt::AlignLeft | Qt::AlignTop);
    const Qt::Alignment linha = Qt::AlignLeft | Qt::AlignVCenter;
    t.texto(QRectF(450, 3, 38, 12), QStringLiteral("NF-e"), e.Texto(9, true), linha);
    t.texto(QRectF(490, 3, 108, 12),
            QStringLiteral("Nº ") +
                DANFeFormato::NumeroDocumento(nfe.Ide.nNF, ctx.config.FormatarNumeroDocumento),
            e.Texto(9, true), linha);
    t.texto(QRectF(600, 3, 136, 12), QStringLiteral("SÉRIE ") + DANFeFormato::Serie(nfe.Ide.serie),
            e.Texto(9, true), linha);
    // Starts at 18 and ends 4 units above the stub's lower edge: 63 high in an 85-unit stub, 43 in
    // one of 65.
    t.barras(QRectF(450, 18, 285, altura - 22), DANFeFormato::Digitos(nfe.infNFe.ID))
        .setName(QStringLiteral("canhotoCodigoBarras"));
}

void desenhar(Tracador &t, const DANFeContexto &ctx, double altura) {
    // Any value other than prlBarra gets the standard layout. Altura makes the same test and has
    // to agree, or the drawing would not match its band.
    if (ctx.config.PosCanhotoLayout == prlBarra)
        desenharBarras(t, ctx, altura);
    else
        desenharPadrao(t, ctx, altura);
}

bool somentePrimeiraPagina(ReportBand &, int pagina) {
    return pagina == 1;
}

// Affects only elements already in the band, so it must run after the drawing. The band itself and
// its height are untouched.
void esconder(ReportBand &band) {
    for (const auto &el : band.elements())
        el->setVisible(false);
}

} // namespace

QString DANFeBlocoCanhoto::TextoRecebemos(const DANFeContexto &ctx) {
    QString texto = kModeloRecebemos;
    // The replacement works on a local copy; the shared template keeps its marker for the next
    // document.
    return texto.replace(QStringLiteral("%s"), DANFeBlocoEmitente::Nome(ctx));
}

QString DANFeBlocoCanhoto::Resumo(const DANFeContexto &ctx) {
    // A configured text replaces the whole summary, with no fields merged into it. Whether a
    // summary appears at all is decided by the layouts, not here.
    if (!ctx.config.TextoResumoCanhoto.isEmpty())
        return ctx.config.TextoResumoCanhoto;
    const TNFe &nfe = ctx.nfe;
    return QStringLiteral("EMISSÃO: ") + DANFeFormato::Data(nfe.Ide.dEmi) +
           QStringLiteral("  -  ") + QStringLiteral("DEST. / REM.: ") + nfe.Dest.xNome +
           QStringLiteral("  -  ") + QStringLiteral("VALOR TOTAL: R$ ") +
           DANFeFormato::Valor(nfe.Total.ICMSTot.vNF);
}

double DANFeBlocoCanhoto::LarguraLateral(const TFxNFeDANFeRL &config) {
    // On the side, the stub's height becomes its width, so the standard layout takes 57 plus the
    // divider. MontarLateral places its cut line by the same two values.
    return Altura(config) + kAlturaDivisor;
}

double DANFeBlocoCanhoto::Altura(const TFxNFeDANFeRL &config) {
    if (config.PosCanhotoLayout == prlBarra)
        return config.ExibeResumoCanhoto ? 85 : 65;
    // The same with or without the summary, because this layout shifts its rule inside a fixed
    // height.
    return 57;
}

void DANFeBlocoCanhoto::Montar(Report &report, const DANFeContexto &ctx, BandKind tipo) {
    const double altura = Altura(ctx.config);
    auto canhoto = [&]() {
        ReportBand &band = report.addBand(tipo, altura, QStringLiteral("canhoto"));
        band.setBeforePrint(somentePrimeiraPagina);
        Tracador t(band, ctx, 740, false);
        desenhar(t, ctx, altura);
        if (ctx.config.FormularioContinuo)
            esconder(band);
    };
    auto divisor = [&]() {
        ReportBand &band = report.addBand(tipo, kAlturaDivisor, QStringLiteral("canhotoDivisor"));
        band.setBeforePrint(somentePrimeiraPagina);
        ReportLine &l = band.add<ReportLine>(ctx.x(0), kAlturaDivisor / 2 - 0.5, ctx.w(740), 1);
        l.setLineStyle(Qt::DotLine);
        l.setLineWidth(0.75);
        if (ctx.config.FormularioContinuo)
            l.setVisible(false);
    };
    // The cut line has to fall between the stub and the rest of the page: above the stub at the
    // foot, below it at the head. The order of these calls decides that.
    if (tipo == BandKind::PageFooter) {
        divisor();
        canhoto();
    } else {
        canhoto();
        divisor();
    }
}

void DANFeBlocoCanhoto::MontarLateral(Report &report, const DANFeContexto &ctx,
                                      double comprimento) {
    // The band is declared with height 0 although its elements reach down to comprimento, so the
    // stub stands beside the page's content instead of claiming height above it.
    ReportBand &band = report.addBand(BandKind::PageHeader, 0, QStringLiteral("canhoto"));
    band.setBeforePrint(somentePrimeiraPagina);
    const double altura = Altura(ctx.config);
    Tracador t(band, ctx, comprimento, true);
    desenhar(t, ctx, altura);
    // Added directly in page coordinates, not through the Tracador, and centred in the divider
    // strip right of the stub. It comes before esconder so that it is hidden with the rest on
    // continuous forms.
    ReportLine &corte = band.add<ReportLine>(altura + kAlturaDivisor / 2 - 0.5, 0, 1, comprimento,
                                             ReportLine::Orientation::Vertical);
    corte.setLineStyle(Qt::DotLine);
    corte.setLineWidth(0.75);
    if (ctx.config.FormularioContinuo)
        esconder(band);
}
