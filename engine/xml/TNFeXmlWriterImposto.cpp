// The taxes of an item other than ICMS: IPI, import tax, ISSQN, PIS, COFINS, the interstate
// destination share, the selective tax and IBS/CBS.
#include "DataHoraFuso.h"
#include "FxValidador.h"
#include "TNFeXmlWriter.h"

#include <QRegularExpression>

namespace {
// Lists the IPI situations that lead Gerar_IPI to the short IPINT group, or to no group at all
// when the writer option leaves them out. A value missing from the list, such as ipi00, counts as
// taxed, so a new untaxed situation has to be added here or it will be written as IPITrib.
bool ipiNaoTributado(TpcnCstIpi cst) {
    switch (cst) {
    case ipi01:
    case ipi02:
    case ipi03:
    case ipi04:
    case ipi05:
    case ipi51:
    case ipi52:
    case ipi53:
    case ipi54:
    case ipi55:
        return true;
    default:
        return false;
    }
}

// PIS and COFINS are written alike and differ only in names: one description per contribution, and
// the group each tax situation calls for in one table.
struct DescricaoContribuicao {
    const char *nome; // element and prefix of its groups ("PIS" -> "PISAliq"...)
    // These three are used only for the alert raised when an "Outr" group has both forms filled
    // in; they never reach the XML.
    const char *idOutr, *descricaoOutr, *alertaOutr;
    const char *idCST, *descricaoCST;
    const char *idvBC, *descricaovBC;
    // The rate and the final value carry their own tag names because these differ per contribution
    // (pPIS, pCOFINS). The tags vBC, qBCProd and vAliqProd are shared, so for them only the ids
    // and descriptions are kept here.
    const char *idAliquota, *tagAliquota, *descricaoAliquota;
    const char *idqBCProd, *idvAliqProd, *descricaovAliqProd;
    const char *idValor, *tagValor, *descricaoValor;
};

// The initialiser is positional and all members are const char pointers, so a string left out or
// swapped compiles without complaint and shifts every id, tag and description after it. Keep the
// order of DescricaoContribuicao.
const DescricaoContribuicao kPIS{
    "PIS",
    "Q05",
    "PIS outras operações",
    "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
    "Q06",
    "Situação tributária do PIS",
    "Q07",
    "Valor da BC do PIS",
    "Q08",
    "pPIS",
    "Alíquota do PIS",
    "Q10",
    "Q11",
    "Alíquota do PIS em reais",
    "Q09",
    "vPIS",
    "Valor do PIS"};

// Same positional order as kPIS. The alert text spans two adjacent literals that the compiler
// joins into one member; a comma between them would push all later members one place along.
const DescricaoContribuicao kCOFINS{
    "COFINS",
    "S05",
    "COFINS outras operações",
    "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e "
    "<vAliqProd>",
    "S06",
    "Situação tributária da COFINS",
    "S07",
    "Valor da BC da COFINS",
    "S08",
    "pCOFINS",
    "Alíquota da COFINS",
    "S09",
    "S10",
    "Alíquota da COFINS em reais",
    "S11",
    "vCOFINS",
    "Valor da COFINS"};

// Which fields a group carries after the CST; Outr chooses the rate or the quantity form by its
// values.
enum class GrupoContribuicao { Aliq, Qtde, NT, Outr };

// Ties a numeric CST to the fields its group carries and to the suffix of the group's element
// name: CST 3 gives Qtde, hence PISQtde or COFINSQtde.
struct LinhaContribuicao {
    int cst;
    GrupoContribuicao grupo;
    const char *sufixo;
};

// Situations not listed (49, 50...99) take the "other operations" group.
constexpr LinhaContribuicao kGruposContribuicao[] = {
    {1, GrupoContribuicao::Aliq, "Aliq"}, {2, GrupoContribuicao::Aliq, "Aliq"},
    {3, GrupoContribuicao::Qtde, "Qtde"}, {4, GrupoContribuicao::NT, "NT"},
    {5, GrupoContribuicao::NT, "NT"},     {6, GrupoContribuicao::NT, "NT"},
    {7, GrupoContribuicao::NT, "NT"},     {8, GrupoContribuicao::NT, "NT"},
    {9, GrupoContribuicao::NT, "NT"},
};
// The fallback row, used when the search in the table finds nothing. Its cst of 0 is never
// compared with anything.
constexpr LinhaContribuicao kOutrasContribuicao{0, GrupoContribuicao::Outr, "Outr"};

// Holds references, not copies, so it must not outlive the tax object whose fields it was built
// from. The members share one type, and Gerar_PIS and Gerar_COFINS fill them by position: base,
// rate, quantity, rate per unit, value. Swapping two would compile and write wrong figures.
struct ValoresContribuicao {
    const fixed4 &vBC;
    const fixed4 &aliquota;
    const fixed4 &qBCProd;
    const fixed4 &vAliqProd;
    const fixed4 &valor;
};

// Builds the outer element, one group inside it named after the contribution plus the table
// suffix, then the CST, the fields of the chosen form and the final value. For PIS with CST "01"
// the result is PIS containing PISAliq with CST, vBC, pPIS and vPIS.
TFxXmlNode GerarContribuicao(TFxXmlWriter &w, const DescricaoContribuicao &d, const QString &cst,
                             TFxTipoCampo perc, const ValoresContribuicao &v) {
    // The text becomes a number so that "01" matches row 1. Text that isn't a number gives 0,
    // which no row has, so it ends in the Outr group, just as "49" or "99" does.
    const int codigo = cst.toInt();
    const LinhaContribuicao *linha = &kOutrasContribuicao;
    // The loop has no break and a later match would replace an earlier one, so each CST must
    // appear once in the table.
    for (const LinhaContribuicao &l : kGruposContribuicao)
        if (l.cst == codigo)
            linha = &l;
    const QString nome = QString::fromUtf8(d.nome);
    TFxXmlNode no = w.Document().CreateElement(nome);
    TFxXmlNode g =
        no.AppendChild(w.Document().CreateElement(nome + QString::fromUtf8(linha->sufixo)));
    // The CST is written as the original text, not as the converted number, which keeps its
    // leading zero.
    g.AppendChild(w.AddNode(tcStr, d.idCST, "CST", 2, 2, 1, cst, d.descricaoCST));
    // The two lambdas are the alternative ways of charging: a percentage over a money base, or an
    // amount per unit sold. They append to g directly, so the place where they are called fixes
    // the place of the tags, after CST and before the value.
    const auto porAliquota = [&] {
        g.AppendChild(w.AddNode(tcDe2, d.idvBC, "vBC", 1, 15, 1, F4(v.vBC), d.descricaovBC));
        g.AppendChild(w.AddNode(perc, d.idAliquota, d.tagAliquota, 1, 7, 1, F4(v.aliquota),
                                d.descricaoAliquota));
    };
    const auto porQuantidade = [&] {
        g.AppendChild(w.AddNode(tcDe4, d.idqBCProd, "qBCProd", 1, 16, 1, F4(v.qBCProd),
                                "Quantidade vendida"));
        g.AppendChild(w.AddNode(tcDe4, d.idvAliqProd, "vAliqProd", 1, 15, 1, F4(v.vAliqProd),
                                d.descricaovAliqProd));
    };
    switch (linha->grupo) {
    case GrupoContribuicao::Aliq:
        porAliquota();
        break;
    case GrupoContribuicao::Qtde:
        porQuantidade();
        break;
    case GrupoContribuicao::NT:
        // Leaves before the common value line at the end: an NT group holds the CST and nothing
        // else, even if amounts were filled in.
        return no;
    case GrupoContribuicao::Outr: {
        // The sum tests both quantity fields at once: 10 units at 0.5 gives 10.5, so the quantity
        // form is used. With both at zero the rate form is the default, also when base and rate
        // are zero.
        const bool quantidade = v.qBCProd + v.vAliqProd > 0;
        // Having both forms filled in raises an alert, but the choice below doesn't depend on it:
        // quantity takes precedence and vBC and the rate are left out of the group.
        if (quantidade && (v.vBC > 0 || v.aliquota > 0))
            w.wAlerta(d.idOutr, nome + QStringLiteral("Outr"), d.descricaoOutr,
                      QString::fromUtf8(d.alertaOutr));
        if (quantidade)
            porQuantidade();
        else
            porAliquota();
        break;
    }
    }
    // Shared by the Aliq, Qtde and Outr groups. The value is taken from the data; nothing here
    // multiplies base by rate or quantity by unit amount to check it.
    g.AppendChild(w.AddNode(tcDe2, d.idValor, d.tagValor, 1, 15, 1, F4(v.valor), d.descricaoValor));
    return no;
}

// Which IBS/CBS group a situation calls for, by the layout's classification table.
enum class GrupoIBSCBS { Nenhum, Regular, Monofasico, TransfCred, AjusteCompet };

// Turns a CST into the one main group Gerar_IBSCBS writes. The model matters for some codes:
// cst800 gives TransfCred in model 55 and no group in any other.
GrupoIBSCBS grupoDoCST(TCSTIBSCBS cst, int modelo) {
    switch (cst) {
    case cst000:
    case cst010:
    case cst011:
    case cst200:
    case cst220:
    case cst221:
    case cst222:
    case cst510:
    case cst515:
    case cst550:
        return GrupoIBSCBS::Regular;
    case cst810:
    case cst820:
    case cst830:
        // These situations carry the regular group only in model 55. Elsewhere the item still gets
        // its CST and cClassTrib, but no gIBSCBS.
        return modelo == 55 ? GrupoIBSCBS::Regular : GrupoIBSCBS::Nenhum;
    case cst620:
        return GrupoIBSCBS::Monofasico;
    case cst800:
        return modelo == 55 ? GrupoIBSCBS::TransfCred : GrupoIBSCBS::Nenhum;
    case cst811:
        return modelo == 55 ? GrupoIBSCBS::AjusteCompet : GrupoIBSCBS::Nenhum;
    default:
        // A situation that isn't listed isn't an error; it means the item carries no main group. A
        // newly added CST that needs one must get a case above, or its values are left out without
        // any notice.
        return GrupoIBSCBS::Nenhum;
    }
}

// Gives year and month, seven characters such as "2026-03", matching the fixed length of 7 that
// the competApur calls pass to AddNode. A zero date counts as not filled in and gives an empty
// string instead of a month.
QString competencia(TDateTime d) {
    return d == 0 ? QString() : DateTimeUtil::toQDate(d).toString(QStringLiteral("yyyy-MM"));
}
} // namespace

// Decides which tax groups an item gets; most conditions for leaving a group out sit here and not
// in the methods that build them. The order of the calls is the order of the elements in the XML,
// so a new tax must be inserted at its place in the layout. The item is passed as non-const
// because Gerar_IPI may fill in a field.
TFxXmlNode TNFeXmlWriter::Gerar_Imposto(TDetCollectionItem &det) {
    TImposto &imp = det.Imposto;
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("imposto"));
    no.AppendChild(AddNode(tcDe2, "M02", "vTotTrib", 1, 15, 0, F4(imp.vTotTrib),
                           "Valor aproximado total de tributos"));
    const TIde &ide = m_nfe.Ide;
    // A debit note always counts here, a credit note only if its type isn't tncRetorno. A return
    // credit note therefore keeps ICMS, IPI, ISSQN and import tax like an ordinary invoice.
    const bool notaCreditoDebito =
        ide.finNFe == fnDebito || (ide.finNFe == fnCredito && ide.tpNFCredito != tncRetorno);
    const bool recebimentoGoverno = ide.gCompraGov.tpOperGov == togRecebimentoPagamento;
    // Only the older goods and service taxes are skipped for these notes. PIS, COFINS, the
    // selective tax and IBS/CBS are still judged below by their own conditions.
    if (!notaCreditoDebito && !recebimentoGoverno) {
        // A filled service list code makes the item a service: it gets ISSQN in place of ICMS and
        // never an import tax group. IPI is tried in both branches, before ISSQN but after ICMS.
        if (!imp.ISSQN.cListServ.trimmed().isEmpty()) {
            no.AppendChild(Gerar_IPI(imp.IPI));
            no.AppendChild(Gerar_ISSQN(imp.ISSQN));
        } else {
            no.AppendChild(Gerar_ICMS(imp.ICMS));
            no.AppendChild(Gerar_IPI(imp.IPI));
            // The import tax goes with imported goods: values of its own, or an import CFOP.
            const TII &ii = imp.II;
            // Either reason is enough. With CFOP 3102 and all four import values at zero the group
            // is still written, with zeros; with another CFOP one positive value brings it out.
            if (ii.vBc > 0 || ii.vDespAdu > 0 || ii.vII > 0 || ii.vIOF > 0 ||
                FxValidador::ApenasNumeros(det.Prod.CFOP).startsWith(u'3'))
                no.AppendChild(Gerar_II(imp.II));
        }
    }
    const TPIS &pis = imp.PIS;
    // The CST is not part of this test. Outside model 55, an item that has a PIS situation but no
    // amounts gets no PIS group at all, whereas in model 55 the group is always written, zeros
    // included.
    const bool pisZerado =
        pis.vBC == 0 && pis.pPIS == 0 && pis.vPIS == 0 && pis.qBCProd == 0 && pis.vAliqProd == 0;
    if (ide.modelo == 55 || !pisZerado)
        no.AppendChild(Gerar_PIS(imp.PIS));
    // Base, quantity or value must be positive; a rate by itself doesn't bring out the group.
    // COFINSST below follows the same rule.
    if (imp.PISST.vBC > 0 || imp.PISST.qBCProd > 0 || imp.PISST.vPIS > 0)
        no.AppendChild(Gerar_PISST(imp.PISST));
    const TCOFINS &cof = imp.COFINS;
    const bool cofinsZerado = cof.vBC == 0 && cof.pCOFINS == 0 && cof.vCOFINS == 0 &&
                              cof.qBCProd == 0 && cof.vAliqProd == 0;
    if (ide.modelo == 55 || !cofinsZerado)
        no.AppendChild(Gerar_COFINS(imp.COFINS));
    if (imp.COFINSST.vBC > 0 || imp.COFINSST.qBCProd > 0 || imp.COFINSST.vCOFINS > 0)
        no.AppendChild(Gerar_COFINSST(imp.COFINSST));
    // The share percentage alone decides. If it is zero, the whole group is left out, whatever the
    // other destination fields hold.
    if (imp.ICMSUFDest.pICMSInterPart > 0)
        no.AppendChild(Gerar_ICMSUFDest(imp.ICMSUFDest));
    // Situation and base are both required; one without the other leaves the group out.
    if (!imp.ISel.CSTIS.trimmed().isEmpty() && imp.ISel.vBCIS > 0)
        no.AppendChild(Gerar_IS(imp.ISel));
    // Both the CST and the classification are needed. When either is missing, Gerar_IBSCBS isn't
    // called, so the item doesn't set m_gerouIBSCBS either.
    if (imp.IBSCBS.CST != cstNenhum && !imp.IBSCBS.cClassTrib.trimmed().isEmpty())
        no.AppendChild(Gerar_IBSCBS(imp.IBSCBS));
    return no;
}

// Returns an empty node when the item should have no IPI; both calls in Gerar_Imposto append the
// result without testing it. Otherwise writes the identification tags first, then either IPINT or
// IPITrib.
TFxXmlNode TNFeXmlWriter::Gerar_IPI(TIPI &ipi) {
    if (m_nfe.Ide.modelo != 55)
        return {};
    const bool naoTributado = ipiNaoTributado(ipi.CST);
    if (naoTributado && !Opcoes().GerarTagIPIparaNaoTributado)
        return {};
    // Recognises an IPI that was never filled in: the situation is ipi00, there is no framing code
    // and every amount is zero. One filled field, or another taxed situation, is enough to have
    // the group written.
    if (ipi.cEnq.trimmed().isEmpty() && ipi.CST == ipi00 && ipi.vBC == 0 && ipi.qUnid == 0 &&
        ipi.vUnid == 0 && ipi.pIPI == 0 && ipi.vIPI == 0)
        return {};
    // The default is stored in the item itself, so it remains there after generation. It has to
    // come after the test above, which relies on an empty cEnq to tell that nothing was filled in.
    if (ipi.cEnq.trimmed().isEmpty())
        ipi.cEnq = QStringLiteral("999");
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("IPI"));
    no.AppendChild(AddNode(tcStr, "O03", "CNPJProd", 14, 14, 0,
                           FxValidador::ApenasNumeros(ipi.CNPJProd), "CNPJ do produtor"));
    no.AppendChild(
        AddNode(tcStr, "O04", "cSelo", 1, 60, 0, ipi.cSelo, "Código do selo de controle"));
    no.AppendChild(AddNode(tcInt, "O05", "qSelo", 1, 12, 0, ipi.qSelo, "Quantidade de selos"));
    no.AppendChild(
        AddNode(tcStr, "O06", "cEnq", 1, 3, 1, ipi.cEnq, "Código de enquadramento legal"));
    // The untaxed form carries only the CST, so the method ends here and no base, rate or value is
    // written.
    if (naoTributado) {
        TFxXmlNode nt = no.AppendChild(m_document.CreateElement(QStringLiteral("IPINT")));
        nt.AppendChild(AddNode(tcStr, "O09", "CST", 2, 2, 1, EnumToStr(ipi.CST),
                               "Situação tributária do IPI"));
        return no;
    }
    TFxXmlNode trib = no.AppendChild(m_document.CreateElement(QStringLiteral("IPITrib")));
    trib.AppendChild(
        AddNode(tcStr, "O09", "CST", 2, 2, 1, EnumToStr(ipi.CST), "Situação tributária do IPI"));
    // Same choice as in the PIS and COFINS "Outr" group: 10 units at 0.5 each add up to more than
    // zero, so the unit form is written and vBC and pIPI are dropped, with an alert if either was
    // filled.
    const bool porUnidade = ipi.qUnid + ipi.vUnid > 0;
    if (porUnidade && (ipi.vBC > 0 || ipi.pIPI > 0))
        wAlerta(
            "O07", "IPITrib", "IPI tributado",
            QStringLiteral("As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG "
                           "<qUnid> e <vUnid>"));
    if (porUnidade) {
        trib.AppendChild(AddNode(tcDe4, "O11", "qUnid", 1, 16, 1, F4(ipi.qUnid),
                                 "Quantidade total na unidade padrão"));
        trib.AppendChild(AddNode(tcDe4, "O12", "vUnid", 1, 15, 1, F4(ipi.vUnid),
                                 "Valor por unidade tributável"));
    } else {
        trib.AppendChild(AddNode(tcDe2, "O10", "vBC", 1, 15, 1, F4(ipi.vBC), "Valor da BC do IPI"));
        trib.AppendChild(
            AddNode(TipoPercentual(), "O13", "pIPI", 1, 7, 1, F4(ipi.pIPI), "Alíquota do IPI"));
    }
    // The tax value closes the group in both forms.
    trib.AppendChild(AddNode(tcDe2, "O14", "vIPI", 1, 15, 1, F4(ipi.vIPI), "Valor do IPI"));
    return no;
}

// Has no conditions of its own. Gerar_Imposto decides whether the group is wanted, and an import
// CFOP may bring it here with all four values at zero.
TFxXmlNode TNFeXmlWriter::Gerar_II(TII &ii) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("II"));
    no.AppendChild(
        AddNode(tcDe2, "P02", "vBC", 1, 15, 1, F4(ii.vBc), "Valor da BC do imposto de importação"));
    no.AppendChild(AddNode(tcDe2, "P03", "vDespAdu", 1, 15, 1, F4(ii.vDespAdu),
                           "Valor das despesas aduaneiras"));
    no.AppendChild(
        AddNode(tcDe2, "P04", "vII", 1, 15, 1, F4(ii.vII), "Valor do imposto de importação"));
    no.AppendChild(AddNode(tcDe2, "P05", "vIOF", 1, 15, 1, F4(ii.vIOF), "Valor do IOF"));
    return no;
}

// Called only when cListServ has content, since that is what marks the item as a service. Unlike
// PIS and IPI there is a single form, with base, rate and value always together.
TFxXmlNode TNFeXmlWriter::Gerar_ISSQN(TISSQN &s) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("ISSQN"));
    no.AppendChild(AddNode(tcDe2, "U02", "vBC", 1, 15, 1, F4(s.vBC), "Valor da BC do ISSQN"));
    no.AppendChild(
        AddNode(TipoPercentual(), "U03", "vAliq", 1, 7, 1, F4(s.vAliq), "Alíquota do ISSQN"));
    no.AppendChild(AddNode(tcDe2, "U04", "vISSQN", 1, 15, 1, F4(s.vISSQN), "Valor do ISSQN"));
    no.AppendChild(
        AddNode(tcInt, "U05", "cMunFG", 7, 7, 1, s.cMunFG, "Município do fato gerador do ISSQN"));
    no.AppendChild(
        AddNode(tcStr, "U06", "cListServ", 5, 5, 1, s.cListServ, "Item da lista de serviços"));
    // Expects two digits, a dot and two digits: "14.01" passes, while "1401" and "1.01" raise the
    // alert. Surrounding spaces are ignored by the check. The tag has already been appended above,
    // so a bad code is reported but stays in the XML, and the check can be switched off through
    // the option.
    if (Opcoes().ValidarListaServicos && !QRegularExpression(QStringLiteral("^\\d{2}\\.\\d{2}$"))
                                              .match(s.cListServ.trimmed())
                                              .hasMatch())
        wAlerta("U06", "cListServ", "Item da lista de serviços",
                QStringLiteral("Conteúdo inválido"));
    no.AppendChild(AddNode(tcDe2, "U07", "vDeducao", 1, 15, 0, F4(s.vDeducao), "Valor dedução"));
    no.AppendChild(
        AddNode(tcDe2, "U08", "vOutro", 1, 15, 0, F4(s.vOutro), "Valor outras retenções"));
    no.AppendChild(AddNode(tcDe2, "U09", "vDescIncond", 1, 15, 0, F4(s.vDescIncond),
                           "Desconto incondicionado"));
    no.AppendChild(
        AddNode(tcDe2, "U10", "vDescCond", 1, 15, 0, F4(s.vDescCond), "Desconto condicionado"));
    no.AppendChild(
        AddNode(tcDe2, "U11", "vISSRet", 1, 15, 0, F4(s.vISSRet), "Valor da retenção do ISS"));
    no.AppendChild(
        AddNode(tcStr, "U12", "indISS", 1, 1, 1, EnumToStr(s.indISS), "Exigibilidade do ISS"));
    no.AppendChild(
        AddNode(tcStr, "U13", "cServico", 1, 20, 0, s.cServico, "Código do serviço no município"));
    no.AppendChild(AddNode(tcInt, "U14", "cMun", 7, 7, 0, s.cMun, "Município de incidência"));
    no.AppendChild(
        AddNode(tcInt, "U15", "cPais", 1, 4, 0, s.cPais, "País onde o serviço foi prestado"));
    no.AppendChild(AddNode(tcStr, "U16", "nProcesso", 1, 30, 0, s.nProcesso,
                           "Número do processo de suspensão"));
    no.AppendChild(AddNode(tcStr, "U17", "indIncentivo", 1, 1, 1, EnumToStr(s.indIncentivo),
                           "Indicador de incentivo fiscal"));
    return no;
}

// Passes the fields in the order of ValoresContribuicao, which has quantity and unit rate ahead of
// the final value. The group is picked by GerarContribuicao from the CST text alone.
TFxXmlNode TNFeXmlWriter::Gerar_PIS(TPIS &pis) {
    return GerarContribuicao(*this, kPIS, EnumToStr(pis.CST), TipoPercentual(),
                             {pis.vBC, pis.pPIS, pis.qBCProd, pis.vAliqProd, pis.vPIS});
}

// Has no CST, so the form depends on the values only. Quantity wins over base and rate as in
// GerarContribuicao, but no alert is raised if both are filled. If only vPIS is positive, the rate
// form is written with base and rate at zero.
TFxXmlNode TNFeXmlWriter::Gerar_PISST(TPISST &p) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("PISST"));
    if (p.qBCProd + p.vAliqProd > 0) {
        no.AppendChild(
            AddNode(tcDe4, "R04", "qBCProd", 1, 16, 1, F4(p.qBCProd), "Quantidade vendida"));
        no.AppendChild(AddNode(tcDe4, "R05", "vAliqProd", 1, 15, 1, F4(p.vAliqProd),
                               "Alíquota do PIS ST em reais"));
    } else {
        no.AppendChild(AddNode(tcDe2, "R02", "vBC", 1, 15, 1, F4(p.vBC), "Valor da BC do PIS ST"));
        no.AppendChild(
            AddNode(TipoPercentual(), "R03", "pPIS", 1, 7, 1, F4(p.pPIS), "Alíquota do PIS ST"));
    }
    no.AppendChild(AddNode(tcDe2, "R06", "vPIS", 1, 15, 1, F4(p.vPIS), "Valor do PIS ST"));
    no.AppendChild(AddNode(tcStr, "R07", "indSomaPISST", 1, 1, 0, EnumToStr(p.indSomaPISST),
                           "Indica se o PIS ST compõe o total"));
    return no;
}

TFxXmlNode TNFeXmlWriter::Gerar_COFINS(TCOFINS &cof) {
    return GerarContribuicao(*this, kCOFINS, EnumToStr(cof.CST), TipoPercentual(),
                             {cof.vBC, cof.pCOFINS, cof.qBCProd, cof.vAliqProd, cof.vCOFINS});
}

// Mirrors Gerar_PISST with the COFINS tags and ids. The two are separate code, so a change to the
// choice of form in one has to be repeated in the other.
TFxXmlNode TNFeXmlWriter::Gerar_COFINSST(TCOFINSST &c) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("COFINSST"));
    if (c.qBCProd + c.vAliqProd > 0) {
        no.AppendChild(
            AddNode(tcDe4, "T04", "qBCProd", 1, 16, 1, F4(c.qBCProd), "Quantidade vendida"));
        no.AppendChild(AddNode(tcDe4, "T05", "vAliqProd", 1, 15, 1, F4(c.vAliqProd),
                               "Alíquota da COFINS ST em reais"));
    } else {
        no.AppendChild(
            AddNode(tcDe2, "T02", "vBC", 1, 15, 1, F4(c.vBC), "Valor da BC da COFINS ST"));
        no.AppendChild(AddNode(TipoPercentual(), "T03", "pCOFINS", 1, 7, 1, F4(c.pCOFINS),
                               "Alíquota da COFINS ST"));
    }
    no.AppendChild(AddNode(tcDe2, "T06", "vCOFINS", 1, 15, 1, F4(c.vCOFINS), "Valor da COFINS ST"));
    no.AppendChild(AddNode(tcStr, "T07", "indSomaCOFINSST", 1, 1, 0, EnumToStr(c.indSomaCOFINSST),
                           "Indica se a COFINS ST compõe o total"));
    return no;
}

// Writes the interstate share once Gerar_Imposto has found a positive pICMSInterPart. The amounts
// for both states come ready in the data; none is worked out from the base and the rates here.
TFxXmlNode TNFeXmlWriter::Gerar_ICMSUFDest(TICMSUFDest &u) {
    const TFxTipoCampo perc = TipoPercentual();
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("ICMSUFDest"));
    no.AppendChild(AddNode(tcDe2, "NA03", "vBCUFDest", 1, 15, 1, F4(u.vBCUFDest),
                           "BC do ICMS na UF de destino"));
    no.AppendChild(AddNode(tcDe2, "NA04", "vBCFCPUFDest", 1, 15, 0, F4(u.vBCFCPUFDest),
                           "BC do FCP na UF de destino"));
    no.AppendChild(AddNode(perc, "NA05", "pFCPUFDest", 1, 7, 0, F4(u.pFCPUFDest),
                           "Percentual do FCP na UF de destino"));
    no.AppendChild(AddNode(perc, "NA07", "pICMSUFDest", 1, 7, 1, F4(u.pICMSUFDest),
                           "Alíquota interna da UF de destino"));
    // The interstate rate keeps the fixed type tcDe2 and a maximum length of 5, whereas the other
    // percentages of the group follow TipoPercentual().
    no.AppendChild(
        AddNode(tcDe2, "NA09", "pICMSInter", 1, 5, 1, F4(u.pICMSInter), "Alíquota interestadual"));
    no.AppendChild(AddNode(perc, "NA11", "pICMSInterPart", 1, 7, 1, F4(u.pICMSInterPart),
                           "Percentual de partilha para a UF de destino"));
    no.AppendChild(AddNode(tcDe2, "NA13", "vFCPUFDest", 1, 15, 0, F4(u.vFCPUFDest),
                           "Valor do FCP da UF de destino"));
    no.AppendChild(AddNode(tcDe2, "NA15", "vICMSUFDest", 1, 15, 1, F4(u.vICMSUFDest),
                           "ICMS para a UF de destino"));
    no.AppendChild(AddNode(tcDe2, "NA17", "vICMSUFRemet", 1, 15, 1, F4(u.vICMSUFRemet),
                           "ICMS para a UF do remetente"));
    return no;
}

TFxXmlNode TNFeXmlWriter::Gerar_IS(TgIS &is) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("IS"));
    no.AppendChild(AddNode(tcStr, "UB02", "CSTIS", 3, 3, 1, is.CSTIS,
                           "Situação tributária do imposto seletivo"));
    no.AppendChild(AddNode(tcStr, "UB03", "cClassTribIS", 6, 6, 1, is.cClassTribIS,
                           "Classificação tributária do imposto seletivo"));
    no.AppendChild(
        AddNode(tcDe2, "UB05", "vBCIS", 1, 15, 1, is.vBCIS, "Base de cálculo do imposto seletivo"));
    no.AppendChild(AddNode(tcDe4, "UB06", "pIS", 1, 7, 1, is.pIS, "Alíquota do imposto seletivo"));
    no.AppendChild(AddNode(tcDe4, "UB07", "pISEspec", 1, 7, 0, is.pISEspec, "Alíquota específica"));
    // Unit and quantity form a pair governed by the unit: if uTrib is blank, qTrib is left out
    // even when it has a value.
    if (!is.uTrib.trimmed().isEmpty()) {
        no.AppendChild(AddNode(tcStr, "UB09", "uTrib", 1, 6, 1, is.uTrib, "Unidade de medida"));
        no.AppendChild(AddNode(tcDe4, "UB10", "qTrib", 1, 15, 1, is.qTrib, "Quantidade"));
    }
    no.AppendChild(AddNode(tcDe2, "UB11", "vIS", 1, 15, 1, is.vIS, "Valor do imposto seletivo"));
    return no;
}

// Writes the situation and classification, then at most one main group chosen by CST and model,
// and after it the credit groups, which depend on their own values and not on the CST.
TFxXmlNode TNFeXmlWriter::Gerar_IBSCBS(TIBSCBS &t) {
    // Records on the writer that at least one item carried IBS/CBS. This method only ever sets it,
    // so a single such item is enough.
    m_gerouIBSCBS = true;
    const int modelo = m_nfe.Ide.modelo;
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("IBSCBS"));
    no.AppendChild(
        AddNode(tcStr, "UB13", "CST", 3, 3, 1, EnumToStr(t.CST), "Situação tributária do IBS/CBS"));
    no.AppendChild(AddNode(tcStr, "UB14", "cClassTrib", 6, 6, 1, t.cClassTrib,
                           "Classificação tributária do IBS/CBS"));
    // The indicator appears only for a donation; for any other value the tag is absent instead of
    // being written as a "no".
    if (t.indDoacao == idoSim)
        no.AppendChild(AddNode(tcStr, "UB14a", "indDoacao", 1, 1, 1, QStringLiteral("1"),
                               "Indicador de doação"));
    switch (grupoDoCST(t.CST, modelo)) {
    case GrupoIBSCBS::Regular:
        no.AppendChild(Gerar_gIBSCBS(t.gIBSCBS));
        break;
    case GrupoIBSCBS::Monofasico:
        no.AppendChild(Gerar_gIBSCBSMono(t.gIBSCBSMono));
        break;
    case GrupoIBSCBS::TransfCred: {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gTransfCred")));
        g.AppendChild(AddNode(tcDe2, "UB107", "vIBS", 1, 15, 1, t.gTransfCred.vIBS,
                              "Valor do IBS transferido"));
        g.AppendChild(AddNode(tcDe2, "UB108", "vCBS", 1, 15, 1, t.gTransfCred.vCBS,
                              "Valor da CBS transferida"));
        break;
    }
    case GrupoIBSCBS::AjusteCompet: {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gAjusteCompet")));
        g.AppendChild(AddNode(tcStr, "UB110", "competApur", 7, 7, 1,
                              competencia(t.gAjusteCompet.competApur), "Competência de apuração"));
        g.AppendChild(
            AddNode(tcDe2, "UB111", "vIBS", 1, 15, 1, t.gAjusteCompet.vIBS, "Valor do IBS"));
        g.AppendChild(
            AddNode(tcDe2, "UB112", "vCBS", 1, 15, 1, t.gAjusteCompet.vCBS, "Valor da CBS"));
        break;
    }
    // Leaves just the CST, the classification and the donation mark; the credit groups below may
    // still follow.
    case GrupoIBSCBS::Nenhum:
        break;
    }
    // A stock loss debit note in model 55 must show the credit reversal, so the group is written
    // for it even when both amounts are zero. In other documents one positive amount is needed.
    const bool perdaEstoque =
        modelo == 55 && m_nfe.Ide.finNFe == fnDebito && m_nfe.Ide.tpNFDebito == tndPerdaEstoque;
    if (t.gEstornoCred.vIBSEstCred > 0 || t.gEstornoCred.vCBSEstCred > 0 || perdaEstoque) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gEstornoCred")));
        g.AppendChild(AddNode(tcDe2, "UB114", "vIBSEstCred", 1, 15, 1, t.gEstornoCred.vIBSEstCred,
                              "Valor do IBS a estornar"));
        g.AppendChild(AddNode(tcDe2, "UB115", "vCBSEstCred", 1, 15, 1, t.gEstornoCred.vCBSEstCred,
                              "Valor da CBS a estornar"));
    }
    TgCredPresOper &oper = t.gCredPresOper;
    // The two presumed credit groups exclude each other. If both are filled in, only gCredPresOper
    // is written and the ZFM credit is left out without an alert.
    if (oper.vBCCredPres > 0 || !oper.cCredPres.trimmed().isEmpty()) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gCredPresOper")));
        g.AppendChild(AddNode(tcDe2, "UB117", "vBCCredPres", 1, 15, 1, oper.vBCCredPres,
                              "Base do crédito presumido"));
        g.AppendChild(AddNode(tcStr, "UB118", "cCredPres", 2, 2, 1, oper.cCredPres,
                              "Classificação do crédito presumido"));
        // Either of these may come back as an empty node, when the credit for that tax has no
        // positive value.
        g.AppendChild(Gerar_gCredPres(QStringLiteral("gIBSCredPres"), oper.gIBSCredPres));
        g.AppendChild(Gerar_gCredPres(QStringLiteral("gCBSCredPres"), oper.gCBSCredPres));
    } else if (t.gCredPresIBSZFM.tpCredPresIBSZFM != tcpNenhum) {
        TgCredPresIBSZFM &z = t.gCredPresIBSZFM;
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gCredPresIBSZFM")));
        g.AppendChild(AddNode(tcStr, "UB129", "competApur", 7, 7, 1, competencia(z.competApur),
                              "Competência de apuração"));
        g.AppendChild(AddNode(tcStr, "UB130", "tpCredPresIBSZFM", 1, 1, 1,
                              EnumToStr(z.tpCredPresIBSZFM),
                              "Tipo do crédito presumido de IBS na ZFM"));
        g.AppendChild(AddNode(tcDe2, "UB131", "vCredPresIBSZFM", 1, 15, 1, z.vCredPresIBSZFM,
                              "Valor do crédito presumido de IBS na ZFM"));
    }
    return no;
}

// IBS and CBS presumed credits have the same content, so the caller supplies the element name.
// With no positive percentage or value the result is an empty node and not an element full of
// zeros.
TFxXmlNode TNFeXmlWriter::Gerar_gCredPres(const QString &grupo, TgCredPres &c) {
    if (!(c.pCredPres > 0 || c.vCredPres > 0 || c.vCredPresCondSus > 0))
        return {};
    TFxXmlNode g = m_document.CreateElement(grupo);
    g.AppendChild(AddNode(tcDe4, "UB121", "pCredPres", 1, 7, 1, c.pCredPres,
                          "Percentual do crédito presumido"));
    // Only one of the two values is written and the suspended one comes first: with
    // vCredPresCondSus at 5 and vCredPres at 3, the group shows 5 and the 3 is left out.
    if (c.vCredPresCondSus > 0)
        g.AppendChild(AddNode(tcDe2, "UB123", "vCredPresCondSus", 1, 15, 1, c.vCredPresCondSus,
                              "Crédito presumido em condição suspensiva"));
    else
        g.AppendChild(AddNode(tcDe2, "UB122", "vCredPres", 1, 15, 1, c.vCredPres,
                              "Valor do crédito presumido"));
    return g;
}

// Writes the base, then state IBS, municipal IBS, the IBS total and CBS, followed by the optional
// regular taxation and government purchase groups. All rates and values are copied from the data,
// not calculated.
TFxXmlNode TNFeXmlWriter::Gerar_gIBSCBS(TgIBSCBS &t) {
    // Used twice: it forces the reduction group inside each of the three taxes and adds
    // gTribCompraGov at the end.
    const bool compraGov = CompraGovernamental();
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("gIBSCBS"));
    no.AppendChild(AddNode(tcDe2, "UB16", "vBC", 1, 15, 1, t.vBC, "Base de cálculo do IBS/CBS"));

    // The three taxes of the group share one shape: rate, deferral, returned tax, reduction, value.
    const auto tributo = [&](const QString &grupo, const QString &perc, double aliquota, TgDif &dif,
                             TgDevTrib &dev, TgRed &red, const QString &tagValor, double valor) {
        TFxXmlNode g = m_document.CreateElement(grupo);
        g.AppendChild(AddNode(tcDe4, "UB18", perc, 1, 7, 1, aliquota, "Alíquota"));
        // The percentage decides: a vDif with pDif at zero is not written.
        if (dif.pDif > 0) {
            TFxXmlNode d = g.AppendChild(m_document.CreateElement(QStringLiteral("gDif")));
            d.AppendChild(
                AddNode(tcDe4, "UB20", "pDif", 1, 7, 1, dif.pDif, "Percentual do diferimento"));
            d.AppendChild(
                AddNode(tcDe2, "UB21", "vDif", 1, 15, 1, dif.vDif, "Valor do diferimento"));
        }
        if (dev.vDevTrib > 0) {
            TFxXmlNode d = g.AppendChild(m_document.CreateElement(QStringLiteral("gDevTrib")));
            d.AppendChild(AddNode(tcDe2, "UB23", "vDevTrib", 1, 15, 1, dev.vDevTrib,
                                  "Valor do tributo devolvido"));
        }
        // A government purchase always shows the reduction, even at zero. Otherwise a positive
        // reduction or effective rate is needed. The effective rate is written as given; it isn't
        // derived from the tax rate and pRedAliq.
        if (red.pRedAliq > 0 || red.pAliqEfet > 0 || compraGov) {
            TFxXmlNode r = g.AppendChild(m_document.CreateElement(QStringLiteral("gRed")));
            r.AppendChild(AddNode(tcDe4, "UB25", "pRedAliq", 1, 7, 1, red.pRedAliq,
                                  "Percentual de redução de alíquota"));
            r.AppendChild(
                AddNode(tcDe4, "UB26", "pAliqEfet", 1, 7, 1, red.pAliqEfet, "Alíquota efetiva"));
        }
        g.AppendChild(AddNode(tcDe2, "UB35", tagValor, 1, 15, 1, valor, "Valor do tributo"));
        return g;
    };
    no.AppendChild(tributo(QStringLiteral("gIBSUF"), QStringLiteral("pIBSUF"), t.gIBSUF.pIBSUF,
                           t.gIBSUF.gDif, t.gIBSUF.gDevTrib, t.gIBSUF.gRed,
                           QStringLiteral("vIBSUF"), t.gIBSUF.vIBSUF));
    no.AppendChild(tributo(QStringLiteral("gIBSMun"), QStringLiteral("pIBSMun"), t.gIBSMun.pIBSMun,
                           t.gIBSMun.gDif, t.gIBSMun.gDevTrib, t.gIBSMun.gRed,
                           QStringLiteral("vIBSMun"), t.gIBSMun.vIBSMun));
    // The total sits between the municipal IBS and the CBS, so it can't be moved to the end of the
    // group. It is read from the data, not added up from vIBSUF and vIBSMun.
    no.AppendChild(AddNode(tcDe2, "UB54", "vIBS", 1, 15, 1, t.vIBS, "Valor total do IBS"));
    no.AppendChild(tributo(QStringLiteral("gCBS"), QStringLiteral("pCBS"), t.gCBS.pCBS, t.gCBS.gDif,
                           t.gCBS.gDevTrib, t.gCBS.gRed, QStringLiteral("vCBS"), t.gCBS.vCBS));
    // The regular situation alone switches this group on; once it is set, all the rates and values
    // go out, zeros included.
    if (t.gTribRegular.CSTReg != cstNenhum) {
        TgTribRegular &r = t.gTribRegular;
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gTribRegular")));
        g.AppendChild(AddNode(tcStr, "UB69", "CSTReg", 3, 3, 1, EnumToStr(r.CSTReg),
                              "Situação tributária regular"));
        g.AppendChild(AddNode(tcStr, "UB70", "cClassTribReg", 6, 6, 1, r.cClassTribReg,
                              "Classificação regular"));
        g.AppendChild(AddNode(tcDe4, "UB71", "pAliqEfetRegIBSUF", 1, 7, 1, r.pAliqEfetRegIBSUF,
                              "Alíquota regular do IBS estadual"));
        g.AppendChild(AddNode(tcDe2, "UB72", "vTribRegIBSUF", 1, 15, 1, r.vTribRegIBSUF,
                              "Valor regular do IBS estadual"));
        g.AppendChild(AddNode(tcDe4, "UB73", "pAliqEfetRegIBSMun", 1, 7, 1, r.pAliqEfetRegIBSMun,
                              "Alíquota regular do IBS municipal"));
        g.AppendChild(AddNode(tcDe2, "UB74", "vTribRegIBSMun", 1, 15, 1, r.vTribRegIBSMun,
                              "Valor regular do IBS municipal"));
        g.AppendChild(AddNode(tcDe4, "UB75", "pAliqEfetRegCBS", 1, 7, 1, r.pAliqEfetRegCBS,
                              "Alíquota regular da CBS"));
        g.AppendChild(
            AddNode(tcDe2, "UB76", "vTribRegCBS", 1, 15, 1, r.vTribRegCBS, "Valor regular da CBS"));
    }
    // Depends on the kind of operation, not on amounts, so a government purchase gets this group
    // even if c was left at zero.
    if (compraGov) {
        TgTribCompraGov &c = t.gTribCompraGov;
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gTribCompraGov")));
        g.AppendChild(AddNode(tcDe4, "UB82a", "pAliqIBSUF", 1, 7, 1, c.pAliqIBSUF,
                              "Alíquota do IBS estadual"));
        g.AppendChild(
            AddNode(tcDe2, "UB82b", "vTribIBSUF", 1, 15, 1, c.vTribIBSUF, "Valor do IBS estadual"));
        g.AppendChild(AddNode(tcDe4, "UB82c", "pAliqIBSMun", 1, 7, 1, c.pAliqIBSMun,
                              "Alíquota do IBS municipal"));
        g.AppendChild(AddNode(tcDe2, "UB82d", "vTribIBSMun", 1, 15, 1, c.vTribIBSMun,
                              "Valor do IBS municipal"));
        g.AppendChild(AddNode(tcDe4, "UB82e", "pAliqCBS", 1, 7, 1, c.pAliqCBS, "Alíquota da CBS"));
        g.AppendChild(AddNode(tcDe2, "UB82f", "vTribCBS", 1, 15, 1, c.vTribCBS, "Valor da CBS"));
    }
    return no;
}

// Up to four blocks, each written if any of its own fields is positive, followed by the two item
// totals. An item with only earlier withholding gets gMonoRet and the totals, and none of the
// other three blocks.
TFxXmlNode TNFeXmlWriter::Gerar_gIBSCBSMono(TgIBSCBSMono &m) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("gIBSCBSMono"));
    const TgMonoPadrao &p = m.gMonoPadrao;
    // One positive field brings out the whole block, with the remaining fields at zero, so a
    // quantity without rates still shows up complete.
    if (p.qBCMono > 0 || p.adRemIBS > 0 || p.adRemCBS > 0 || p.vIBSMono > 0 || p.vCBSMono > 0) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gMonoPadrao")));
        g.AppendChild(
            AddNode(tcDe4, "UB85", "qBCMono", 1, 15, 1, p.qBCMono, "Quantidade tributada"));
        g.AppendChild(
            AddNode(tcDe4, "UB86", "adRemIBS", 1, 7, 1, p.adRemIBS, "Alíquota ad rem do IBS"));
        g.AppendChild(
            AddNode(tcDe4, "UB87", "adRemCBS", 1, 7, 1, p.adRemCBS, "Alíquota ad rem da CBS"));
        g.AppendChild(
            AddNode(tcDe2, "UB88", "vIBSMono", 1, 15, 1, p.vIBSMono, "Valor do IBS monofásico"));
        g.AppendChild(
            AddNode(tcDe2, "UB89", "vCBSMono", 1, 15, 1, p.vCBSMono, "Valor da CBS monofásica"));
    }
    // Tax withheld in this operation. Here each rate is followed by its value, IBS then CBS,
    // unlike gMonoPadrao, which lists both rates before both values.
    const TgMonoReten &r = m.gMonoReten;
    if (r.qBCMonoReten > 0 || r.adRemIBSReten > 0 || r.vIBSMonoReten > 0 || r.adRemCBSReten > 0 ||
        r.vCBSMonoReten > 0) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gMonoReten")));
        g.AppendChild(AddNode(tcDe4, "UB91", "qBCMonoReten", 1, 15, 1, r.qBCMonoReten,
                              "Quantidade com retenção"));
        g.AppendChild(AddNode(tcDe4, "UB92", "adRemIBSReten", 1, 7, 1, r.adRemIBSReten,
                              "Alíquota ad rem do IBS retido"));
        g.AppendChild(AddNode(tcDe2, "UB93", "vIBSMonoReten", 1, 15, 1, r.vIBSMonoReten,
                              "Valor do IBS retido"));
        g.AppendChild(AddNode(tcDe4, "UB94", "adRemCBSReten", 1, 7, 1, r.adRemCBSReten,
                              "Alíquota ad rem da CBS retida"));
        g.AppendChild(AddNode(tcDe2, "UB95", "vCBSMonoReten", 1, 15, 1, r.vCBSMonoReten,
                              "Valor da CBS retida"));
    }
    // Tax already withheld at an earlier stage. The names differ from the block above only by Ret
    // against Reten, so take care to keep tags and fields of the two apart.
    const TgMonoRet &a = m.gMonoRet;
    if (a.qBCMonoRet > 0 || a.adRemIBSRet > 0 || a.vIBSMonoRet > 0 || a.adRemCBSRet > 0 ||
        a.vCBSMonoRet > 0) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gMonoRet")));
        g.AppendChild(AddNode(tcDe4, "UB97", "qBCMonoRet", 1, 15, 1, a.qBCMonoRet,
                              "Quantidade retida anteriormente"));
        g.AppendChild(AddNode(tcDe4, "UB98", "adRemIBSRet", 1, 7, 1, a.adRemIBSRet,
                              "Alíquota ad rem do IBS retido anteriormente"));
        g.AppendChild(AddNode(tcDe2, "UB99", "vIBSMonoRet", 1, 15, 1, a.vIBSMonoRet,
                              "Valor do IBS retido anteriormente"));
        g.AppendChild(AddNode(tcDe4, "UB100", "adRemCBSRet", 1, 7, 1, a.adRemCBSRet,
                              "Alíquota ad rem da CBS retida anteriormente"));
        g.AppendChild(AddNode(tcDe2, "UB101", "vCBSMonoRet", 1, 15, 1, a.vCBSMonoRet,
                              "Valor da CBS retida anteriormente"));
    }
    // Deferral has percentages and values but no quantity, so the test covers four fields instead
    // of five.
    const TgMonoDif &d = m.gMonoDif;
    if (d.pDifIBS > 0 || d.vIBSMonoDif > 0 || d.pDifCBS > 0 || d.vCBSMonoDif > 0) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gMonoDif")));
        g.AppendChild(AddNode(tcDe4, "UB103", "pDifIBS", 1, 7, 1, d.pDifIBS,
                              "Percentual do diferimento do IBS"));
        g.AppendChild(AddNode(tcDe2, "UB104", "vIBSMonoDif", 1, 15, 1, d.vIBSMonoDif,
                              "Valor do IBS diferido"));
        g.AppendChild(AddNode(tcDe4, "UB105", "pDifCBS", 1, 7, 1, d.pDifCBS,
                              "Percentual do diferimento da CBS"));
        g.AppendChild(AddNode(tcDe2, "UB106", "vCBSMonoDif", 1, 15, 1, d.vCBSMonoDif,
                              "Valor da CBS diferida"));
    }
    // The totals stand outside the conditions and are appended even if none of the blocks was
    // written. They come from the data and are not checked against the sums of the blocks.
    no.AppendChild(AddNode(tcDe2, "UB106a", "vTotIBSMonoItem", 1, 15, 1, m.vTotIBSMonoItem,
                           "Total do IBS monofásico do item"));
    no.AppendChild(AddNode(tcDe2, "UB106b", "vTotCBSMonoItem", 1, 15, 1, m.vTotCBSMonoItem,
                           "Total da CBS monofásica do item"));
    return no;
}
