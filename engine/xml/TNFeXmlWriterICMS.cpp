// The ICMS group of an item: which of the layout's ICMS groups the situation and the issuer's
// regime select, and the tags inside each.
#include "TNFeXmlWriter.h"

namespace {
const char *kOrig = "Origem da mercadoria";

// The suffix of the ICMS group ("00", "Part", "SN101", ...), or empty when the situation selects
// none.
QString sufixoICMS(const TICMS &icms, TpcnCRT crt) {
    switch (icms.CST) {
    case cst02:
        return QStringLiteral("02");
    case cst15:
        return QStringLiteral("15");
    case cst53:
        return QStringLiteral("53");
    case cst61:
        return QStringLiteral("61");
    default:
        break;
    }
    if (crt == crtSimplesExcessoReceita || crt == crtRegimeNormal) {
        switch (icms.CST) {
        case cst00:
            return QStringLiteral("00");
        case cst10:
            return QStringLiteral("10");
        case cst20:
            return QStringLiteral("20");
        case cst30:
            return QStringLiteral("30");
        case cst40:
        case cst41:
        case cst45:
        case cst50:
            return QStringLiteral("40");
        case cst51:
            return QStringLiteral("51");
        case cst60:
            return QStringLiteral("60");
        case cst70:
            return QStringLiteral("70");
        case cst90:
            return QStringLiteral("90");
        case cstPart10:
        case cstPart90:
            return QStringLiteral("Part");
        case cstRep41:
        case cstRep60:
            return QStringLiteral("ST");
        default:
            return {};
        }
    }
    switch (icms.CSOSN) {
    case csosn101:
        return QStringLiteral("SN101");
    case csosn102:
    case csosn103:
    case csosn300:
    case csosn400:
        return QStringLiteral("SN102");
    case csosn201:
        return QStringLiteral("SN201");
    case csosn202:
    case csosn203:
        return QStringLiteral("SN202");
    case csosn500:
        return QStringLiteral("SN500");
    case csosn900:
        return QStringLiteral("SN900");
    default:
        return {};
    }
}
} // namespace

TFxXmlNode TNFeXmlWriter::Gerar_ICMS(TICMS &icms) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("ICMS"));
    const QString sufixo = sufixoICMS(icms, m_nfe.Emit.CRT);
    if (sufixo.isEmpty()) {
        wAlerta("N12", "CST", "Situação tributária do ICMS",
                QStringLiteral("Nenhum valor informado"));
        return no;
    }
    TFxXmlNode grupo = no.AppendChild(m_document.CreateElement(QStringLiteral("ICMS") + sufixo));
    Gerar_ICMSGrupo(grupo, sufixo, icms);
    return no;
}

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

void TNFeXmlWriter::Gerar_ICMSFCPST(TFxXmlNode &g, TICMS &icms) {
    if (!(icms.pFCPST > 0 || icms.vFCPST > 0))
        return;
    g.AppendChild(AddNode(tcDe2, "N23a", "vBCFCPST", 1, 15, 1, F4(icms.vBCFCPST),
                          "Base de cálculo do FCP ST"));
    g.AppendChild(AddNode(TipoPercentual(), "N23b", "pFCPST", 1, 7, 1, F4(icms.pFCPST),
                          "Percentual do FCP ST"));
    g.AppendChild(AddNode(tcDe2, "N23d", "vFCPST", 1, 15, 1, F4(icms.vFCPST), "Valor do FCP ST"));
}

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

void TNFeXmlWriter::Gerar_ICMSSTDeson(TFxXmlNode &g, TICMS &icms) {
    if (!(icms.vICMSSTDeson > 0))
        return;
    g.AppendChild(AddNode(tcDe2, "N33a", "vICMSSTDeson", 1, 15, 1, F4(icms.vICMSSTDeson),
                          "Valor do ICMS ST desonerado"));
    g.AppendChild(AddNode(tcStr, "N33b", "motDesICMSST", 1, 2, 1, EnumToStr(icms.motDesICMSST),
                          "Motivo da desoneração do ICMS ST"));
}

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
    if (icms.pFCPSTRet > 0 || icms.vFCPSTRet > 0) {
        g.AppendChild(AddNode(tcDe2, "N27a", "vBCFCPSTRet", 1, 15, 1, F4(icms.vBCFCPSTRet),
                              "Base de cálculo do FCP retido anteriormente"));
        g.AppendChild(AddNode(TipoPercentual(), "N27b", "pFCPSTRet", 1, 7, 1, F4(icms.pFCPSTRet),
                              "Percentual do FCP retido anteriormente"));
        g.AppendChild(AddNode(tcDe2, "N27d", "vFCPSTRet", 1, 15, 1, F4(icms.vFCPSTRet),
                              "Valor do FCP retido anteriormente"));
    }
}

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

void TNFeXmlWriter::Gerar_ICMSGrupo(TFxXmlNode &g, const QString &sufixo, TICMS &icms) {
    const TFxTipoCampo perc = TipoPercentual();
    const bool sn = sufixo.startsWith(QLatin1String("SN"));
    // In the Simples Nacional groups 102 and 900 the origin may be left out.
    const int ocOrig =
        (sufixo == QLatin1String("SN102") || sufixo == QLatin1String("SN900")) ? 0 : 1;
    g.AppendChild(AddNode(tcStr, "N11", "orig", 1, 1, ocOrig, EnumToStr(icms.orig), kOrig));
    if (sn)
        g.AppendChild(AddNode(tcStr, "N12a", "CSOSN", 3, 3, 1, EnumToStr(icms.CSOSN),
                              "Código de situação da operação no Simples Nacional"));
    else
        g.AppendChild(AddNode(tcStr, "N12", "CST", 2, 2, 1, EnumToStr(icms.CST),
                              "Situação tributária do ICMS"));

    const auto proprio = [&](bool comReducao, bool reducaoOpcional) {
        g.AppendChild(AddNode(tcStr, "N13", "modBC", 1, 1, 1, EnumToStr(icms.modBC),
                              "Modalidade de determinação da BC do ICMS"));
        if (comReducao && !reducaoOpcional)
            g.AppendChild(AddNode(perc, "N14", "pRedBC", 1, 7, 1, F4(icms.pRedBC),
                                  "Percentual da redução de BC"));
        g.AppendChild(AddNode(tcDe2, "N15", "vBC", 1, 15, 1, F4(icms.vBC), "Valor da BC do ICMS"));
        if (comReducao && reducaoOpcional)
            g.AppendChild(AddNode(perc, "N14", "pRedBC", 1, 7, 0, F4(icms.pRedBC),
                                  "Percentual da redução de BC"));
        g.AppendChild(
            AddNode(perc, "N16", "pICMS", 1, 7, 1, F4(icms.pICMS), "Alíquota do imposto"));
        g.AppendChild(AddNode(tcDe2, "N17", "vICMS", 1, 15, 1, F4(icms.vICMS), "Valor do ICMS"));
    };
    const bool temProprio = icms.vBC > 0 || icms.pICMS > 0 || icms.vICMS > 0;
    const bool temST = icms.vBCST > 0 || icms.pICMSST > 0 || icms.vICMSST > 0;

    if (sufixo == QLatin1String("00")) {
        g.AppendChild(AddNode(tcStr, "N13", "modBC", 1, 1, 1, EnumToStr(icms.modBC),
                              "Modalidade de determinação da BC do ICMS"));
        g.AppendChild(AddNode(tcDe2, "N15", "vBC", 1, 15, 1, F4(icms.vBC), "Valor da BC do ICMS"));
        g.AppendChild(
            AddNode(perc, "N16", "pICMS", 1, 7, 1, F4(icms.pICMS), "Alíquota do imposto"));
        g.AppendChild(AddNode(tcDe2, "N17", "vICMS", 1, 15, 1, F4(icms.vICMS), "Valor do ICMS"));
        Gerar_ICMSFCP(g, icms, false);
    } else if (sufixo == QLatin1String("02")) {
        g.AppendChild(
            AddNode(tcDe4, "N37a", "qBCMono", 1, 15, 0, F4(icms.qBCMono), "Quantidade tributada"));
        g.AppendChild(
            AddNode(perc, "N37b", "adRemICMS", 1, 7, 1, F4(icms.adRemICMS), "Alíquota ad rem"));
        g.AppendChild(AddNode(tcDe2, "N37c", "vICMSMono", 1, 15, 1, F4(icms.vICMSMono),
                              "Valor do ICMS monofásico"));
    } else if (sufixo == QLatin1String("10")) {
        proprio(false, false);
        Gerar_ICMSFCP(g, icms, true);
        Gerar_ICMSST(g, icms, true);
        Gerar_ICMSSTDeson(g, icms);
    } else if (sufixo == QLatin1String("15")) {
        g.AppendChild(
            AddNode(tcDe4, "N37a", "qBCMono", 1, 15, 0, F4(icms.qBCMono), "Quantidade tributada"));
        g.AppendChild(
            AddNode(perc, "N37b", "adRemICMS", 1, 7, 1, F4(icms.adRemICMS), "Alíquota ad rem"));
        g.AppendChild(AddNode(tcDe2, "N37c", "vICMSMono", 1, 15, 1, F4(icms.vICMSMono),
                              "Valor do ICMS monofásico"));
        g.AppendChild(AddNode(tcDe4, "N37d", "qBCMonoReten", 1, 15, 0, F4(icms.qBCMonoReten),
                              "Quantidade tributada sujeita a retenção"));
        g.AppendChild(AddNode(perc, "N37e", "adRemICMSReten", 1, 7, 1, F4(icms.adRemICMSReten),
                              "Alíquota ad rem com retenção"));
        g.AppendChild(AddNode(tcDe2, "N37f", "vICMSMonoReten", 1, 15, 1, F4(icms.vICMSMonoReten),
                              "Valor do ICMS monofásico com retenção"));
        if (icms.pRedAdRem > 0) {
            g.AppendChild(AddNode(tcDe2, "N37g", "pRedAdRem", 1, 5, 1, F4(icms.pRedAdRem),
                                  "Percentual de redução do ad rem"));
            g.AppendChild(AddNode(tcStr, "N37h", "motRedAdRem", 1, 1, 1,
                                  EnumToStr(icms.motRedAdRem), "Motivo da redução do ad rem"));
        }
    } else if (sufixo == QLatin1String("20")) {
        proprio(true, false);
        Gerar_ICMSFCP(g, icms, true);
        Gerar_ICMSDeson(g, icms);
    } else if (sufixo == QLatin1String("30")) {
        Gerar_ICMSST(g, icms, true);
        Gerar_ICMSDeson(g, icms);
    } else if (sufixo == QLatin1String("40")) {
        Gerar_ICMSDeson(g, icms);
    } else if (sufixo == QLatin1String("51")) {
        // Only RJ, SP and PR require the determination fields of a deferral.
        const int cUF = m_nfe.Ide.cUF;
        const int oc = (cUF == 33 || cUF == 35 || cUF == 41) ? 1 : 0;
        if (icms.modBC != dbiNenhum)
            g.AppendChild(AddNode(tcStr, "N13", "modBC", 1, 1, oc, EnumToStr(icms.modBC),
                                  "Modalidade de determinação da BC do ICMS"));
        g.AppendChild(AddNode(perc, "N14", "pRedBC", 1, 7, oc, F4(icms.pRedBC),
                              "Percentual da redução de BC"));
        g.AppendChild(AddNode(tcStr, "N14a", "cBenefRBC", 8, 10, 0, icms.cBenefRBC,
                              "Código de benefício da redução de base"));
        g.AppendChild(AddNode(tcDe2, "N15", "vBC", 1, 15, oc, F4(icms.vBC), "Valor da BC do ICMS"));
        g.AppendChild(
            AddNode(perc, "N16", "pICMS", 1, 7, oc, F4(icms.pICMS), "Alíquota do imposto"));
        g.AppendChild(AddNode(tcDe2, "N16a", "vICMSOp", 1, 15, oc, F4(icms.vICMSOp),
                              "Valor do ICMS da operação"));
        g.AppendChild(
            AddNode(perc, "N16b", "pDif", 1, 7, oc, F4(icms.pDif), "Percentual do diferimento"));
        g.AppendChild(AddNode(tcDe2, "N16c", "vICMSDif", 1, 15, oc, F4(icms.vICMSDif),
                              "Valor do ICMS diferido"));
        g.AppendChild(AddNode(tcDe2, "N17", "vICMS", 1, 15, oc, F4(icms.vICMS), "Valor do ICMS"));
        Gerar_ICMSFCP(g, icms, true);
        if (icms.pFCPDif > 0 || icms.vFCPDif > 0) {
            g.AppendChild(AddNode(perc, "N17d", "pFCPDif", 1, 7, 1, F4(icms.pFCPDif),
                                  "Percentual do FCP diferido"));
            g.AppendChild(AddNode(tcDe2, "N17e", "vFCPDif", 1, 15, 1, F4(icms.vFCPDif),
                                  "Valor do FCP diferido"));
            g.AppendChild(AddNode(tcDe2, "N17f", "vFCPEfet", 1, 15, 0, F4(icms.vFCPEfet),
                                  "Valor efetivo do FCP"));
        }
    } else if (sufixo == QLatin1String("53")) {
        g.AppendChild(
            AddNode(tcDe4, "N37a", "qBCMono", 1, 15, 0, F4(icms.qBCMono), "Quantidade tributada"));
        g.AppendChild(
            AddNode(perc, "N37b", "adRemICMS", 1, 7, 0, F4(icms.adRemICMS), "Alíquota ad rem"));
        g.AppendChild(AddNode(tcDe2, "N37i", "vICMSMonoOp", 1, 15, 0, F4(icms.vICMSMonoOp),
                              "Valor do ICMS monofásico da operação"));
        g.AppendChild(
            AddNode(perc, "N16b", "pDif", 1, 7, 0, F4(icms.pDif), "Percentual do diferimento"));
        g.AppendChild(AddNode(tcDe2, "N37j", "vICMSMonoDif", 1, 15, 0, F4(icms.vICMSMonoDif),
                              "Valor do ICMS monofásico diferido"));
        g.AppendChild(AddNode(tcDe2, "N37c", "vICMSMono", 1, 15, 0, F4(icms.vICMSMono),
                              "Valor do ICMS monofásico"));
        g.AppendChild(AddNode(tcDe4, "N37k", "qBCMonoDif", 1, 15, 0, F4(icms.qBCMonoDif),
                              "Quantidade com diferimento"));
        g.AppendChild(AddNode(perc, "N37l", "adRemICMSDif", 1, 7, 0, F4(icms.adRemICMSDif),
                              "Alíquota ad rem diferida"));
    } else if (sufixo == QLatin1String("60")) {
        const TNFeXmlWriterOptions &op = Opcoes();
        Gerar_ICMSRetido(g, icms, Forcado(op.ForcarGerarTagRejeicao938));
        Gerar_ICMSEfetivo(g, icms,
                          Forcado(op.ForcarGerarTagRejeicao906) &&
                              m_nfe.Ide.indFinal == cfConsumidorFinal);
    } else if (sufixo == QLatin1String("61")) {
        g.AppendChild(AddNode(tcDe4, "N37m", "qBCMonoRet", 1, 15, 0, F4(icms.qBCMonoRet),
                              "Quantidade tributada retida anteriormente"));
        g.AppendChild(AddNode(perc, "N37n", "adRemICMSRet", 1, 7, 1, F4(icms.adRemICMSRet),
                              "Alíquota ad rem retida anteriormente"));
        g.AppendChild(AddNode(tcDe2, "N37o", "vICMSMonoRet", 1, 15, 1, F4(icms.vICMSMonoRet),
                              "Valor do ICMS retido anteriormente"));
    } else if (sufixo == QLatin1String("70")) {
        proprio(true, false);
        Gerar_ICMSFCP(g, icms, true);
        Gerar_ICMSST(g, icms, true);
        Gerar_ICMSDeson(g, icms);
        Gerar_ICMSSTDeson(g, icms);
    } else if (sufixo == QLatin1String("90")) {
        if (temProprio) {
            proprio(true, true);
            Gerar_ICMSFCP(g, icms, true);
        }
        if (temST)
            Gerar_ICMSST(g, icms, true);
        Gerar_ICMSDeson(g, icms);
        Gerar_ICMSSTDeson(g, icms);
    } else if (sufixo == QLatin1String("Part")) {
        proprio(true, true);
        Gerar_ICMSST(g, icms, true);
        g.AppendChild(AddNode(perc, "N25", "pBCOp", 1, 7, 1, F4(icms.pBCOp),
                              "Percentual da BC da operação própria"));
        g.AppendChild(
            AddNode(tcStr, "N24", "UFST", 2, 2, 1, icms.UFST, "UF para qual é devido o ICMS ST"));
    } else if (sufixo == QLatin1String("ST")) {
        g.AppendChild(AddNode(tcDe2, "N26", "vBCSTRet", 1, 15, 1, F4(icms.vBCSTRet),
                              "Valor da BC do ICMS ST retido"));
        g.AppendChild(AddNode(perc, "N26a", "pST", 1, 7, 0, F4(icms.pST),
                              "Alíquota suportada pelo consumidor final"));
        g.AppendChild(AddNode(tcDe2, "N26b", "vICMSSubstituto", 1, 15, 0, F4(icms.vICMSSubstituto),
                              "Valor do ICMS próprio do substituto"));
        g.AppendChild(AddNode(tcDe2, "N27", "vICMSSTRet", 1, 15, 1, F4(icms.vICMSSTRet),
                              "Valor do ICMS ST retido"));
        if (icms.pFCPSTRet > 0 || icms.vFCPSTRet > 0) {
            g.AppendChild(AddNode(tcDe2, "N27a", "vBCFCPSTRet", 1, 15, 1, F4(icms.vBCFCPSTRet),
                                  "Base de cálculo do FCP retido anteriormente"));
            g.AppendChild(AddNode(perc, "N27b", "pFCPSTRet", 1, 7, 1, F4(icms.pFCPSTRet),
                                  "Percentual do FCP retido anteriormente"));
            g.AppendChild(AddNode(tcDe2, "N27d", "vFCPSTRet", 1, 15, 1, F4(icms.vFCPSTRet),
                                  "Valor do FCP retido anteriormente"));
        }
        g.AppendChild(AddNode(tcDe2, "N31", "vBCSTDest", 1, 15, 1, F4(icms.vBCSTDest),
                              "Valor da BC do ICMS ST da UF de destino"));
        g.AppendChild(AddNode(tcDe2, "N32", "vICMSSTDest", 1, 15, 1, F4(icms.vICMSSTDest),
                              "Valor do ICMS ST da UF de destino"));
        Gerar_ICMSEfetivo(g, icms, false);
    } else if (sufixo == QLatin1String("SN101")) {
        g.AppendChild(AddNode(perc, "N29", "pCredSN", 1, 7, 1, F4(icms.pCredSN),
                              "Alíquota aplicável de cálculo do crédito"));
        g.AppendChild(AddNode(tcDe2, "N30", "vCredICMSSN", 1, 15, 1, F4(icms.vCredICMSSN),
                              "Valor do crédito do ICMS"));
    } else if (sufixo == QLatin1String("SN201")) {
        Gerar_ICMSST(g, icms, true);
        g.AppendChild(AddNode(perc, "N29", "pCredSN", 1, 7, 1, F4(icms.pCredSN),
                              "Alíquota aplicável de cálculo do crédito"));
        g.AppendChild(AddNode(tcDe2, "N30", "vCredICMSSN", 1, 15, 1, F4(icms.vCredICMSSN),
                              "Valor do crédito do ICMS"));
    } else if (sufixo == QLatin1String("SN202")) {
        Gerar_ICMSST(g, icms, true);
    } else if (sufixo == QLatin1String("SN500")) {
        Gerar_ICMSRetido(g, icms, false);
        Gerar_ICMSEfetivo(g, icms, false);
    } else if (sufixo == QLatin1String("SN900")) {
        if (temProprio)
            proprio(true, true);
        if (temST)
            Gerar_ICMSST(g, icms, true);
        if (icms.pCredSN > 0 || icms.vCredICMSSN > 0) {
            g.AppendChild(AddNode(perc, "N29", "pCredSN", 1, 7, 1, F4(icms.pCredSN),
                                  "Alíquota aplicável de cálculo do crédito"));
            g.AppendChild(AddNode(tcDe2, "N30", "vCredICMSSN", 1, 15, 1, F4(icms.vCredICMSSN),
                                  "Valor do crédito do ICMS"));
        }
    }
}
