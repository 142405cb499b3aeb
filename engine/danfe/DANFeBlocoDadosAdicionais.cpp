/*
 * Splits the additional text between a box on page 1 and as many continuation bands as it needs.
 * Montar composes the whole text, works out the room inside the frame and has Cortar return the
 * part that fits, with the rest handed back by reference. Once the box is drawn, a rest that is
 * more than blanks goes to continuacao, which calls Cortar again for each band until nothing is
 * left. Every cut relies on line counts from ReportTextLayout, so the text must be drawn with the
 * same font and width it was measured with.
 */
#include "DANFeBlocoDadosAdicionais.h"

#include "DANFeContexto.h"
#include "DANFeDesenho.h"
#include "DANFeTextoDadosAdicionais.h"
#include "Report.h"
#include "ReportFrame.h"
#include "ReportLabel.h"
#include "ReportLine.h"
#include "ReportTextLayout.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

#include <QDateTime>
#include <algorithm>

namespace {

// Design x of the divider: complementary information lies to its left, the tax office's part to
// its right. Each side's text is 4 units narrower than its part of the frame.
const double kDivisao = 468;
// Height kept under the frame for the line with the print time and Sistema.
const double kRodape = 12;
// The frame reaches this far below the text when it grows with it.
const double kFolga = 10;

// Word wrap has to stay on, because the heights passed in come from wrapped line counts. Widths
// here are design units, while the measuring code passes the same number through ctx.w, so the two
// must be changed together.
ReportLabel &texto(DANFeDesenho &d, double esquerda, double topo, double largura, double altura,
                   const QString &t, const QFont &fonte) {
    ReportLabel &l = d.Texto(esquerda, topo, largura, altura, t, fonte);
    l.setWordWrap(true);
    return l;
}

// Adds one Summary band per piece of `resto`, none taller than `alturaMaxima` unless not even one
// line fits. The loop ends because each pass either shortens the text or, when Cortar returns
// nothing, places all of it and clears the rest.
void continuacao(Report &report, const DANFeContexto &ctx, const QString &resto,
                 double alturaMaxima) {
    const QFont fonte = ctx.estilo.Complementar();
    const double largura = ctx.w(736);
    // Title, frame margins and the gap under the band.
    const double margens = DANFeContexto::kTopoMoldura + 6 + 4;
    QString falta = resto;
    bool primeira = true;
    while (!falta.trimmed().isEmpty()) {
        QString proximo;
        QString parte = DANFeBlocoDadosAdicionais::Cortar(falta, fonte, largura,
                                                          alturaMaxima - margens, proximo);
        if (parte.isEmpty()) {
            // Not even one line fits the room: give it all to this band and let it be cut.
            parte = falta;
            proximo.clear();
        }
        const double alturaTexto = DANFeBlocoDadosAdicionais::AlturaTexto(parte, fonte, largura);
        ReportBand &band = report.addBand(BandKind::Summary, alturaTexto + margens,
                                          QStringLiteral("continuacaoDadosAdicionais"));
        DANFeDesenho d(band, ctx);
        d.Titulo(QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"));
        d.Moldura(0, DANFeContexto::kTopoMoldura, 740, alturaTexto + 6);
        texto(d, 2, DANFeContexto::kTopoMoldura + 3, 736, alturaTexto + 1, parte, fonte)
            .setName(QStringLiteral("textoContinuacao"));
        // Only the first band decides about a page break; later pieces simply follow it. With the
        // option off, a break is forced only if the band would land on page 1; when the items
        // already run to page 2 or beyond, the text continues right after them. The flag is
        // captured by value, so the callback does not depend on ctx when it runs at print time.
        if (primeira) {
            const bool primeiraPagina = ctx.config.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina;
            band.setBeforePrint([primeiraPagina](ReportBand &b, int pagina) {
                b.setStartsNewPage(pagina == 1 && !primeiraPagina);
                return true;
            });
        }
        primeira = false;
        falta = proximo;
    }
}

} // namespace

double DANFeBlocoDadosAdicionais::AlturaTexto(const QString &t, const QFont &fonte,
                                              double largura) {
    // Empty text takes no height, whatever line count the layout would give for it.
    if (t.isEmpty())
        return 0;
    const ReportTextLayout layout(fonte);
    return double(layout.lines(t, largura, true).size()) * layout.lineHeight();
}

// Tries the whole text first, then an estimated prefix that is shortened until it fits. A text
// whose first word alone is too tall comes back as an empty part with everything in `resto`, so
// callers must handle an empty result.
QString DANFeBlocoDadosAdicionais::Cortar(const QString &t, const QFont &fonte, double largura,
                                          double altura, QString &resto) {
    resto.clear();
    const ReportTextLayout layout(fonte);
    // The 0.01 absorbs rounding when lines times line height should equal the height exactly.
    auto cabe = [&](const QString &parte) {
        return double(layout.lines(parte, largura, true).size()) * layout.lineHeight() <=
               altura + 0.01;
    };
    if (cabe(t))
        return t;
    // Start near the end of the lines that fit, then cut back blank by blank.
    const auto linhas = layout.lines(t, largura, true);
    // A height below one line, or a negative one, gives 0 lines instead of a negative count.
    const int cabem = std::max(0, int(altura / layout.lineHeight()));
    qsizetype estimativa = 0;
    // The 2 added per line allow for the blank or line break that wrapping may leave out of the
    // line's text. Guessing a little too long is harmless, as the next loop cuts back; the guess
    // only saves steps.
    for (int i = 0; i < cabem && i < int(linhas.size()); ++i)
        estimativa += linhas[size_t(i)].text.size() + 2;
    QString mantido = t.left(std::min(t.size(), estimativa + 1));
    while (!mantido.isEmpty() && !cabe(mantido)) {
        const qsizetype corte =
            std::max(mantido.lastIndexOf(QLatin1Char(' ')), mantido.lastIndexOf(QLatin1Char('\n')));
        // With no blank left, or only one at position 0, the prefix becomes empty and the loop
        // stops.
        mantido = corte > 0 ? mantido.left(corte) : QString();
    }
    // Cut where the text itself breaks or has a blank, so no word is split.
    qsizetype inicio = mantido.size();
    // The estimate may end inside a word. For "AAA BBB CCC" and a prefix of 6 characters, this
    // walks from index 6 back to the blank at 3: the part is "AAA" and the rest "BBB CCC".
    while (inicio < t.size() && inicio > 0 && t[inicio] != QLatin1Char(' ') &&
           t[inicio] != QLatin1Char('\n'))
        --inicio;
    mantido = t.left(inicio);
    // Drops just the one blank or break at the cut; further ones stay at the start of the rest, so
    // a blank line there survives.
    if (inicio < t.size() && (t[inicio] == QLatin1Char(' ') || t[inicio] == QLatin1Char('\n')))
        ++inicio;
    resto = t.mid(inicio);
    while (mantido.endsWith(QLatin1Char('\n')) || mantido.endsWith(QLatin1Char(' ')))
        mantido.chop(1);
    return mantido;
}

// The time is taken when the report is built, not when a page is printed, so reprinting the same
// report object repeats it.
QString DANFeBlocoDadosAdicionais::LinhaImpressao(const QString &usuario) {
    if (usuario.isEmpty())
        return {};
    return QStringLiteral("DATA / HORA DA IMPRESSÃO: ") +
           QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) +
           QStringLiteral(" - ") + usuario;
}

ReportBand &DANFeBlocoDadosAdicionais::Montar(Report &report, const DANFeContexto &ctx,
                                              double alturaProjeto, double alturaMaxima,
                                              double alturaContinuacao) {
    const TFxNFeDANFeRL &cfg = ctx.config;
    const double topo = DANFeContexto::kTopoMoldura;
    const QFont fonte = ctx.estilo.Complementar();
    const QString ambiente = ctx.status.TextoAmbiente();
    // The environment line, when there is one, pushes the complementary text 13 units down; the
    // tax office's text keeps its place.
    const double topoTexto = topo + 10 + (ambiente.isEmpty() ? 0 : 13);
    const double larguraTexto = ctx.w(kDivisao - 4);
    const double larguraFisco = ctx.w(740 - kDivisao - 4);
    // Takes the title and footer line off the design height, so a box that does not grow gives a
    // band of exactly `alturaProjeto`.
    const double molduraProjeto = alturaProjeto - topo - kRodape;

    const QString completo = DANFeTextoDadosAdicionais(cfg, ctx.quebraLinha).Montar(ctx.nfe);
    const QString fisco = ctx.nfe.procNFe.xMsg;
    double moldura = molduraProjeto;
    QString resto;
    QString caixa;
    if (cfg.ExpandirDadosAdicionaisAuto) {
        // The box grows with its text, but page 1 keeps room for its other blocks: what would
        // push them off the page continues after the items.
        const double maximoTexto = std::max(20.0, alturaMaxima - kRodape - topoTexto - kFolga);
        caixa = Cortar(completo, fonte, larguraTexto, maximoTexto, resto);
        // The tax office's text can also make the box grow, up to the same maximum, but it has no
        // continuation: only the complementary text is cut.
        const double alturaTexto =
            std::max(AlturaTexto(caixa, fonte, larguraTexto),
                     std::min(maximoTexto, AlturaTexto(fisco, fonte, larguraFisco)));
        // The box grows but never shrinks below its design height.
        moldura = std::max(molduraProjeto, topoTexto + alturaTexto + kFolga - topo);
    } else {
        caixa = Cortar(completo, fonte, larguraTexto, topo + moldura - topoTexto - 2, resto);
    }

    ReportBand &band = report.addBand(BandKind::PageFooter, topo + moldura + kRodape,
                                      QStringLiteral("dadosAdicionais"));
    // A page footer would otherwise repeat on each page.
    band.setBeforePrint([](ReportBand &, int pagina) { return pagina == 1; });
    DANFeDesenho d(band, ctx);
    d.Titulo(QStringLiteral("DADOS ADICIONAIS"));
    d.Moldura(0, topo, 740, moldura).setName(QStringLiteral("molduraDadosAdicionais"));
    d.LinhaVertical(kDivisao, topo, moldura);
    d.Legenda(0, kDivisao, topo, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"));
    d.Legenda(kDivisao, 740, topo, QStringLiteral("RESERVADO AO FISCO"));
    if (!ambiente.isEmpty())
        d.Texto(2, topo + 10, kDivisao - 4, 12, ambiente, ctx.estilo.Texto(8, true),
                Qt::AlignHCenter | Qt::AlignVCenter)
            .setName(QStringLiteral("ambiente"));
    const double fundo = topo + moldura;
    texto(d, 2, topoTexto, kDivisao - 4, std::max(1.0, fundo - topoTexto - 1), caixa, fonte)
        .setName(QStringLiteral("infCpl"));
    texto(d, kDivisao + 2, topo + 10, 740 - kDivisao - 4, fundo - topo - 11, fisco, fonte)
        .setName(QStringLiteral("reservadoFisco"));

    // The footer line follows directly under the frame.
    const QFont rodape = ctx.estilo.Texto(6);
    d.Texto(0, fundo + 1, 430, 10, LinhaImpressao(cfg.Usuario), rodape,
            Qt::AlignLeft | Qt::AlignVCenter)
        .setName(QStringLiteral("dataHoraImpressao"));
    d.Texto(300, fundo + 1, 440, 10, cfg.Sistema, rodape, Qt::AlignRight | Qt::AlignVCenter)
        .setName(QStringLiteral("sistema"));

    // A rest of blanks only adds no band, so no empty continuation title appears.
    if (!resto.trimmed().isEmpty())
        continuacao(report, ctx, resto, alturaContinuacao);
    return band;
}
