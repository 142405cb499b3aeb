/*
 * Builds the page-header band of the DANFE on a grid 740 units wide. Montar creates the band, lets
 * DANFeBlocoEmitente draw the issuer part, then adds the DANFE box, the key box and two rows of
 * captioned fields below them. The drawing helpers share one DANFeDesenho and read the document,
 * style, status and settings from the context. With FormularioContinuo the fixed artwork of the
 * two boxes is still created but made invisible, while the document's own values stay visible.
 */
#include "DANFeBlocoCabecalho.h"

#include "DANFeBlocoEmitente.h"
#include "DANFeContexto.h"
#include "DANFeDesenho.h"
#include "DANFeFormato.h"
#include "DadosContingencia.h"
#include "EReportError.h"
#include "Report.h"
#include "ReportBarcode.h"
#include "ReportFrame.h"
#include "ReportLabel.h"
#include "ReportLine.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

namespace {

// Column edges in grid units: the DANFE box runs from 273 to 429 (156 wide) and the key box from
// 429 to 740 (311 wide). The first field row also splits at kChave, so moving it shifts both.
const double kMeio = 273;
const double kChave = 429;
const double kFim = 740;

// A barcode that cannot carry the data (a key that is not 44 digits) is left empty: the DANFE
// still prints, its key text shows what is wrong.
ReportBarcode &codigoDeBarras(ReportBand &band, const DANFeContexto &ctx, double topo,
                              double altura, const QString &digitos) {
    // Runs from 435 to 733, which leaves 6 and 7 units of margin inside the key box.
    ReportBarcode &b = band.add<ReportBarcode>(ctx.x(435), topo, ctx.w(298), altura);
    b.setFitToWidth(true);
    try {
        // An empty or odd-length string never reaches setDigits: 44 digits are tried, 43 are not.
        // The element is returned in either case, so callers can name it without checking.
        if (!digitos.isEmpty() && digitos.size() % 2 == 0)
            b.setDigits(digitos);
    } catch (const EReportError &) {
    }
    return b;
}

void caixaDanfe(DANFeDesenho &d, const DANFeContexto &ctx) {
    const TNFe &nfe = ctx.nfe;
    const TFxNFeDANFeRL &cfg = ctx.config;
    const DANFeEstilo &e = ctx.estilo;
    const double largura = kChave - kMeio;
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;
    ReportFrame &moldura = d.Moldura(kMeio, 0, kChave, DANFeBlocoCabecalho::kAlturaCaixas);
    ReportLabel &titulo =
        d.Texto(kMeio, 3, largura, 20, QStringLiteral("DANFE"), e.Texto(14, true), centro);
    ReportLabel &linha1 = d.Texto(kMeio, 23, largura, 10, QStringLiteral("DOCUMENTO AUXILIAR DA"),
                                  e.Texto(7, true), centro);
    ReportLabel &linha2 = d.Texto(kMeio, 33, largura, 10, QStringLiteral("NOTA FISCAL ELETRÔNICA"),
                                  e.Texto(7, true), centro);
    ReportLabel &entrada = d.Texto(kMeio + 16, 48, 80, 10, QStringLiteral("0 - ENTRADA"),
                                   e.Texto(7), Qt::AlignLeft | Qt::AlignVCenter);
    ReportLabel &saida = d.Texto(kMeio + 16, 58, 80, 10, QStringLiteral("1 - SAÍDA"), e.Texto(7),
                                 Qt::AlignLeft | Qt::AlignVCenter);
    // Moldura takes the right edge as its third argument, while Texto takes a width. The square
    // therefore spans 377 to 397, the same 20 units as the tpNF label placed over it.
    ReportFrame &quadrado = d.Moldura(kMeio + 104, 48, kMeio + 124, 20);
    ReportLabel &tipo =
        d.Texto(kMeio + 104, 48, 20, 20, EnumToStr(nfe.Ide.tpNF), e.Texto(11, true), centro);
    tipo.setName(QStringLiteral("tpNF"));
    // Courier New's number is smaller and a unit lower, so the wide glyphs still fit.
    const double pontosNumero = e.Courier() ? 10 - 2 : 10;
    ReportLabel &numero =
        d.Texto(kMeio, e.Courier() ? 73 : 72, largura, 14,
                QStringLiteral("Nº ") +
                    DANFeFormato::NumeroDocumento(nfe.Ide.nNF, cfg.FormatarNumeroDocumento),
                e.Texto(pontosNumero, true), centro);
    numero.setName(QStringLiteral("numero"));
    ReportLabel &serie = d.Texto(kMeio, 86, largura, 13,
                                 QStringLiteral("SÉRIE ") + DANFeFormato::Serie(nfe.Ide.serie),
                                 e.Texto(9, true), centro);
    serie.setName(QStringLiteral("serie"));
    ReportLabel &folha = d.Texto(kMeio, 100, largura, 13, {}, e.Texto(9, true), centro);
    folha.setName(QStringLiteral("folha"));
    // The label starts empty because its text depends on the page being printed; page 1 of 3 gives
    // "fl. 1/3". The callback captures nothing, so it does not depend on ctx staying alive.
    folha.setPageText(
        [](int pagina, int total) { return QStringLiteral("fl. %1/%2").arg(pagina).arg(total); });
    // Only the frames, titles and entry/exit captions are hidden. The tpNF digit, number, series
    // and page counter are absent from this list and still print, so a new fixed element has to be
    // added here.
    if (cfg.FormularioContinuo) {
        for (ReportElement *el : std::initializer_list<ReportElement *>{
                 &moldura, &titulo, &linha1, &linha2, &entrada, &saida, &quadrado})
            el->setVisible(false);
    }
}

void caixaChave(DANFeDesenho &d, const DANFeContexto &ctx) {
    const TNFe &nfe = ctx.nfe;
    const DANFeStatus &st = ctx.status;
    const DANFeEstilo &e = ctx.estilo;
    ReportBand &band = d.Band();
    const double largura = kFim - kChave;
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;
    // The same digit string feeds the barcode and the grouped text below it.
    const QString chave = DANFeFormato::Digitos(nfe.infNFe.ID);

    ReportFrame &moldura = d.Moldura(kChave, 0, kFim, DANFeBlocoCabecalho::kAlturaCaixas);
    // The status sits where the barcode prints, the barcode drawn over it.
    ReportLabel &status =
        d.Texto(kChave + 4, 5, largura - 8, 40, st.TextoStatus(), e.Texto(11, true), centro);
    status.setName(QStringLiteral("status"));
    status.setWordWrap(true);
    status.setShrinkToFit(6);
    codigoDeBarras(band, ctx, 5, 40, chave).setName(QStringLiteral("codigoBarras"));
    ReportLine &regua1 = d.LinhaHorizontal(kChave, kFim, 48);
    ReportLabel &legenda = d.Legenda(kChave, kFim, 48, QStringLiteral("CHAVE DE ACESSO"));
    QFont fonteChave = e.Valor();
    // The size is reduced on this local copy, so other fields using e.Valor() keep theirs.
    if (e.Courier())
        fonteChave.setPointSizeF(fonteChave.pointSizeF() - 1);
    fonteChave.setBold(true);
    ReportLabel &textoChave =
        d.Texto(kChave, 57, largura, 14, DANFeFormato::ChaveAgrupada(chave), fonteChave, centro);
    textoChave.setName(QStringLiteral("chave"));
    // The key shrinks until it ends at least 10 units inside the box on either side.
    textoChave.setShrinkToFit(4, 1, 20);
    ReportLine &regua2 = d.LinhaHorizontal(kChave, kFim, 73);

    QStringList consulta;
    // The first matching case wins, and the space below the rule at 73 holds one thing at most.
    // Security-form contingency puts a second barcode there, from 77 to 113, inside the 117-high
    // box. EPEC shows two consult lines and the ordinary case three; when none applies the space
    // stays blank.
    if (st.FormularioSeguranca()) {
        codigoDeBarras(band, ctx, 77, 36, DadosContingencia::Gerar(nfe))
            .setName(QStringLiteral("codigoBarrasContingencia"));
    } else if (st.EPEC()) {
        consulta << QStringLiteral("Consulta de autenticidade no portal nacional da NF-e")
                 << QStringLiteral("www.nfe.fazenda.gov.br/portal");
    } else if (st.MostraConsulta()) {
        consulta << QStringLiteral("Consulta de autenticidade no portal nacional da NF-e")
                 << QStringLiteral("www.nfe.fazenda.gov.br/portal")
                 << QStringLiteral("ou no site da Sefaz Autorizadora");
    }
    if (!consulta.isEmpty())
        d.Texto(kChave, 76, largura, 38, consulta.join(QLatin1Char('\n')), e.Texto(8), centro)
            .setName(QStringLiteral("consulta"));
    // Status, both barcodes, key text and consult lines are left visible; only the box outline,
    // rules and caption go.
    if (ctx.config.FormularioContinuo)
        for (ReportElement *el :
             std::initializer_list<ReportElement *>{&moldura, &regua1, &regua2, &legenda})
            el->setVisible(false);
}

} // namespace

ReportBand &DANFeBlocoCabecalho::Montar(Report &report, const DANFeContexto &ctx) {
    const double alt = ctx.alturaLinha;
    // Room for the boxes, two rows and 5 spare units: with a row height of 20 that is 117 + 40 + 5
    // = 162. Another row needs a further alt here.
    ReportBand &band = report.addBand(BandKind::PageHeader, kAlturaCaixas + 2 * alt + 5,
                                      QStringLiteral("cabecalho"));
    DANFeDesenho d(band, ctx);
    DANFeBlocoEmitente::Montar(d, ctx);
    caixaDanfe(d, ctx);
    caixaChave(d, ctx);

    const TNFe &nfe = ctx.nfe;
    const double l1 = kAlturaCaixas;
    d.Caixa(0, kChave, l1, QStringLiteral("NATUREZA DE OPERAÇÃO"), nfe.Ide.natOp)
        .setName(QStringLiteral("natOp"));
    // Caption and value both come from the status object, so they change together with the
    // document's situation.
    d.Caixa(kChave, kFim, l1, ctx.status.LegendaProtocolo(), ctx.status.Protocolo(),
            Qt::AlignHCenter)
        .setName(QStringLiteral("protocolo"));
    // The second row starts where the first ends, at 137 for a row height of 20. It is cut at 247
    // and 493, close to thirds of 740.
    const double l2 = l1 + alt;
    d.Caixa(0, 247, l2, QStringLiteral("INSCRIÇÃO ESTADUAL"), nfe.Emit.IE);
    d.Caixa(247, 493, l2, QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIB."), nfe.Emit.IEST);
    d.Caixa(493, kFim, l2, QStringLiteral("CNPJ / CPF"), DANFeFormato::CNPJCPF(nfe.Emit.CNPJCPF));
    return band;
}
