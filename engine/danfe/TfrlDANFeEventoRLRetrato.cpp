/*
 * Lays out the print of one event as a stack of bands on a single Report, which is then paginated.
 * Gerar sets margins and scale, builds one DANFeContexto and hands it to the band methods, which
 * append to m_report as they are called, so the call order sets the order of the Title bands.
 * Issuer and recipient come from the document and are left out when none was given, while the
 * closing texts depend on the event type. Each run appends its bands anew, so an instance is to be
 * run once.
 */
#include "TfrlDANFeEventoRLRetrato.h"

#include "DANFeBlocoDadosAdicionais.h"
#include "DANFeBlocoDestinatario.h"
#include "DANFeContexto.h"
#include "DANFeDesenho.h"
#include "DANFeFormato.h"
#include "EReportError.h"
#include "ReportBarcode.h"
#include "ReportFrame.h"
#include "ReportImage.h"
#include "ReportLabel.h"
#include "TEventoDANFe.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

#include <QFileInfo>

namespace {

// Boxes start this far down in the bands that carry a heading, which leaves the strip above them
// to Titulo; the heights of those bands include it.
const double kTopo = DANFeContexto::kTopoMoldura;

// Takes origem as a path when such a file exists, otherwise as the encoded picture itself, one
// byte per character, which toLatin1 turns back into bytes. Blank or undecodable input gives a
// null image, and cabecalho then widens its texts over the logo's place.
QImage carregarLogo(const QString &origem) {
    QImage imagem;
    if (origem.trimmed().isEmpty())
        return imagem;
    if (QFileInfo(origem).isFile())
        imagem.load(origem);
    else
        imagem.loadFromData(origem.toLatin1());
    return imagem;
}

} // namespace

// Keeps references to evento and config and the bare nfe pointer, while the line break is copied.
// A null nfe is allowed and drops the issuer and recipient bands.
TfrlDANFeEventoRLRetrato::TfrlDANFeEventoRLRetrato(const TEventoDANFe &evento, const TNFe *nfe,
                                                   const TFxNFeDANFeRL &config,
                                                   const QString &quebraLinha, bool pdf)
    : m_evento(evento), m_nfe(nfe), m_config(config), m_quebraLinha(quebraLinha), m_pdf(pdf) {}

TfrlDANFeEventoRLRetrato::~TfrlDANFeEventoRLRetrato() = default;

QString TfrlDANFeEventoRLRetrato::CondicoesDeUso(const QString &texto, const QString &quebraLinha) {
    QString t = texto;
    // Replacing an empty pattern would put a line break between all the characters, hence the
    // test.
    if (!quebraLinha.isEmpty())
        t.replace(quebraLinha, QStringLiteral("\n"));
    // The numbered cases start on a line of their own, "I - ..." kept whole.
    t.replace(QStringLiteral(": I"), QStringLiteral(":\nI"));
    return t;
}

ReportLayout TfrlDANFeEventoRLRetrato::Gerar() {
    // DANFeContexto takes a document by reference, so an empty one fills in when none was given;
    // being static, it is built once and stays alive after the call.
    static const TNFe semDocumento;
    const TFxNFeDANFeRL &cfg = m_config;
    m_report.setMarginsMillimetres(
        QMarginsF(cfg.MargemEsquerda, cfg.MargemSuperior, cfg.MargemDireita, cfg.MargemInferior));
    // 96 is the neutral value: NovaEscala 96 gives 100 percent and 120 gives 125, while zero or
    // less leaves the scale alone.
    if (cfg.AlterarEscalaPadrao && cfg.NovaEscala > 0)
        m_report.setScalePercent(cfg.NovaEscala * 100.0 / 96.0);
    // Blocks start at 0 and are 740 wide, the width the box coordinates below are written for.
    DANFeContexto ctx(m_nfe ? *m_nfe : semDocumento, cfg, m_quebraLinha, m_pdf, 0, 740);
    ctx.logo = carregarLogo(cfg.Logo);

    cabecalho(ctx);
    documento(ctx);
    evento(ctx);
    // parte dereferences m_nfe, so this test must stay ahead of both calls.
    if (m_nfe) {
        parte(ctx, true);
        parte(ctx, false);
    }
    // Type 110110, the correction letter, prints both of its texts even when they are empty. Other
    // types print their justification, and a blank one leaves no empty heading behind.
    switch (m_evento.tpEvento) {
    case 110110:
        textoLivre(ctx, QStringLiteral("CONDIÇÕES DE USO"),
                   CondicoesDeUso(m_evento.xCondUso, m_quebraLinha),
                   QStringLiteral("condicoesDeUso"));
        // replace edits in place, so it runs on a copy and the event stays unchanged.
        textoLivre(ctx, QStringLiteral("CORREÇÃO"),
                   QString(m_evento.xCorrecao).replace(m_quebraLinha, QStringLiteral("\n")),
                   QStringLiteral("correcao"));
        break;
    default:
        if (!m_evento.xJust.trimmed().isEmpty())
            textoLivre(ctx, QStringLiteral("JUSTIFICATIVA"),
                       QString(m_evento.xJust).replace(m_quebraLinha, QStringLiteral("\n")),
                       QStringLiteral("justificativa"));
        break;
    }
    rodape(ctx);
    return m_report.layout();
}

void TfrlDANFeEventoRLRetrato::cabecalho(const DANFeContexto &ctx) {
    ReportBand &band = m_report.addBand(BandKind::Title, 82, QStringLiteral("cabecalhoEvento"));
    DANFeDesenho d(band, ctx);
    const bool temLogo = !ctx.logo.isNull();
    if (temLogo)
        band.add<ReportImage>(8, 8, 100, 66).setImage(ctx.logo);
    // Both layouts end at 738 (88 + 650 or 8 + 730), just inside the 740 frame.
    const double esquerda = temLogo ? 88 : 8;
    const double largura = temLogo ? 650 : 730;
    d.Moldura(0, 2, 740, 78);
    const Qt::Alignment centro = Qt::AlignHCenter | Qt::AlignVCenter;
    d.Texto(esquerda, 10, largura, 22, m_evento.DescEvento, ctx.estilo.Texto(13, true), centro)
        .setName(QStringLiteral("tituloEvento"));
    d.Texto(esquerda, 36, largura, 14,
            QStringLiteral("Não possui valor fiscal. Simples representação do evento indicado "
                           "abaixo."),
            ctx.estilo.Texto(9), centro);
    d.Texto(esquerda, 52, largura, 14,
            QStringLiteral("CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA."),
            ctx.estilo.Texto(9, true), centro);
}

// Model, series, number and month are cut from the access key by position, not read from the
// document, so they print without one. For a key that begins 352405, mid(4, 2) and mid(2, 2) give
// "05/24".
void TfrlDANFeEventoRLRetrato::documento(const DANFeContexto &ctx) {
    const double alt = ctx.alturaLinha;
    ReportBand &band =
        m_report.addBand(BandKind::Title, kTopo + alt + 52, QStringLiteral("documentoEvento"));
    DANFeDesenho d(band, ctx);
    d.Titulo(QStringLiteral("NOTA FISCAL ELETRÔNICA"));
    const QString chave = DANFeFormato::Digitos(m_evento.chNFe);
    // Nine digits reach 999999999 at most, which fits an int. A key under 34 digits would yield a
    // cut number, so numeroTexto then stays empty; model and series need no such test, because mid
    // past the end gives an empty string.
    const int numero = chave.mid(25, 9).toInt();
    const QString numeroTexto =
        chave.size() >= 34 ? DANFeFormato::NumeroDocumento(numero) : QString();
    const QString mesAno =
        chave.size() >= 6 ? chave.mid(4, 2) + QLatin1Char('/') + chave.mid(2, 2) : QString();
    d.Caixa(0, 70, kTopo, QStringLiteral("MODELO"), chave.mid(20, 2), Qt::AlignHCenter);
    d.Caixa(70, 140, kTopo, QStringLiteral("SÉRIE"), chave.mid(22, 3), Qt::AlignHCenter);
    d.Caixa(140, 260, kTopo, QStringLiteral("NÚMERO"), numeroTexto, Qt::AlignHCenter);
    d.Caixa(260, 380, kTopo, QStringLiteral("MÊS / ANO DA EMISSÃO"), mesAno, Qt::AlignHCenter);
    d.Caixa(380, 740, kTopo, QStringLiteral("CHAVE DE ACESSO"), DANFeFormato::ChaveAgrupada(chave),
            Qt::AlignHCenter)
        .setName(QStringLiteral("chaveEvento"));
    d.Moldura(0, kTopo + alt, 740, 48);
    ReportBarcode &barras = band.add<ReportBarcode>(ctx.x(220), kTopo + alt + 4, ctx.w(300), 40);
    barras.setFitToWidth(true);
    barras.setName(QStringLiteral("codigoBarrasEvento"));
    try {
        // A key with an odd count of digits is not handed to the barcode, and an EReportError from
        // setDigits is swallowed, so a bad key does not stop the rest of the page.
        if (chave.size() % 2 == 0)
            barras.setDigits(chave);
    } catch (const EReportError &) {
    }
}

// Fills three rows of boxes, which the 3 * alt in the band height must match. In each row a box
// ends where the next begins, from 0 to 740, so moving one edge means moving its neighbour's.
void TfrlDANFeEventoRLRetrato::evento(const DANFeContexto &ctx) {
    const double alt = ctx.alturaLinha;
    const TEventoDANFe &e = m_evento;
    ReportBand &band =
        m_report.addBand(BandKind::Title, kTopo + 3 * alt + 6, QStringLiteral("evento"));
    DANFeDesenho d(band, ctx);
    d.Titulo(QStringLiteral("EVENTO"));
    const Qt::Alignment centro = Qt::AlignHCenter;
    const double l1 = kTopo;
    d.Caixa(0, 70, l1, QStringLiteral("ORGAO"), QString::number(e.cOrgao), centro);
    // Any value other than taProducao prints the warning that the event has no fiscal value.
    d.Caixa(70, 290, l1, QStringLiteral("AMBIENTE"),
            e.tpAmb == taProducao ? QStringLiteral("PRODUÇÃO")
                                  : QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"),
            centro)
        .setName(QStringLiteral("ambienteEvento"));
    d.Caixa(290, 450, l1, QStringLiteral("DATA / HORA DO EVENTO"),
            DANFeFormato::DataHora(e.dhEvento), centro);
    d.Caixa(450, 530, l1, QStringLiteral("EVENTO"), QString::number(e.tpEvento), centro);
    d.Caixa(530, 740, l1, QStringLiteral("DESCRIÇÃO DO EVENTO"), e.DescEvento);
    const double l2 = l1 + alt;
    d.Caixa(0, 120, l2, QStringLiteral("SEQUÊNCIA DO EVENTO"), QString::number(e.nSeqEvento),
            centro);
    d.Caixa(120, 240, l2, QStringLiteral("VERSÃO DO EVENTO"), e.versaoEvento, centro);
    // A cStat of 0 counts as no status and leaves the box blank, rather than printing "0 - ".
    d.Caixa(240, 740, l2, QStringLiteral("STATUS"),
            e.cStat != 0 ? QString::number(e.cStat) + QStringLiteral(" - ") + e.xMotivo : QString())
        .setName(QStringLiteral("statusEvento"));
    const double l3 = l2 + alt;
    // A registration date before 1900 is no registration.
    const bool registrado = e.dhRegEvento >= 2;
    d.Caixa(0, 370, l3, QStringLiteral("PROTOCOLO"), e.nProt, centro)
        .setName(QStringLiteral("protocoloEvento"));
    // The date is a day count in which 2 is 1 January 1900, so an unset 0 leaves this box blank.
    d.Caixa(370, 740, l3, QStringLiteral("DATA / HORA DO REGISTRO"),
            registrado ? DANFeFormato::DataHora(e.dhRegEvento) : QString(), centro);
}

// One layout serves both parties, with emitente choosing where the data comes from. m_nfe must not
// be null here. The local documento hides the method of the same name.
void TfrlDANFeEventoRLRetrato::parte(const DANFeContexto &ctx, bool emitente) {
    const double alt = ctx.alturaLinha;
    const TNFe &nfe = *m_nfe;
    ReportBand &band = m_report.addBand(BandKind::Title, kTopo + 3 * alt + 6,
                                        emitente ? QStringLiteral("emitenteEvento")
                                                 : QStringLiteral("destinatarioEvento"));
    DANFeDesenho d(band, ctx);
    const QString nome = emitente ? nfe.Emit.xNome : nfe.Dest.xNome;
    const QString documento = emitente ? nfe.Emit.CNPJCPF : nfe.Dest.CNPJCPF;
    const TEndereco &e = emitente ? nfe.Emit.enderEmit : nfe.Dest.EnderDest;
    const QString ie = emitente ? nfe.Emit.IE : nfe.Dest.IE;
    d.Titulo(emitente ? QStringLiteral("EMITENTE") : QStringLiteral("DESTINATÁRIO / REMETENTE"));
    const double l1 = kTopo;
    d.Caixa(0, 520, l1, QStringLiteral("NOME / RAZÃO SOCIAL"), nome);
    d.Caixa(520, 740, l1, QStringLiteral("CNPJ / CPF"), DANFeFormato::CNPJCPF(documento),
            Qt::AlignHCenter);
    const double l2 = l1 + alt;
    d.Caixa(0, 440, l2, QStringLiteral("ENDEREÇO"), DANFeBlocoDestinatario::Endereco(e));
    d.Caixa(440, 640, l2, QStringLiteral("BAIRRO / DISTRITO"), e.xBairro);
    d.Caixa(640, 740, l2, QStringLiteral("CEP"), DANFeFormato::CEP(e.CEP), Qt::AlignHCenter);
    const double l3 = l2 + alt;
    d.Caixa(0, 330, l3, QStringLiteral("MUNICÍPIO"), e.xMun);
    d.Caixa(330, 520, l3, QStringLiteral("FONE / FAX"), DANFeFormato::Fone(e.fone));
    d.Caixa(520, 570, l3, QStringLiteral("UF"), e.UF, Qt::AlignHCenter);
    d.Caixa(570, 740, l3, QStringLiteral("INSCRIÇÃO ESTADUAL"), ie);
}

// Prints a text of unknown length: the band and label are set to stretch, and the frame is
// anchored to stretch along, so the heights given are only starting values. nome names both the
// band and its label.
void TfrlDANFeEventoRLRetrato::textoLivre(const DANFeContexto &ctx, const QString &titulo,
                                          const QString &texto, const QString &nome) {
    ReportBand &band = m_report.addBand(BandKind::Title, kTopo + 30, nome);
    band.setAutoStretch(true);
    DANFeDesenho d(band, ctx);
    d.Titulo(titulo);
    ReportFrame &moldura = d.Moldura(0, kTopo, 740, 26);
    moldura.setAnchor(ReportElement::Anchor::Stretch);
    // The 18-high label leaves 4 units of the 26-high frame free above and below, and 4 at each
    // side.
    ReportLabel &l = d.Texto(4, kTopo + 4, 732, 18, texto, ctx.estilo.Texto(9));
    l.setWordWrap(true);
    l.setAutoStretch(true);
    l.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l.setName(nome);
}

void TfrlDANFeEventoRLRetrato::rodape(const DANFeContexto &ctx) {
    ReportBand &band = m_report.addBand(BandKind::PageFooter, 14, QStringLiteral("rodapeEvento"));
    DANFeDesenho d(band, ctx);
    const QFont fonte = ctx.estilo.Texto(6);
    // This text may run to 430 while the next starts at 300; aligning them to opposite edges keeps
    // short ones apart.
    d.Texto(0, 2, 430, 10, DANFeBlocoDadosAdicionais::LinhaImpressao(m_config.Usuario), fonte,
            Qt::AlignLeft | Qt::AlignVCenter);
    d.Texto(300, 2, 440, 10, m_config.Sistema, fonte, Qt::AlignRight | Qt::AlignVCenter)
        .setName(QStringLiteral("sistema"));
}
