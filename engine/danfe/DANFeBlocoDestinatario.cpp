/*
 * Lays out the recipient's data in three rows of boxes, each row one ctx.alturaLinha below the
 * last. Montar formats the values through DANFeFormato and takes the address line from Endereco.
 * The exit time is the one value whose source depends on the layout version of the document.
 */
#include "DANFeBlocoDestinatario.h"

#include "DANFeContexto.h"
#include "DANFeDesenho.h"
#include "DANFeFormato.h"
#include "Report.h"
#include "ReportLabel.h"
#include "TNFe.h"

#include <cmath>

// A street "RUA A" with number "10" and complement "SALA 2" gives "RUA A, 10 SALA 2". Parts are
// trimmed first, so a number or complement of blanks adds no separator.
QString DANFeBlocoDestinatario::Endereco(const TEndereco &e) {
    QString texto = e.xLgr.trimmed();
    const QString numero = e.nro.trimmed();
    if (!numero.isEmpty() && numero != QLatin1String("0"))
        texto += QStringLiteral(", ") + numero;
    if (!e.xCpl.trimmed().isEmpty())
        texto += QLatin1Char(' ') + e.xCpl.trimmed();
    return texto;
}

ReportBand &DANFeBlocoDestinatario::Montar(Report &report, const DANFeContexto &ctx) {
    const double alt = ctx.alturaLinha;
    const double topo = DANFeContexto::kTopoMoldura;
    ReportBand &band =
        report.addBand(BandKind::Title, topo + 3 * alt + 4, QStringLiteral("destinatario"));
    DANFeDesenho d(band, ctx);
    const TNFe &nfe = ctx.nfe;
    const TDest &dest = nfe.Dest;
    d.Titulo(QStringLiteral("DESTINATÁRIO / REMETENTE"));

    const double l1 = topo;
    d.Caixa(0, 522, l1, QStringLiteral("NOME / RAZÃO SOCIAL"), dest.xNome)
        .setName(QStringLiteral("destNome"));
    // A foreign identification takes precedence and is printed as it stands; only a CNPJ or CPF
    // goes through the formatter.
    const QString documento =
        !dest.idEstrangeiro.isEmpty() ? dest.idEstrangeiro : DANFeFormato::CNPJCPF(dest.CNPJCPF);
    d.Caixa(522, 647, l1, QStringLiteral("CNPJ / CPF"), documento, Qt::AlignHCenter)
        .setName(QStringLiteral("destCNPJCPF"));
    d.Caixa(647, 740, l1, QStringLiteral("DATA DA EMISSÃO"), DANFeFormato::Data(nfe.Ide.dEmi),
            Qt::AlignHCenter);

    const double l2 = l1 + alt;
    d.Caixa(0, 410, l2, QStringLiteral("ENDEREÇO"), Endereco(dest.EnderDest))
        .setName(QStringLiteral("destEndereco"));
    d.Caixa(410, 574, l2, QStringLiteral("BAIRRO / DISTRITO"), dest.EnderDest.xBairro);
    d.Caixa(574, 647, l2, QStringLiteral("CEP"), DANFeFormato::CEP(dest.EnderDest.CEP),
            Qt::AlignHCenter);
    d.Caixa(647, 740, l2, QStringLiteral("DATA SAÍDA / ENTRADA"),
            DANFeFormato::Data(nfe.Ide.dSaiEnt), Qt::AlignHCenter);

    const double l3 = l2 + alt;
    d.Caixa(0, 316, l3, QStringLiteral("MUNICÍPIO"), dest.EnderDest.xMun);
    d.Caixa(316, 473, l3, QStringLiteral("FONE / FAX"), DANFeFormato::Fone(dest.EnderDest.fone));
    d.Caixa(473, 522, l3, QStringLiteral("UF"), dest.EnderDest.UF, Qt::AlignHCenter);
    d.Caixa(522, 647, l3, QStringLiteral("INSCRIÇÃO ESTADUAL"), dest.IE);
    // Layout 2.00 kept the exit time in a field of its own.
    const bool antigo = nfe.infNFe.Versao > 0 && nfe.infNFe.Versao < 3;
    const TDateTime saida = antigo ? nfe.Ide.hSaiEnt : nfe.Ide.dSaiEnt;
    // A TDateTime holds days, with the time of day as the fraction: 0.75 is 18:00. A value without
    // a fraction leaves the box blank, so an exit at exactly midnight looks the same as a date
    // without a time.
    const double fracao = saida - std::floor(saida);
    d.Caixa(647, 740, l3, QStringLiteral("HORA DA SAÍDA"),
            fracao > 0 ? DANFeFormato::Hora(saida) : QString(), Qt::AlignHCenter);
    return band;
}
