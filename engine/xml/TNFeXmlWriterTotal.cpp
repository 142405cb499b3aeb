// The document totals of the NF-e writer: ICMSTot, ISSQNtot, retTrib, ISTot and IBSCBSTot.
#include "TNFeXmlWriter.h"

// Builds the total element by chaining the group builders below. The NF-e layout defines total as
// an ordered sequence, so the order of these calls is the order of the elements and must stay as
// it is. ISSQNtot, retTrib and IBSCBSTot come back as an empty node when they do not apply, and
// that node goes straight to AppendChild without a test, so the skipping depends on AppendChild
// accepting an empty node. The amounts come from m_nfe.Total as they stand: nothing here sums the
// items.
TFxXmlNode TNFeXmlWriter::Gerar_Total() {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("total"));
    no.AppendChild(Gerar_ICMSTot());
    no.AppendChild(Gerar_ISSQNtot());
    no.AppendChild(Gerar_retTrib());
    // ISTot holds a single amount, so the test sits here instead of in a builder of its own. With
    // vIS at 0 or below no ISTot element is created at all, rather than one with a zero inside.
    if (m_nfe.Total.ISTot.vIS > 0) {
        TFxXmlNode is = no.AppendChild(m_document.CreateElement(QStringLiteral("ISTot")));
        is.AppendChild(AddNode(tcDe2, "W32", "vIS", 1, 15, 1, m_nfe.Total.ISTot.vIS,
                               "Total do imposto seletivo"));
    }
    no.AppendChild(Gerar_IBSCBSTot());
    // This total hangs directly under total, after IBSCBSTot, and is separate from the vNF inside
    // ICMSTot. It is handed to AddNode whether or not the IBS/CBS group was built, with 0 where
    // vIS above has 1.
    no.AppendChild(AddNode(tcDe2, "W60", "vNFTot", 1, 15, 0, m_nfe.Total.vNFTot,
                           "Valor total da NF-e com IBS/CBS"));
    return no;
}

// The one group builder here without a guard: ICMSTot is mandatory in the layout, so the element
// is created even when every amount is zero. The children follow the layout's sequence, which is
// why the FCP, ST and single-phase values sit between vICMS and vProd rather than at the end. Each
// value passes through F4 on its way to AddNode, and a new field has to go in at its place in the
// sequence.
TFxXmlNode TNFeXmlWriter::Gerar_ICMSTot() {
    const TICMSTot &t = m_nfe.Total.ICMSTot;
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("ICMSTot"));
    no.AppendChild(AddNode(tcDe2, "W03", "vBC", 1, 15, 1, F4(t.vBC), "Base de cálculo do ICMS"));
    no.AppendChild(AddNode(tcDe2, "W04", "vICMS", 1, 15, 1, F4(t.vICMS), "Valor total do ICMS"));
    no.AppendChild(AddNode(tcDe2, "W04a", "vICMSDeson", 1, 15, 1, F4(t.vICMSDeson),
                           "Valor do ICMS desonerado"));
    // The three interstate values carry 0 where vBC and vICMS carry 1, in line with the layout,
    // where these elements are optional and the plain ICMS totals are required.
    no.AppendChild(AddNode(tcDe2, "W04c", "vFCPUFDest", 1, 15, 0, F4(t.vFCPUFDest),
                           "Valor do FCP da UF de destino"));
    no.AppendChild(AddNode(tcDe2, "W04e", "vICMSUFDest", 1, 15, 0, F4(t.vICMSUFDest),
                           "ICMS da UF de destino"));
    no.AppendChild(AddNode(tcDe2, "W04g", "vICMSUFRemet", 1, 15, 0, F4(t.vICMSUFRemet),
                           "ICMS da UF do remetente"));
    no.AppendChild(AddNode(tcDe2, "W04h", "vFCP", 1, 15, 1, F4(t.vFCP), "Valor total do FCP"));
    no.AppendChild(
        AddNode(tcDe2, "W05", "vBCST", 1, 15, 1, F4(t.vBCST), "Base de cálculo do ICMS ST"));
    no.AppendChild(AddNode(tcDe2, "W06", "vST", 1, 15, 1, F4(t.vST), "Valor total do ICMS ST"));
    no.AppendChild(
        AddNode(tcDe2, "W06a", "vFCPST", 1, 15, 1, F4(t.vFCPST), "Valor total do FCP ST"));
    no.AppendChild(AddNode(tcDe2, "W06b", "vFCPSTRet", 1, 15, 1, F4(t.vFCPSTRet),
                           "Valor do FCP retido anteriormente"));
    // The single-phase totals come in three pairs, a quantity followed by its ICMS: own, subject
    // to retention, and retained earlier. The quantities take the same tcDe2 and F4 path as the
    // money values, and all six are optional in the layout.
    no.AppendChild(AddNode(tcDe2, "W06c", "qBCMono", 1, 15, 0, F4(t.qBCMono),
                           "Quantidade tributada monofásica"));
    no.AppendChild(
        AddNode(tcDe2, "W06d", "vICMSMono", 1, 15, 0, F4(t.vICMSMono), "ICMS monofásico próprio"));
    no.AppendChild(AddNode(tcDe2, "W06e", "qBCMonoReten", 1, 15, 0, F4(t.qBCMonoReten),
                           "Quantidade sujeita a retenção"));
    no.AppendChild(AddNode(tcDe2, "W06f", "vICMSMonoReten", 1, 15, 0, F4(t.vICMSMonoReten),
                           "ICMS monofásico sujeito a retenção"));
    no.AppendChild(AddNode(tcDe2, "W06g", "qBCMonoRet", 1, 15, 0, F4(t.qBCMonoRet),
                           "Quantidade retida anteriormente"));
    no.AppendChild(AddNode(tcDe2, "W06h", "vICMSMonoRet", 1, 15, 0, F4(t.vICMSMonoRet),
                           "ICMS monofásico retido anteriormente"));
    no.AppendChild(
        AddNode(tcDe2, "W07", "vProd", 1, 15, 1, F4(t.vProd), "Valor total dos produtos"));
    no.AppendChild(AddNode(tcDe2, "W08", "vFrete", 1, 15, 1, F4(t.vFrete), "Valor total do frete"));
    no.AppendChild(AddNode(tcDe2, "W09", "vSeg", 1, 15, 1, F4(t.vSeg), "Valor total do seguro"));
    no.AppendChild(
        AddNode(tcDe2, "W10", "vDesc", 1, 15, 1, F4(t.vDesc), "Valor total do desconto"));
    no.AppendChild(
        AddNode(tcDe2, "W11", "vII", 1, 15, 1, F4(t.vII), "Valor total do imposto de importação"));
    no.AppendChild(AddNode(tcDe2, "W12", "vIPI", 1, 15, 1, F4(t.vIPI), "Valor total do IPI"));
    no.AppendChild(
        AddNode(tcDe2, "W12a", "vIPIDevol", 1, 15, 1, F4(t.vIPIDevol), "Valor do IPI devolvido"));
    no.AppendChild(AddNode(tcDe2, "W13", "vPIS", 1, 15, 1, F4(t.vPIS), "Valor do PIS"));
    no.AppendChild(AddNode(tcDe2, "W14", "vCOFINS", 1, 15, 1, F4(t.vCOFINS), "Valor da COFINS"));
    no.AppendChild(
        AddNode(tcDe2, "W15", "vOutro", 1, 15, 1, F4(t.vOutro), "Outras despesas acessórias"));
    // vNF is taken from the document like the other fields. A caller that changes vProd, vDesc or
    // a tax total has to update vNF itself before the writer runs.
    no.AppendChild(AddNode(tcDe2, "W16", "vNF", 1, 15, 1, F4(t.vNF), "Valor total da NF-e"));
    no.AppendChild(AddNode(tcDe2, "W16a", "vTotTrib", 1, 15, 0, F4(t.vTotTrib),
                           "Valor aproximado total de tributos"));
    return no;
}

// Returns an empty node unless at least one of the ten service amounts is positive, so an invoice
// without services gets no ISSQNtot. The caller appends the result either way.
TFxXmlNode TNFeXmlWriter::Gerar_ISSQNtot() {
    const TISSQNtot &t = m_nfe.Total.ISSQNtot;
    // One positive amount is enough: vServ = 0 with vISSRet = 12.50 still builds the group. The
    // date and the tax regime are not part of the test, so a document with only dCompet or
    // cRegTrib set gets no group. An amount added to the group below needs its own term here, or
    // it is lost when it is the only one filled.
    if (!(t.vServ > 0 || t.vBC > 0 || t.vISS > 0 || t.vPIS > 0 || t.vCOFINS > 0 || t.vDeducao > 0 ||
          t.vOutro > 0 || t.vDescIncond > 0 || t.vDescCond > 0 || t.vISSRet > 0))
        return {};
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("ISSQNtot"));
    no.AppendChild(
        AddNode(tcDe2, "W18", "vServ", 1, 15, 0, F4(t.vServ), "Valor total dos serviços"));
    no.AppendChild(AddNode(tcDe2, "W19", "vBC", 1, 15, 0, F4(t.vBC), "Base de cálculo do ISS"));
    no.AppendChild(AddNode(tcDe2, "W20", "vISS", 1, 15, 0, F4(t.vISS), "Valor total do ISS"));
    no.AppendChild(AddNode(tcDe2, "W21", "vPIS", 1, 15, 0, F4(t.vPIS), "PIS sobre serviços"));
    no.AppendChild(
        AddNode(tcDe2, "W22", "vCOFINS", 1, 15, 0, F4(t.vCOFINS), "COFINS sobre serviços"));
    // The one field of this group with 1 instead of 0: the layout requires the service date once
    // ISSQNtot exists, while the amounts around it are optional. Both length limits are 10, the
    // size of a YYYY-MM-DD date.
    no.AppendChild(
        AddNode(tcDat, "W22a", "dCompet", 10, 10, 1, t.dCompet, "Data da prestação do serviço"));
    no.AppendChild(AddNode(tcDe2, "W22b", "vDeducao", 1, 15, 0, F4(t.vDeducao), "Valor dedução"));
    no.AppendChild(
        AddNode(tcDe2, "W22c", "vOutro", 1, 15, 0, F4(t.vOutro), "Valor outras retenções"));
    no.AppendChild(AddNode(tcDe2, "W22d", "vDescIncond", 1, 15, 0, F4(t.vDescIncond),
                           "Desconto incondicionado"));
    no.AppendChild(
        AddNode(tcDe2, "W22e", "vDescCond", 1, 15, 0, F4(t.vDescCond), "Desconto condicionado"));
    no.AppendChild(
        AddNode(tcDe2, "W22f", "vISSRet", 1, 15, 0, F4(t.vISSRet), "Total da retenção do ISS"));
    // The regime is an enum in the model, so it is turned into its one-character code by EnumToStr
    // and written as a string, not as a decimal.
    no.AppendChild(AddNode(tcStr, "W22g", "cRegTrib", 1, 1, 0, EnumToStr(t.cRegTrib),
                           "Regime especial de tributação"));
    return no;
}

// Follows the pattern of Gerar_ISSQNtot, but here the test covers every field the group writes. A
// tax base counts too: vBCIRRF = 1000 with vIRRF = 0 still builds retTrib.
TFxXmlNode TNFeXmlWriter::Gerar_retTrib() {
    const TretTrib &t = m_nfe.Total.retTrib;
    if (!(t.vRetPIS > 0 || t.vRetCOFINS > 0 || t.vRetCSLL > 0 || t.vBCIRRF > 0 || t.vIRRF > 0 ||
          t.vBCRetPrev > 0 || t.vRetPrev > 0))
        return {};
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("retTrib"));
    no.AppendChild(AddNode(tcDe2, "W24", "vRetPIS", 1, 15, 0, F4(t.vRetPIS), "PIS retido"));
    no.AppendChild(
        AddNode(tcDe2, "W25", "vRetCOFINS", 1, 15, 0, F4(t.vRetCOFINS), "COFINS retida"));
    no.AppendChild(AddNode(tcDe2, "W26", "vRetCSLL", 1, 15, 0, F4(t.vRetCSLL), "CSLL retida"));
    no.AppendChild(
        AddNode(tcDe2, "W27", "vBCIRRF", 1, 15, 0, F4(t.vBCIRRF), "Base de cálculo do IRRF"));
    no.AppendChild(AddNode(tcDe2, "W28", "vIRRF", 1, 15, 0, F4(t.vIRRF), "IRRF retido"));
    no.AppendChild(AddNode(tcDe2, "W29", "vBCRetPrev", 1, 15, 0, F4(t.vBCRetPrev),
                           "Base da retenção previdenciária"));
    no.AppendChild(
        AddNode(tcDe2, "W30", "vRetPrev", 1, 15, 0, F4(t.vRetPrev), "Retenção previdenciária"));
    return no;
}

// Depends on m_gerouIBSCBS, not on the amounts: the flag is only read here, so it must have its
// final value before Gerar_Total runs. When it is set, IBSCBSTot is created even if all totals are
// zero, and the subgroups below are then decided one by one.
TFxXmlNode TNFeXmlWriter::Gerar_IBSCBSTot() {
    if (!m_gerouIBSCBS)
        return {};
    const TIBSCBSTot &t = m_nfe.Total.IBSCBSTot;
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("IBSCBSTot"));
    // The base stands outside the subgroup tests, so it is handed to AddNode with 1 even when
    // gIBS, gCBS, gMono and gEstornoCred are all left out.
    no.AppendChild(
        AddNode(tcDe2, "W35", "vBCIBSCBS", 1, 15, 1, t.vBCIBSCBS, "Base de cálculo do IBS/CBS"));
    const TgIBSTot &ibs = t.gIBS;
    // These tests use != 0, unlike the > 0 of the older groups, so a negative total also opens its
    // group. Any one of the nine values brings in the whole of gIBS: with only vIBSMun = 5, gIBSUF
    // is still built, with its three zero values passed on.
    if (ibs.gIBSUFTot.vDif != 0 || ibs.gIBSUFTot.vDevTrib != 0 || ibs.gIBSUFTot.vIBSUF != 0 ||
        ibs.gIBSMunTot.vDif != 0 || ibs.gIBSMunTot.vDevTrib != 0 || ibs.gIBSMunTot.vIBSMun != 0 ||
        ibs.vIBS != 0 || ibs.vCredPres != 0 || ibs.vCredPresCondSus != 0) {
        // The group is attached first and filled afterwards through the node AppendChild returns.
        // This relies on that node referring to the attached element; filling a detached copy
        // would leave gIBS empty.
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gIBS")));
        TFxXmlNode uf = g.AppendChild(m_document.CreateElement(QStringLiteral("gIBSUF")));
        uf.AppendChild(
            AddNode(tcDe2, "W38", "vDif", 1, 15, 1, ibs.gIBSUFTot.vDif, "IBS estadual diferido"));
        uf.AppendChild(AddNode(tcDe2, "W39", "vDevTrib", 1, 15, 1, ibs.gIBSUFTot.vDevTrib,
                               "IBS estadual devolvido"));
        uf.AppendChild(
            AddNode(tcDe2, "W40", "vIBSUF", 1, 15, 1, ibs.gIBSUFTot.vIBSUF, "IBS estadual"));
        TFxXmlNode mun = g.AppendChild(m_document.CreateElement(QStringLiteral("gIBSMun")));
        mun.AppendChild(
            AddNode(tcDe2, "W42", "vDif", 1, 15, 1, ibs.gIBSMunTot.vDif, "IBS municipal diferido"));
        mun.AppendChild(AddNode(tcDe2, "W43", "vDevTrib", 1, 15, 1, ibs.gIBSMunTot.vDevTrib,
                                "IBS municipal devolvido"));
        mun.AppendChild(
            AddNode(tcDe2, "W44", "vIBSMun", 1, 15, 1, ibs.gIBSMunTot.vIBSMun, "IBS municipal"));
        // vIBS and the two presumed credits belong to gIBS itself and follow both the state and
        // the municipal subgroup. vIBS is not computed from vIBSUF and vIBSMun here.
        g.AppendChild(AddNode(tcDe2, "W45", "vIBS", 1, 15, 1, ibs.vIBS, "Total do IBS"));
        g.AppendChild(AddNode(tcDe2, "W46", "vCredPres", 1, 15, 1, ibs.vCredPres,
                              "Crédito presumido do IBS"));
        g.AppendChild(AddNode(tcDe2, "W47", "vCredPresCondSus", 1, 15, 1, ibs.vCredPresCondSus,
                              "Crédito presumido do IBS em condição suspensiva"));
    }
    const TgCBSTot &cbs = t.gCBS;
    // gCBS is decided independently of gIBS, so either can appear without the other. CBS has no
    // state and municipal split, and its five values sit directly in the group.
    if (cbs.vDif != 0 || cbs.vDevTrib != 0 || cbs.vCBS != 0 || cbs.vCredPres != 0 ||
        cbs.vCredPresCondSus != 0) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gCBS")));
        g.AppendChild(AddNode(tcDe2, "W49", "vDif", 1, 15, 1, cbs.vDif, "CBS diferida"));
        g.AppendChild(AddNode(tcDe2, "W50", "vDevTrib", 1, 15, 1, cbs.vDevTrib, "CBS devolvida"));
        g.AppendChild(AddNode(tcDe2, "W51", "vCBS", 1, 15, 1, cbs.vCBS, "Total da CBS"));
        g.AppendChild(AddNode(tcDe2, "W52", "vCredPres", 1, 15, 1, cbs.vCredPres,
                              "Crédito presumido da CBS"));
        g.AppendChild(AddNode(tcDe2, "W53", "vCredPresCondSus", 1, 15, 1, cbs.vCredPresCondSus,
                              "Crédito presumido da CBS em condição suspensiva"));
    }
    const TgMonoTot &m = t.gMono;
    // All six single-phase values are tested and all six are passed on together, so one non-zero
    // value brings the other five along as zeros.
    if (m.vIBSMono != 0 || m.vCBSMono != 0 || m.vIBSMonoReten != 0 || m.vCBSMonoReten != 0 ||
        m.vIBSMonoRet != 0 || m.vCBSMonoRet != 0) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gMono")));
        g.AppendChild(AddNode(tcDe2, "W55", "vIBSMono", 1, 15, 1, m.vIBSMono, "IBS monofásico"));
        g.AppendChild(AddNode(tcDe2, "W56", "vCBSMono", 1, 15, 1, m.vCBSMono, "CBS monofásica"));
        g.AppendChild(AddNode(tcDe2, "W57", "vIBSMonoReten", 1, 15, 1, m.vIBSMonoReten,
                              "IBS monofásico sujeito a retenção"));
        g.AppendChild(AddNode(tcDe2, "W58", "vCBSMonoReten", 1, 15, 1, m.vCBSMonoReten,
                              "CBS monofásica sujeita a retenção"));
        g.AppendChild(AddNode(tcDe2, "W59", "vIBSMonoRet", 1, 15, 1, m.vIBSMonoRet,
                              "IBS monofásico retido anteriormente"));
        g.AppendChild(AddNode(tcDe2, "W59a", "vCBSMonoRet", 1, 15, 1, m.vCBSMonoRet,
                              "CBS monofásica retida anteriormente"));
    }
    const TgEstornoCredTot &e = t.gEstornoCred;
    // Reversed credits come last in the group's sequence. A reversal of only one of the two taxes
    // still writes both fields.
    if (e.vIBSEstCred != 0 || e.vCBSEstCred != 0) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gEstornoCred")));
        g.AppendChild(
            AddNode(tcDe2, "W59c", "vIBSEstCred", 1, 15, 1, e.vIBSEstCred, "IBS estornado"));
        g.AppendChild(
            AddNode(tcDe2, "W59d", "vCBSEstCred", 1, 15, 1, e.vCBSEstCred, "CBS estornada"));
    }
    return no;
}
