/*
 * Draws the issuer box by placing the logo, name and address in the standard arrangement and then
 * moving them for the one variant that applies. An explicit logo size comes first, then a missing
 * logo, then ExpandeLogoMarca, then LogoEmCima; the order of these tests decides which setting
 * wins. FormularioContinuo is applied last and hides the whole box whatever was chosen. Nome and
 * Endereco supply the texts and draw nothing.
 */
#include "DANFeBlocoEmitente.h"

#include "DANFeContexto.h"
#include "DANFeDesenho.h"
#include "DANFeFormato.h"
#include "ReportBand.h"
#include "ReportFrame.h"
#include "ReportImage.h"
#include "ReportLabel.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

#include <algorithm>

namespace {

// Size of the box in design units; the logo limits and the room left for the address are derived
// from it.
const double kLargura = 273;
const double kAltura = 117;

} // namespace

// A trade name of blanks counts as missing, so the registered name is printed even with
// ImprimeNomeFantasia on.
QString DANFeBlocoEmitente::Nome(const DANFeContexto &ctx) {
    const TEmit &emitente = ctx.nfe.Emit;
    if (ctx.config.ImprimeNomeFantasia && !emitente.xFant.trimmed().isEmpty())
        return emitente.xFant.trimmed();
    return emitente.xNome;
}

// `separador` goes between the street, phone, Site and Email parts: a line break stacks them,
// while " - " makes one running text. The dashes inside the street part are fixed and do not
// depend on it.
QString DANFeBlocoEmitente::Endereco(const DANFeContexto &ctx, const QString &separador) {
    const TEndereco &e = ctx.nfe.Emit.enderEmit;
    QString rua = e.xLgr.trimmed();
    if (e.nro.trimmed() != QLatin1String("0") && !e.nro.trimmed().isEmpty())
        rua += QStringLiteral(", ") + e.nro.trimmed();
    if (!e.xCpl.trimmed().isEmpty())
        rua += QLatin1Char(' ') + e.xCpl.trimmed();
    rua += QStringLiteral(" - ") + e.xBairro.trimmed() + QStringLiteral(" - CEP:") +
           DANFeFormato::CEP(e.CEP) + QStringLiteral(" - ") + e.xMun + QStringLiteral(" - ") + e.UF;
    QStringList linhas{rua, QStringLiteral("TEL: ") + DANFeFormato::Fone(e.fone)};
    if (!ctx.config.Site.trimmed().isEmpty())
        linhas << ctx.config.Site.trimmed();
    if (!ctx.config.Email.trimmed().isEmpty())
        linhas << ctx.config.Email.trimmed();
    return linhas.join(separador);
}

void DANFeBlocoEmitente::Montar(DANFeDesenho &d, const DANFeContexto &ctx) {
    const TFxNFeDANFeRL &cfg = ctx.config;
    ReportBand &band = d.Band();
    ReportFrame &moldura = d.Moldura(0, 0, kLargura, kAltura);
    moldura.setName(QStringLiteral("molduraEmitente"));
    ReportLabel &legenda = d.Legenda(0, kLargura, 0, QStringLiteral("IDENTIFICAÇAO DO EMITENTE"));

    const bool temLogo = !ctx.logo.isNull();
    // One nonzero side is enough to choose this arrangement, and it is used even when no logo is
    // loaded.
    const bool tamanhoExplicito = cfg.TamanhoLogoHeight != 0 || cfg.TamanhoLogoWidth != 0;
    ReportImage &logo = band.add<ReportImage>(ctx.x(8), 48, ctx.w(67), 63);
    logo.setName(QStringLiteral("logo"));
    logo.setImage(ctx.logo);
    ReportLabel &nome = d.Texto(8, 18, 258, 32, Nome(ctx), ctx.estilo.RazaoSocial(),
                                Qt::AlignHCenter | Qt::AlignVCenter);
    nome.setName(QStringLiteral("emitenteNome"));
    nome.setWordWrap(true);
    nome.setShrinkToFit(5);
    // Starts at 81, right of the logo that spans 8 to 75, and stops 4 units before the box edge.
    ReportLabel &endereco =
        d.Texto(81, 50, 273 - 81 - 4, kAltura - 15 - 50, Endereco(ctx, QStringLiteral("\n")),
                ctx.estilo.Endereco(), Qt::AlignHCenter | Qt::AlignTop);
    endereco.setName(QStringLiteral("emitenteEndereco"));
    endereco.setWordWrap(true);
    endereco.setShrinkToFit(4);

    if (tamanhoExplicito) {
        // Keeps the requested size inside the box: at most 265 wide and 111 high.
        const double lw = std::min<double>(cfg.TamanhoLogoWidth, kLargura - 8);
        const double lh = std::min<double>(cfg.TamanhoLogoHeight, kAltura - 6);
        // Replaces the stacked lines with one running text that wraps to whatever width remains.
        endereco.setText(Endereco(ctx, QStringLiteral(" - ")));
        if (cfg.LogoEmCima) {
            // Each part starts where the one above ends, plus its own offset. With a logo height
            // of 40 and offsets of 0, the logo spans 3 to 43, the name 43 to 59, and the address
            // starts at 59 with a height of 117 - 43 - 18 = 56, ending 2 units above the frame's
            // bottom.
            const double topoLogo = 3 + cfg.RecuoLogo;
            logo.setGeometry(ctx.x((kLargura - lw) / 2), topoLogo, ctx.w(lw), lh);
            const double topoNome = topoLogo + lh + cfg.RecuoEmpresa;
            nome.setGeometry(ctx.x(8), topoNome, ctx.w(258), 16);
            endereco.setGeometry(ctx.x(8), topoNome + 16 + cfg.RecuoEndereco, ctx.w(258),
                                 std::max(10.0, kAltura - topoNome - 18 - cfg.RecuoEndereco));
        } else {
            // The name runs across the top, with logo and address side by side below it. A logo 80
            // wide puts the address at 88 with a width of 181; the minimums of 20 and 10 keep its
            // size positive beside a large logo.
            const double topoNome = 3 + cfg.RecuoEmpresa;
            nome.setGeometry(ctx.x(8), topoNome, ctx.w(258), 16);
            logo.setGeometry(ctx.x(4), topoNome + 16, ctx.w(lw), lh);
            const double esquerda = 4 + lw + 4;
            endereco.setGeometry(ctx.x(esquerda), topoNome + 16 + cfg.RecuoEndereco,
                                 ctx.w(std::max(20.0, kLargura - esquerda - 4)),
                                 std::max(10.0, kAltura - topoNome - 18 - cfg.RecuoEndereco));
        }
        endereco.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    } else if (!temLogo) {
        // Without a logo the address uses the name's width.
        endereco.setGeometry(ctx.x(8), 50, ctx.w(258), kAltura - 15 - 50);
    } else if (cfg.ExpandeLogoMarca) {
        // The logo fills the box alone, so neither name nor address is printed as text.
        nome.setVisible(false);
        endereco.setVisible(false);
        const TExpandeLogoMarcaConfig &e = cfg.ExpandeLogoMarcaConfig;
        logo.setGeometry(ctx.x(2), 14, ctx.w(268), 101);
        // Dimensionar matters only together with Esticar; without Esticar the image is centred.
        logo.setMode(e.Esticar ? (e.Dimensionar ? ReportImage::Mode::Proportional
                                                : ReportImage::Mode::Stretch)
                               : ReportImage::Mode::Center);
        // One positive value is enough to replace the geometry, and the others keep their
        // defaults: Largura 200 alone gives 2, 14, 200, 101.
        if (e.Altura > 0 || e.Esquerda > 0 || e.Topo > 0 || e.Largura > 0)
            logo.setGeometry(ctx.x(e.Esquerda > 0 ? e.Esquerda : 2), e.Topo > 0 ? e.Topo : 14,
                             ctx.w(e.Largura > 0 ? e.Largura : 268), e.Altura > 0 ? e.Altura : 101);
    } else if (cfg.LogoEmCima) {
        logo.setGeometry(ctx.x(8), 16, ctx.w(258), 42);
        nome.setGeometry(ctx.x(8), 58, ctx.w(255), 28);
        endereco.setGeometry(ctx.x(8), 80, ctx.w(255), 25);
    }

    if (cfg.FormularioContinuo) {
        moldura.setVisible(false);
        legenda.setVisible(false);
        nome.setVisible(false);
        endereco.setVisible(false);
        logo.setVisible(false);
    }
}
