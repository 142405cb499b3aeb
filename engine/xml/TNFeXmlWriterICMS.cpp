// The ICMS group of an item: which of the layout's ICMS groups the situation and the issuer's
// regime select, and the tags inside each.
#include "TNFeXmlWriter.h"

#include <stdexcept>

// One ICMS group of the layout: its suffix ("00", "Part", "SN101", ...) and the tags that follow
// the origin and the situation.
struct TNFeXmlWriter::GrupoICMS {
    // Serves twice: as the key GrupoICMSDe searches for, and as the tail of the element name, so
    // "SN101" yields ICMSSN101. Changing it changes the XML.
    const char *sufixo;
    // Writes the tags specific to the group. It is a plain function pointer, so only lambdas
    // without captures fit; the writer, the open group element and the item's tax data arrive as
    // arguments instead.
    void (*corpo)(TNFeXmlWriter &w, TFxXmlNode &g, TICMS &icms);
};

namespace {
const char *kOrig = "Origem da mercadoria";

// The monophasic situations (02, 15, 53, 61) select their group under any regime; the others only
// for issuers of the normal regime, who never send a CSOSN.
struct GrupoPorCST {
    // Each situation occurs once in the table, so the order of the rows has no influence on the
    // result.
    TCSTIcms cst;
    // When false, the row is skipped for an issuer outside the normal regime, and the search can
    // go on to the CSOSN table.
    bool qualquerRegime;
    const char *sufixo;
};
// Several situations share a group: 40, 41, 45 and 50 all use "40", and the tag CST inside still
// carries the item's own code. The cstPart and cstRep values are separate enumerators, which keeps
// a cstRep41 (group "ST") apart from a plain cst41 (group "40").
constexpr GrupoPorCST kGrupoPorCST[] = {
    {cst02, true, "02"},     {cst15, true, "15"},        {cst53, true, "53"},
    {cst61, true, "61"},     {cst00, false, "00"},       {cst10, false, "10"},
    {cst20, false, "20"},    {cst30, false, "30"},       {cst40, false, "40"},
    {cst41, false, "40"},    {cst45, false, "40"},       {cst50, false, "40"},
    {cst51, false, "51"},    {cst60, false, "60"},       {cst70, false, "70"},
    {cst90, false, "90"},    {cstPart10, false, "Part"}, {cstPart90, false, "Part"},
    {cstRep41, false, "ST"}, {cstRep60, false, "ST"},
};

// Counterpart of the table above for issuers outside the normal regime. It needs no regime flag,
// because sufixoICMS reaches it only for them.
struct GrupoPorCSOSN {
    TCSOSNIcms csosn;
    const char *sufixo;
};
constexpr GrupoPorCSOSN kGrupoPorCSOSN[] = {
    {csosn101, "SN101"}, {csosn102, "SN102"}, {csosn103, "SN102"}, {csosn300, "SN102"},
    {csosn400, "SN102"}, {csosn201, "SN201"}, {csosn202, "SN202"}, {csosn203, "SN202"},
    {csosn500, "SN500"}, {csosn900, "SN900"},
};

// The suffix of the ICMS group, or null when the situation selects none.
const char *sufixoICMS(const TICMS &icms, TpcnCRT crt) {
    // Issuers over the Simples revenue limit are treated like the normal regime and use CST. Every
    // other CRT value falls to the CSOSN side.
    const bool normal = crt == crtSimplesExcessoReceita || crt == crtRegimeNormal;
    // The CST table is searched first for every issuer. Under Simples, cst61 matches at once and
    // any CSOSN is ignored; cst00 does not match, since its flag is false, and the search
    // continues below.
    for (const GrupoPorCST &linha : kGrupoPorCST)
        if (linha.cst == icms.CST && (linha.qualquerRegime || normal))
            return linha.sufixo;
    // A normal regime issuer whose CST has no row ends here without a group, even if the item also
    // has a CSOSN.
    if (normal)
        return nullptr;
    for (const GrupoPorCSOSN &linha : kGrupoPorCSOSN)
        if (linha.csosn == icms.CSOSN)
            return linha.sufixo;
    return nullptr;
}
} // namespace

// Builds the ICMS element in three steps: sufixoICMS picks the group from the situation and the
// issuer's regime, the common origin and situation tags are written, and the group's own function
// from the GrupoICMSDe table adds the rest. A new situation therefore needs a row in one of the
// tables above and, if its suffix is new, an entry in kGrupos.
TFxXmlNode TNFeXmlWriter::Gerar_ICMS(TICMS &icms) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("ICMS"));
    const char *sufixo = sufixoICMS(icms, m_nfe.Emit.CRT);
    // Without a group the ICMS element is still returned, with nothing inside, and the alert tells
    // the user why.
    if (!sufixo) {
        wAlerta("N12", "CST", "Situação tributária do ICMS",
                QStringLiteral("Nenhum valor informado"));
        return no;
    }
    const GrupoICMS &grupo = GrupoICMSDe(sufixo);
    TFxXmlNode g = no.AppendChild(
        m_document.CreateElement(QStringLiteral("ICMS") + QLatin1String(grupo.sufixo)));
    // The situation tag follows the chosen suffix, not the issuer's regime: a Simples issuer in
    // group "61" writes CST, because that suffix does not begin with SN.
    const bool sn = qstrncmp(sufixo, "SN", 2) == 0;
    // In the Simples Nacional groups 102 and 900 the origin may be left out.
    const int ocOrig = (qstrcmp(sufixo, "SN102") == 0 || qstrcmp(sufixo, "SN900") == 0) ? 0 : 1;
    g.AppendChild(AddNode(tcStr, "N11", "orig", 1, 1, ocOrig, EnumToStr(icms.orig), kOrig));
    if (sn)
        g.AppendChild(AddNode(tcStr, "N12a", "CSOSN", 3, 3, 1, EnumToStr(icms.CSOSN),
                              "Código de situação da operação no Simples Nacional"));
    else
        g.AppendChild(AddNode(tcStr, "N12", "CST", 2, 2, 1, EnumToStr(icms.CST),
                              "Situação tributária do ICMS"));
    // Runs last because the layout puts the origin and the situation before the group's own tags.
    grupo.corpo(*this, g, icms);
    return no;
}

// Writes nothing unless the rate or the amount is positive; a base alone does not count. If either
// is positive, both tags are required. Group "00" passes comBase as false because it has no vBCFCP
// tag, while the other callers here include the base.
void TNFeXmlWriter::Gerar_ICMSFCP(TFxXmlNode &g, TICMS &icms, bool comBase) {
    if (!(icms.pFCP > 0 || icms.vFCP > 0))
        return;
    if (comBase)
        g.AppendChild(
            AddNode(tcDe2, "N17a", "vBCFCP", 1, 15, 1, F4(icms.vBCFCP), "Base de cálculo do FCP"));
    g.AppendChild(
        AddNode(TipoPercentual(), "N17b", "pFCP", 1, 7, 1, F4(icms.pFCP), "Percentual do FCP"));
    g.AppendChild(AddNode(tcDe2, "N17c", "vFCP", 1, 15, 1, F4(icms.vFCP), "Valor do FCP"));
}

// Same rule as Gerar_ICMSFCP, applied to the substitution amounts, except that the base is always
// part of the block.
void TNFeXmlWriter::Gerar_ICMSFCPST(TFxXmlNode &g, TICMS &icms) {
    if (!(icms.pFCPST > 0 || icms.vFCPST > 0))
        return;
    g.AppendChild(AddNode(tcDe2, "N23a", "vBCFCPST", 1, 15, 1, F4(icms.vBCFCPST),
                          "Base de cálculo do FCP ST"));
    g.AppendChild(AddNode(TipoPercentual(), "N23b", "pFCPST", 1, 7, 1, F4(icms.pFCPST),
                          "Percentual do FCP ST"));
    g.AppendChild(AddNode(tcDe2, "N23d", "vFCPST", 1, 15, 1, F4(icms.vFCPST), "Valor do FCP ST"));
}

// Writes the substitution block without testing for values; groups in which it is optional, such
// as "90" and "SN900", test before calling. Only the margin and the base reduction are optional
// inside. The FCP part follows its own test even when comFCP is true.
void TNFeXmlWriter::Gerar_ICMSST(TFxXmlNode &g, TICMS &icms, bool comFCP) {
    g.AppendChild(AddNode(tcStr, "N18", "modBCST", 1, 1, 1, EnumToStr(icms.modBCST),
                          "Modalidade de determinação da BC do ICMS ST"));
    g.AppendChild(AddNode(TipoPercentual(), "N19", "pMVAST", 1, 7, 0, F4(icms.pMVAST),
                          "Percentual da margem de valor adicionado do ICMS ST"));
    g.AppendChild(AddNode(TipoPercentual(), "N20", "pRedBCST", 1, 7, 0, F4(icms.pRedBCST),
                          "Percentual da redução de BC do ICMS ST"));
    g.AppendChild(
        AddNode(tcDe2, "N21", "vBCST", 1, 15, 1, F4(icms.vBCST), "Valor da BC do ICMS ST"));
    g.AppendChild(AddNode(TipoPercentual(), "N22", "pICMSST", 1, 7, 1, F4(icms.pICMSST),
                          "Alíquota do imposto do ICMS ST"));
    g.AppendChild(AddNode(tcDe2, "N23", "vICMSST", 1, 15, 1, F4(icms.vICMSST), "Valor do ICMS ST"));
    if (comFCP)
        Gerar_ICMSFCPST(g, icms);
}

// The exempted amount is the only trigger: a reason without an amount is not written. The amount
// comes before the reason although its id, N28a, sorts after N28; the layout wants this order.
void TNFeXmlWriter::Gerar_ICMSDeson(TFxXmlNode &g, TICMS &icms) {
    if (!(icms.vICMSDeson > 0))
        return;
    g.AppendChild(AddNode(tcDe2, "N28a", "vICMSDeson", 1, 15, 1, F4(icms.vICMSDeson),
                          "Valor do ICMS desonerado"));
    g.AppendChild(AddNode(tcStr, "N28", "motDesICMS", 1, 2, 1, EnumToStr(icms.motDesICMS),
                          "Motivo da desoneração do ICMS"));
    g.AppendChild(AddNode(tcStr, "N28b", "indDeduzDeson", 1, 1, 0, EnumToStr(icms.indDeduzDeson),
                          "Indica se o ICMS desonerado é deduzido"));
}

// Works like Gerar_ICMSDeson for the substitution tax, but has no deduction indicator.
void TNFeXmlWriter::Gerar_ICMSSTDeson(TFxXmlNode &g, TICMS &icms) {
    if (!(icms.vICMSSTDeson > 0))
        return;
    g.AppendChild(AddNode(tcDe2, "N33a", "vICMSSTDeson", 1, 15, 1, F4(icms.vICMSSTDeson),
                          "Valor do ICMS ST desonerado"));
    g.AppendChild(AddNode(tcStr, "N33b", "motDesICMSST", 1, 2, 1, EnumToStr(icms.motDesICMSST),
                          "Motivo da desoneração do ICMS ST"));
}

// Writes the tax retained earlier when one of its four values is positive or the caller forces it.
// Forcing does two things: it opens the block with all values at zero, and it makes
// vICMSSubstituto required instead of optional.
void TNFeXmlWriter::Gerar_ICMSRetido(TFxXmlNode &g, TICMS &icms, bool forcarSubstituto) {
    if (icms.vBCSTRet > 0 || icms.pST > 0 || icms.vICMSSubstituto > 0 || icms.vICMSSTRet > 0 ||
        forcarSubstituto) {
        g.AppendChild(AddNode(tcDe2, "N26", "vBCSTRet", 1, 15, 1, F4(icms.vBCSTRet),
                              "Valor da BC do ICMS ST retido"));
        g.AppendChild(AddNode(TipoPercentual(), "N26a", "pST", 1, 7, 1, F4(icms.pST),
                              "Alíquota suportada pelo consumidor final"));
        g.AppendChild(AddNode(tcDe2, "N26b", "vICMSSubstituto", 1, 15, forcarSubstituto ? 1 : 0,
                              F4(icms.vICMSSubstituto), "Valor do ICMS próprio do substituto"));
        g.AppendChild(AddNode(tcDe2, "N27", "vICMSSTRet", 1, 15, 1, F4(icms.vICMSSTRet),
                              "Valor do ICMS ST retido"));
    }
    // Outside the condition on purpose of the layout: retained FCP has its own test and can appear
    // even when the block above is left out.
    Gerar_ICMSFCPSTRet(g, icms);
}

void TNFeXmlWriter::Gerar_ICMSFCPSTRet(TFxXmlNode &g, TICMS &icms) {
    if (!(icms.pFCPSTRet > 0 || icms.vFCPSTRet > 0))
        return;
    g.AppendChild(AddNode(tcDe2, "N27a", "vBCFCPSTRet", 1, 15, 1, F4(icms.vBCFCPSTRet),
                          "Base de cálculo do FCP retido anteriormente"));
    g.AppendChild(AddNode(TipoPercentual(), "N27b", "pFCPSTRet", 1, 7, 1, F4(icms.pFCPSTRet),
                          "Percentual do FCP retido anteriormente"));
    g.AppendChild(AddNode(tcDe2, "N27d", "vFCPSTRet", 1, 15, 1, F4(icms.vFCPSTRet),
                          "Valor do FCP retido anteriormente"));
}

// The four effective values go together. One positive value, or obrigatorio, makes all of them
// required, so the others are passed on as zero.
void TNFeXmlWriter::Gerar_ICMSEfetivo(TFxXmlNode &g, TICMS &icms, bool obrigatorio) {
    if (!(obrigatorio || icms.pRedBCEfet > 0 || icms.vBCEfet > 0 || icms.pICMSEfet > 0 ||
          icms.vICMSEfet > 0))
        return;
    g.AppendChild(AddNode(TipoPercentual(), "N34", "pRedBCEfet", 1, 7, 1, F4(icms.pRedBCEfet),
                          "Percentual de redução da base de cálculo efetiva"));
    g.AppendChild(AddNode(tcDe2, "N35", "vBCEfet", 1, 15, 1, F4(icms.vBCEfet),
                          "Valor da base de cálculo efetiva"));
    g.AppendChild(AddNode(TipoPercentual(), "N36", "pICMSEfet", 1, 7, 1, F4(icms.pICMSEfet),
                          "Alíquota do ICMS efetiva"));
    g.AppendChild(
        AddNode(tcDe2, "N37", "vICMSEfet", 1, 15, 1, F4(icms.vICMSEfet), "Valor do ICMS efetivo"));
}

// The reduction argument controls both presence and position of pRedBC. Obrigatoria puts it before
// vBC as required (groups 20 and 70), Opcional puts it after vBC as optional (90, Part and SN900),
// and Sem leaves it out (00 and 10). The two positions come from the layout, so the branches
// cannot be merged.
void TNFeXmlWriter::Gerar_ICMSProprio(TFxXmlNode &g, TICMS &icms, ReducaoBC reducao) {
    const TFxTipoCampo perc = TipoPercentual();
    g.AppendChild(AddNode(tcStr, "N13", "modBC", 1, 1, 1, EnumToStr(icms.modBC),
                          "Modalidade de determinação da BC do ICMS"));
    if (reducao == ReducaoBC::Obrigatoria)
        g.AppendChild(AddNode(perc, "N14", "pRedBC", 1, 7, 1, F4(icms.pRedBC),
                              "Percentual da redução de BC"));
    g.AppendChild(AddNode(tcDe2, "N15", "vBC", 1, 15, 1, F4(icms.vBC), "Valor da BC do ICMS"));
    if (reducao == ReducaoBC::Opcional)
        g.AppendChild(AddNode(perc, "N14", "pRedBC", 1, 7, 0, F4(icms.pRedBC),
                              "Percentual da redução de BC"));
    g.AppendChild(AddNode(perc, "N16", "pICMS", 1, 7, 1, F4(icms.pICMS), "Alíquota do imposto"));
    g.AppendChild(AddNode(tcDe2, "N17", "vICMS", 1, 15, 1, F4(icms.vICMS), "Valor do ICMS"));
}

// Shared by groups 02 and 15, where the rate and the amount are required. Group 53 has the same
// tags as optional and writes them itself.
void TNFeXmlWriter::Gerar_ICMSMono(TFxXmlNode &g, TICMS &icms) {
    g.AppendChild(
        AddNode(tcDe4, "N37a", "qBCMono", 1, 15, 0, F4(icms.qBCMono), "Quantidade tributada"));
    g.AppendChild(AddNode(TipoPercentual(), "N37b", "adRemICMS", 1, 7, 1, F4(icms.adRemICMS),
                          "Alíquota ad rem"));
    g.AppendChild(AddNode(tcDe2, "N37c", "vICMSMono", 1, 15, 1, F4(icms.vICMSMono),
                          "Valor do ICMS monofásico"));
}

// Both tags are required and there is no test for zero here; SN900, where the credit is optional,
// checks the values before calling.
void TNFeXmlWriter::Gerar_ICMSCredSN(TFxXmlNode &g, TICMS &icms) {
    g.AppendChild(AddNode(TipoPercentual(), "N29", "pCredSN", 1, 7, 1, F4(icms.pCredSN),
                          "Alíquota aplicável de cálculo do crédito"));
    g.AppendChild(AddNode(tcDe2, "N30", "vCredICMSSN", 1, 15, 1, F4(icms.vCredICMSSN),
                          "Valor do crédito do ICMS"));
}

// Finds the description for a suffix supplied by sufixoICMS. The returned reference points into a
// static table and so stays valid after the call. An unknown suffix is a programming error and
// ends in an exception rather than an alert.
const TNFeXmlWriter::GrupoICMS &TNFeXmlWriter::GrupoICMSDe(const char *sufixo) {
    using W = TNFeXmlWriter;
    using N = TFxXmlNode;
    using I = TICMS;
    // The table lives inside a member function so that its lambdas can use the writer's non-public
    // members. In each entry the order of the calls is the order of the tags, so it must follow
    // the layout of that group.
    static const GrupoICMS kGrupos[] = {
        {"00",
         [](W &w, N &g, I &i) {
             w.Gerar_ICMSProprio(g, i, ReducaoBC::Sem);
             w.Gerar_ICMSFCP(g, i, false);
         }},
        {"02", [](W &w, N &g, I &i) { w.Gerar_ICMSMono(g, i); }},
        {"10",
         [](W &w, N &g, I &i) {
             w.Gerar_ICMSProprio(g, i, ReducaoBC::Sem);
             w.Gerar_ICMSFCP(g, i, true);
             w.Gerar_ICMSST(g, i, true);
             // Group 10 ends with the exemption of the substitution tax only; there is no call for
             // the exemption of the issuer's own ICMS.
             w.Gerar_ICMSSTDeson(g, i);
         }},
        {"15",
         [](W &w, N &g, I &i) {
             const TFxTipoCampo perc = w.TipoPercentual();
             w.Gerar_ICMSMono(g, i);
             g.AppendChild(w.AddNode(tcDe4, "N37d", "qBCMonoReten", 1, 15, 0, F4(i.qBCMonoReten),
                                     "Quantidade tributada sujeita a retenção"));
             g.AppendChild(w.AddNode(perc, "N37e", "adRemICMSReten", 1, 7, 1, F4(i.adRemICMSReten),
                                     "Alíquota ad rem com retenção"));
             g.AppendChild(w.AddNode(tcDe2, "N37f", "vICMSMonoReten", 1, 15, 1,
                                     F4(i.vICMSMonoReten),
                                     "Valor do ICMS monofásico com retenção"));
             // The reduction and its reason are written as a pair, governed by the percentage. A
             // reason with the percentage at zero is left out.
             if (i.pRedAdRem > 0) {
                 g.AppendChild(w.AddNode(tcDe2, "N37g", "pRedAdRem", 1, 5, 1, F4(i.pRedAdRem),
                                         "Percentual de redução do ad rem"));
                 g.AppendChild(w.AddNode(tcStr, "N37h", "motRedAdRem", 1, 1, 1,
                                         EnumToStr(i.motRedAdRem), "Motivo da redução do ad rem"));
             }
         }},
        {"20",
         [](W &w, N &g, I &i) {
             w.Gerar_ICMSProprio(g, i, ReducaoBC::Obrigatoria);
             w.Gerar_ICMSFCP(g, i, true);
             w.Gerar_ICMSDeson(g, i);
         }},
        {"30",
         [](W &w, N &g, I &i) {
             // Group 30 has no own ICMS, so it starts directly with the substitution block.
             w.Gerar_ICMSST(g, i, true);
             w.Gerar_ICMSDeson(g, i);
         }},
        {"40", [](W &w, N &g, I &i) { w.Gerar_ICMSDeson(g, i); }},
        {"51", [](W &w, N &g, I &i) { w.Gerar_ICMSDiferido(g, i); }},
        {"53",
         [](W &w, N &g, I &i) {
             // Every tag of group 53 is optional, which is why Gerar_ICMSMono is not reused: it
             // would require the rate and the amount. The deferral percentage N16b sits between
             // the operation's tax and the deferred tax, so the ids are not in ascending order
             // here.
             const TFxTipoCampo perc = w.TipoPercentual();
             g.AppendChild(w.AddNode(tcDe4, "N37a", "qBCMono", 1, 15, 0, F4(i.qBCMono),
                                     "Quantidade tributada"));
             g.AppendChild(
                 w.AddNode(perc, "N37b", "adRemICMS", 1, 7, 0, F4(i.adRemICMS), "Alíquota ad rem"));
             g.AppendChild(w.AddNode(tcDe2, "N37i", "vICMSMonoOp", 1, 15, 0, F4(i.vICMSMonoOp),
                                     "Valor do ICMS monofásico da operação"));
             g.AppendChild(
                 w.AddNode(perc, "N16b", "pDif", 1, 7, 0, F4(i.pDif), "Percentual do diferimento"));
             g.AppendChild(w.AddNode(tcDe2, "N37j", "vICMSMonoDif", 1, 15, 0, F4(i.vICMSMonoDif),
                                     "Valor do ICMS monofásico diferido"));
             g.AppendChild(w.AddNode(tcDe2, "N37c", "vICMSMono", 1, 15, 0, F4(i.vICMSMono),
                                     "Valor do ICMS monofásico"));
             g.AppendChild(w.AddNode(tcDe4, "N37k", "qBCMonoDif", 1, 15, 0, F4(i.qBCMonoDif),
                                     "Quantidade com diferimento"));
             g.AppendChild(w.AddNode(perc, "N37l", "adRemICMSDif", 1, 7, 0, F4(i.adRemICMSDif),
                                     "Alíquota ad rem diferida"));
         }},
        {"60",
         [](W &w, N &g, I &i) {
             const TNFeXmlWriterOptions &op = w.Opcoes();
             // The first option forces the retained block, zeros included; without it the block
             // depends on its values.
             w.Gerar_ICMSRetido(g, i, w.Forcado(op.ForcarGerarTagRejeicao938));
             // The effective values are forced only if the option applies and the buyer is a final
             // consumer. In other cases they are still written when one of them is positive.
             w.Gerar_ICMSEfetivo(g, i,
                                 w.Forcado(op.ForcarGerarTagRejeicao906) &&
                                     w.m_nfe.Ide.indFinal == cfConsumidorFinal);
         }},
        {"61",
         [](W &w, N &g, I &i) {
             g.AppendChild(w.AddNode(tcDe4, "N37m", "qBCMonoRet", 1, 15, 0, F4(i.qBCMonoRet),
                                     "Quantidade tributada retida anteriormente"));
             g.AppendChild(w.AddNode(w.TipoPercentual(), "N37n", "adRemICMSRet", 1, 7, 1,
                                     F4(i.adRemICMSRet), "Alíquota ad rem retida anteriormente"));
             g.AppendChild(w.AddNode(tcDe2, "N37o", "vICMSMonoRet", 1, 15, 1, F4(i.vICMSMonoRet),
                                     "Valor do ICMS retido anteriormente"));
         }},
        {"70",
         [](W &w, N &g, I &i) {
             w.Gerar_ICMSProprio(g, i, ReducaoBC::Obrigatoria);
             w.Gerar_ICMSFCP(g, i, true);
             w.Gerar_ICMSST(g, i, true);
             w.Gerar_ICMSDeson(g, i);
             w.Gerar_ICMSSTDeson(g, i);
         }},
        {"90",
         [](W &w, N &g, I &i) {
             // In group 90 each part is tested separately. With only vICMSST positive, the own
             // ICMS is skipped and the substitution block is written. The FCP sits inside the
             // first test, so it accompanies the own ICMS and does not appear alone.
             if (i.vBC > 0 || i.pICMS > 0 || i.vICMS > 0) {
                 w.Gerar_ICMSProprio(g, i, ReducaoBC::Opcional);
                 w.Gerar_ICMSFCP(g, i, true);
             }
             if (i.vBCST > 0 || i.pICMSST > 0 || i.vICMSST > 0)
                 w.Gerar_ICMSST(g, i, true);
             w.Gerar_ICMSDeson(g, i);
             w.Gerar_ICMSSTDeson(g, i);
         }},
        {"Part",
         [](W &w, N &g, I &i) {
             // Unlike group 90, a shared operation writes both the own ICMS and the substitution
             // block without testing values.
             w.Gerar_ICMSProprio(g, i, ReducaoBC::Opcional);
             w.Gerar_ICMSST(g, i, true);
             g.AppendChild(w.AddNode(w.TipoPercentual(), "N25", "pBCOp", 1, 7, 1, F4(i.pBCOp),
                                     "Percentual da BC da operação própria"));
             g.AppendChild(w.AddNode(tcStr, "N24", "UFST", 2, 2, 1, i.UFST,
                                     "UF para qual é devido o ICMS ST"));
         }},
        {"ST",
         [](W &w, N &g, I &i) {
             // Gerar_ICMSRetido does not fit here: this group always requires the retained base
             // and amount, while pST and vICMSSubstituto are optional.
             g.AppendChild(w.AddNode(tcDe2, "N26", "vBCSTRet", 1, 15, 1, F4(i.vBCSTRet),
                                     "Valor da BC do ICMS ST retido"));
             g.AppendChild(w.AddNode(w.TipoPercentual(), "N26a", "pST", 1, 7, 0, F4(i.pST),
                                     "Alíquota suportada pelo consumidor final"));
             g.AppendChild(w.AddNode(tcDe2, "N26b", "vICMSSubstituto", 1, 15, 0,
                                     F4(i.vICMSSubstituto), "Valor do ICMS próprio do substituto"));
             g.AppendChild(w.AddNode(tcDe2, "N27", "vICMSSTRet", 1, 15, 1, F4(i.vICMSSTRet),
                                     "Valor do ICMS ST retido"));
             w.Gerar_ICMSFCPSTRet(g, i);
             // The destination state's amounts are required and stand between the retained FCP and
             // the effective values.
             g.AppendChild(w.AddNode(tcDe2, "N31", "vBCSTDest", 1, 15, 1, F4(i.vBCSTDest),
                                     "Valor da BC do ICMS ST da UF de destino"));
             g.AppendChild(w.AddNode(tcDe2, "N32", "vICMSSTDest", 1, 15, 1, F4(i.vICMSSTDest),
                                     "Valor do ICMS ST da UF de destino"));
             w.Gerar_ICMSEfetivo(g, i, false);
         }},
        {"SN101", [](W &w, N &g, I &i) { w.Gerar_ICMSCredSN(g, i); }},
        {"SN102", [](W &, N &, I &) {}},
        {"SN201",
         [](W &w, N &g, I &i) {
             // SN201 and SN202 share the substitution block; the credit that follows is what sets
             // SN201 apart.
             w.Gerar_ICMSST(g, i, true);
             w.Gerar_ICMSCredSN(g, i);
         }},
        {"SN202", [](W &w, N &g, I &i) { w.Gerar_ICMSST(g, i, true); }},
        {"SN500",
         [](W &w, N &g, I &i) {
             // Uses the same two blocks as group 60 but never forces them, so SN500 may hold no
             // more than the origin and the CSOSN.
             w.Gerar_ICMSRetido(g, i, false);
             w.Gerar_ICMSEfetivo(g, i, false);
         }},
        {"SN900",
         [](W &w, N &g, I &i) {
             // Three independent parts, as in group 90: own ICMS, substitution and credit. With
             // all of their values at zero only the common tags remain.
             if (i.vBC > 0 || i.pICMS > 0 || i.vICMS > 0)
                 w.Gerar_ICMSProprio(g, i, ReducaoBC::Opcional);
             if (i.vBCST > 0 || i.pICMSST > 0 || i.vICMSST > 0)
                 w.Gerar_ICMSST(g, i, true);
             if (i.pCredSN > 0 || i.vCredICMSSN > 0)
                 w.Gerar_ICMSCredSN(g, i);
         }},
    };
    // Suffixes are compared by content, since equal literals in different tables need not share an
    // address.
    for (const GrupoICMS &grupo : kGrupos)
        if (qstrcmp(grupo.sufixo, sufixo) == 0)
            return grupo;
    // The suffixes come from the tables above, each of which has its group here.
    throw std::logic_error("ICMS group without a description");
}

// A deferral (51): only RJ, SP and PR require its determination fields.
void TNFeXmlWriter::Gerar_ICMSDiferido(TFxXmlNode &g, TICMS &icms) {
    const TFxTipoCampo perc = TipoPercentual();
    const int cUF = m_nfe.Ide.cUF;
    // The flag is handed to the determination tags below as their required marker. An issuer state
    // of 35 gives 1, so a missing base or rate is treated as a missing mandatory value; a state of
    // 31 gives 0 and the same tags are optional.
    const int oc = (cUF == 33 || cUF == 35 || cUF == 41) ? 1 : 0;
    // The modality is skipped altogether when none is chosen, whatever the state; the flag matters
    // only for a chosen value.
    if (icms.modBC != dbiNenhum)
        g.AppendChild(AddNode(tcStr, "N13", "modBC", 1, 1, oc, EnumToStr(icms.modBC),
                              "Modalidade de determinação da BC do ICMS"));
    g.AppendChild(
        AddNode(perc, "N14", "pRedBC", 1, 7, oc, F4(icms.pRedBC), "Percentual da redução de BC"));
    // The benefit code stays optional in every state.
    g.AppendChild(AddNode(tcStr, "N14a", "cBenefRBC", 8, 10, 0, icms.cBenefRBC,
                          "Código de benefício da redução de base"));
    g.AppendChild(AddNode(tcDe2, "N15", "vBC", 1, 15, oc, F4(icms.vBC), "Valor da BC do ICMS"));
    g.AppendChild(AddNode(perc, "N16", "pICMS", 1, 7, oc, F4(icms.pICMS), "Alíquota do imposto"));
    g.AppendChild(AddNode(tcDe2, "N16a", "vICMSOp", 1, 15, oc, F4(icms.vICMSOp),
                          "Valor do ICMS da operação"));
    g.AppendChild(
        AddNode(perc, "N16b", "pDif", 1, 7, oc, F4(icms.pDif), "Percentual do diferimento"));
    g.AppendChild(
        AddNode(tcDe2, "N16c", "vICMSDif", 1, 15, oc, F4(icms.vICMSDif), "Valor do ICMS diferido"));
    g.AppendChild(AddNode(tcDe2, "N17", "vICMS", 1, 15, oc, F4(icms.vICMS), "Valor do ICMS"));
    Gerar_ICMSFCP(g, icms, true);
    // Deferred FCP is tested separately from the FCP written just before, so either can appear
    // without the other. The effective amount is optional and does not open the block by itself.
    if (icms.pFCPDif > 0 || icms.vFCPDif > 0) {
        g.AppendChild(AddNode(perc, "N17d", "pFCPDif", 1, 7, 1, F4(icms.pFCPDif),
                              "Percentual do FCP diferido"));
        g.AppendChild(
            AddNode(tcDe2, "N17e", "vFCPDif", 1, 15, 1, F4(icms.vFCPDif), "Valor do FCP diferido"));
        g.AppendChild(AddNode(tcDe2, "N17f", "vFCPEfet", 1, 15, 0, F4(icms.vFCPEfet),
                              "Valor efetivo do FCP"));
    }
}
