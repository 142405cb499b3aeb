// The groups after the items in the NF-e reader: totals, transport, billing, payment, additional
// information and the closing groups.
#include "NFeLeitura_p.h"
#include "TNFeXmlReader.h"

using namespace NFeLeitura;

// The subgroups are optional. ICMSTot, ISSQNtot, retTrib and IBSCBSTot are tested first, and an
// absent one leaves its record as it was. The first three read their amounts with f4, the IS, IBS
// and CBS totals with decimal. Nothing is added up here: the totals are taken as the document
// states them.
void TNFeXmlReader::Ler_Total(const TFxXmlNode &no) {
    TTotal &total = m_nfe->Total;
    const TFxXmlNode icms = no.Child(QStringLiteral("ICMSTot"));
    if (!icms.isNull()) {
        TICMSTot &t = total.ICMSTot;
        t.vBC = f4(icms, "vBC");
        t.vICMS = f4(icms, "vICMS");
        t.vICMSDeson = f4(icms, "vICMSDeson");
        t.vFCPUFDest = f4(icms, "vFCPUFDest");
        t.vICMSUFDest = f4(icms, "vICMSUFDest");
        t.vICMSUFRemet = f4(icms, "vICMSUFRemet");
        t.vFCP = f4(icms, "vFCP");
        t.vBCST = f4(icms, "vBCST");
        t.vST = f4(icms, "vST");
        t.vFCPST = f4(icms, "vFCPST");
        t.vFCPSTRet = f4(icms, "vFCPSTRet");
        t.qBCMono = f4(icms, "qBCMono");
        t.vICMSMono = f4(icms, "vICMSMono");
        t.qBCMonoReten = f4(icms, "qBCMonoReten");
        t.vICMSMonoReten = f4(icms, "vICMSMonoReten");
        t.qBCMonoRet = f4(icms, "qBCMonoRet");
        t.vICMSMonoRet = f4(icms, "vICMSMonoRet");
        t.vProd = f4(icms, "vProd");
        t.vFrete = f4(icms, "vFrete");
        t.vSeg = f4(icms, "vSeg");
        t.vDesc = f4(icms, "vDesc");
        t.vII = f4(icms, "vII");
        t.vIPI = f4(icms, "vIPI");
        t.vIPIDevol = f4(icms, "vIPIDevol");
        t.vPIS = f4(icms, "vPIS");
        t.vCOFINS = f4(icms, "vCOFINS");
        t.vOutro = f4(icms, "vOutro");
        t.vNF = f4(icms, "vNF");
        t.vTotTrib = f4(icms, "vTotTrib");
    }
    const TFxXmlNode iss = no.Child(QStringLiteral("ISSQNtot"));
    if (!iss.isNull()) {
        // vBC, vPIS, vCOFINS and vOutro occur in ICMSTot too, but here they go to a separate
        // record, so the node and the record must be changed together.
        TISSQNtot &t = total.ISSQNtot;
        t.vServ = f4(iss, "vServ");
        t.vBC = f4(iss, "vBC");
        t.vISS = f4(iss, "vISS");
        t.vPIS = f4(iss, "vPIS");
        t.vCOFINS = f4(iss, "vCOFINS");
        t.dCompet = data(iss, "dCompet");
        t.vDeducao = f4(iss, "vDeducao");
        t.vOutro = f4(iss, "vOutro");
        t.vDescIncond = f4(iss, "vDescIncond");
        t.vDescCond = f4(iss, "vDescCond");
        t.vISSRet = f4(iss, "vISSRet");
        t.cRegTrib = codigo<TpcnRegTribISSQN>(iss, "cRegTrib");
    }
    const TFxXmlNode ret = no.Child(QStringLiteral("retTrib"));
    if (!ret.isNull()) {
        TretTrib &t = total.retTrib;
        t.vRetPIS = f4(ret, "vRetPIS");
        t.vRetCOFINS = f4(ret, "vRetCOFINS");
        t.vRetCSLL = f4(ret, "vRetCSLL");
        t.vBCIRRF = f4(ret, "vBCIRRF");
        t.vIRRF = f4(ret, "vIRRF");
        t.vBCRetPrev = f4(ret, "vBCRetPrev");
        t.vRetPrev = f4(ret, "vRetPrev");
    }
    // Read without a test for ISTot, so vIS is set on every call; this relies on decimal accepting
    // a null node.
    total.ISTot.vIS = decimal(no.Child(QStringLiteral("ISTot")), "vIS");
    const TFxXmlNode ibs = no.Child(QStringLiteral("IBSCBSTot"));
    if (!ibs.isNull()) {
        TIBSCBSTot &t = total.IBSCBSTot;
        t.vBCIBSCBS = decimal(ibs, "vBCIBSCBS");
        // From here on the inner groups aren't tested. If gIBS is missing, the lookups for gIBSUF
        // and gIBSMun start from a null node, and their fields are still assigned.
        const TFxXmlNode g = ibs.Child(QStringLiteral("gIBS"));
        const TFxXmlNode uf = g.Child(QStringLiteral("gIBSUF"));
        // vDif and vDevTrib occur under gIBSUF, gIBSMun and gCBS with the same tags. Only the node
        // passed in tells them apart, so a wrong node would compile and fill the wrong total.
        t.gIBS.gIBSUFTot.vDif = decimal(uf, "vDif");
        t.gIBS.gIBSUFTot.vDevTrib = decimal(uf, "vDevTrib");
        t.gIBS.gIBSUFTot.vIBSUF = decimal(uf, "vIBSUF");
        const TFxXmlNode mun = g.Child(QStringLiteral("gIBSMun"));
        t.gIBS.gIBSMunTot.vDif = decimal(mun, "vDif");
        t.gIBS.gIBSMunTot.vDevTrib = decimal(mun, "vDevTrib");
        t.gIBS.gIBSMunTot.vIBSMun = decimal(mun, "vIBSMun");
        t.gIBS.vIBS = decimal(g, "vIBS");
        t.gIBS.vCredPres = decimal(g, "vCredPres");
        t.gIBS.vCredPresCondSus = decimal(g, "vCredPresCondSus");
        const TFxXmlNode c = ibs.Child(QStringLiteral("gCBS"));
        t.gCBS.vDif = decimal(c, "vDif");
        t.gCBS.vDevTrib = decimal(c, "vDevTrib");
        t.gCBS.vCBS = decimal(c, "vCBS");
        t.gCBS.vCredPres = decimal(c, "vCredPres");
        t.gCBS.vCredPresCondSus = decimal(c, "vCredPresCondSus");
        const TFxXmlNode m = ibs.Child(QStringLiteral("gMono"));
        t.gMono.vIBSMono = decimal(m, "vIBSMono");
        t.gMono.vCBSMono = decimal(m, "vCBSMono");
        t.gMono.vIBSMonoReten = decimal(m, "vIBSMonoReten");
        t.gMono.vCBSMonoReten = decimal(m, "vCBSMonoReten");
        t.gMono.vIBSMonoRet = decimal(m, "vIBSMonoRet");
        t.gMono.vCBSMonoRet = decimal(m, "vCBSMonoRet");
        const TFxXmlNode e = ibs.Child(QStringLiteral("gEstornoCred"));
        t.gEstornoCred.vIBSEstCred = decimal(e, "vIBSEstCred");
        t.gEstornoCred.vCBSEstCred = decimal(e, "vCBSEstCred");
    }
    // A child of total itself, so it is read even when IBSCBSTot is absent.
    total.vNFTot = decimal(no, "vNFTot");
}

// modFrete, vagao and balsa are read on every call, present or not; transporta, retTransp and
// veicTransp are touched only when their group exists. reboque and vol can repeat, and each
// element adds an item to its list.
void TNFeXmlReader::Ler_Transp(const TFxXmlNode &no) {
    TTransp &t = m_nfe->Transp;
    t.modFrete = codigo<TpcnModalidadeFrete>(no, "modFrete");
    const TFxXmlNode tr = no.Child(QStringLiteral("transporta"));
    if (!tr.isNull()) {
        t.Transporta.CNPJCPF = cnpjcpf(tr);
        t.Transporta.xNome = texto(tr, "xNome");
        t.Transporta.IE = texto(tr, "IE");
        t.Transporta.xEnder = texto(tr, "xEnder");
        t.Transporta.xMun = texto(tr, "xMun");
        t.Transporta.UF = texto(tr, "UF");
    }
    const TFxXmlNode ret = no.Child(QStringLiteral("retTransp"));
    if (!ret.isNull()) {
        t.retTransp.vServ = f4(ret, "vServ");
        t.retTransp.vBCRet = f4(ret, "vBCRet");
        t.retTransp.pICMSRet = f4(ret, "pICMSRet");
        t.retTransp.vICMSRet = f4(ret, "vICMSRet");
        t.retTransp.CFOP = texto(ret, "CFOP");
        t.retTransp.cMunFG = inteiro(ret, "cMunFG");
    }
    const TFxXmlNode veic = no.Child(QStringLiteral("veicTransp"));
    if (!veic.isNull()) {
        t.veicTransp.placa = texto(veic, "placa");
        t.veicTransp.UF = texto(veic, "UF");
        t.veicTransp.RNTC = texto(veic, "RNTC");
    }
    for (const TFxXmlNode &r : no.Children(QStringLiteral("reboque"))) {
        TReboqueCollectionItem &reb = t.Reboque.New();
        reb.placa = texto(r, "placa");
        reb.UF = texto(r, "UF");
        reb.RNTC = texto(r, "RNTC");
    }
    t.vagao = texto(no, "vagao");
    t.balsa = texto(no, "balsa");
    // New adds the item first, and the fields are filled through the reference afterwards. The
    // inner loop grows only this item's own Lacres, not the list that holds vol. A vol with three
    // lacres and one with none give two items, the first holding three entries.
    for (const TFxXmlNode &v : no.Children(QStringLiteral("vol"))) {
        TVolCollectionItem &vol = t.Vol.New();
        vol.qVol = inteiro(v, "qVol");
        vol.esp = texto(v, "esp");
        vol.marca = texto(v, "marca");
        vol.nVol = texto(v, "nVol");
        vol.pesoL = f4(v, "pesoL");
        vol.pesoB = f4(v, "pesoB");
        for (const TFxXmlNode &l : v.Children(QStringLiteral("lacres")))
            vol.Lacres.New().nLacre = texto(l, "nLacre");
    }
}

// Ler_InfNFe calls this only when cobr exists, yet fat can still be absent: the dup entries are
// read all the same, and Fat then keeps its values.
void TNFeXmlReader::Ler_Cobr(const TFxXmlNode &no) {
    TCobr &c = m_nfe->Cobr;
    const TFxXmlNode fat = no.ChildAnyNs(QStringLiteral("fat"));
    if (!fat.isNull()) {
        c.Fat.nFat = texto(fat, "nFat");
        c.Fat.vOrig = f4(fat, "vOrig");
        c.Fat.vDesc = f4(fat, "vDesc");
        c.Fat.vLiq = f4(fat, "vLiq");
    }
    for (const TFxXmlNode &d : no.Children(QStringLiteral("dup"))) {
        TDupCollectionItem &dup = c.Dup.New();
        dup.nDup = texto(d, "nDup");
        dup.dVenc = data(d, "dVenc");
        dup.vDup = f4(d, "vDup");
    }
}

void TNFeXmlReader::Ler_Pag(const TFxXmlNode &inf) {
    if (m_versao < 3.0)
        return;
    // Shared by both layouts, so an item is filled the same way whichever level it came from. Tags
    // that a layout lacks give empty values.
    const auto lerPagamento = [](const TFxXmlNode &d, TpagCollectionItem &p) {
        p.indPag = codigo<TpcnIndicadorPagamento>(d, "indPag");
        p.tPag = codigo<TpcnFormaPagamento>(d, "tPag");
        p.xPag = texto(d, "xPag");
        p.vPag = f4(d, "vPag");
        p.dPag = data(d, "dPag");
        p.CNPJPag = texto(d, "CNPJPag");
        p.UFPag = texto(d, "UFPag");
        // The card fields are assigned only if the group is there; otherwise the new item keeps
        // its initial ones.
        const TFxXmlNode card = d.ChildAnyNs(QStringLiteral("card"));
        if (!card.isNull()) {
            p.tpIntegra = codigo<TtpIntegra>(card, "tpIntegra");
            p.CNPJ = texto(card, "CNPJ");
            p.tBand = codigo<TpcnBandeiraCartao>(card, "tBand");
            p.cAut = texto(card, "cAut");
            p.CNPJReceb = texto(card, "CNPJReceb");
            p.idTermPag = texto(card, "idTermPag");
        }
    };
    if (m_versao < 4.0) {
        for (const TFxXmlNode &p : inf.Children(QStringLiteral("pag")))
            lerPagamento(p, m_nfe->pag.New());
        // Without this return a pag of a 3.10 document would also be taken as the container of the
        // newer layout, and vTroco would be set from it.
        return;
    }
    const TFxXmlNode pag = inf.ChildAnyNs(QStringLiteral("pag"));
    if (pag.isNull())
        return;
    // vTroco belongs to the list as a whole and not to one payment, so it is set on pag itself.
    m_nfe->pag.vTroco = f4(pag, "vTroco");
    for (const TFxXmlNode &d : pag.Children(QStringLiteral("detPag")))
        lerPagamento(d, m_nfe->pag.New());
}

void TNFeXmlReader::Ler_InfAdic(const TFxXmlNode &no) {
    TInfAdic &a = m_nfe->InfAdic;
    a.infAdFisco = texto(no, "infAdFisco");
    a.infCpl = texto(no, "infCpl");
    // In obsCont and obsFisco xCampo is an attribute and xTexto a child element, so they need
    // different calls.
    for (const TFxXmlNode &o : no.Children(QStringLiteral("obsCont"))) {
        TobsContCollectionItem &obs = a.obsCont.New();
        obs.xCampo = o.Attribute(QStringLiteral("xCampo"));
        obs.xTexto = texto(o, "xTexto");
    }
    for (const TFxXmlNode &o : no.Children(QStringLiteral("obsFisco"))) {
        TobsFiscoCollectionItem &obs = a.obsFisco.New();
        obs.xCampo = o.Attribute(QStringLiteral("xCampo"));
        obs.xTexto = texto(o, "xTexto");
    }
    for (const TFxXmlNode &p : no.Children(QStringLiteral("procRef"))) {
        TprocRefCollectionItem &ref = a.procRef.New();
        ref.nProc = texto(p, "nProc");
        ref.indProc = codigo<TpcnIndicadorProcesso>(p, "indProc");
        ref.tpAto = codigo<TpcnTipoAtoConcessorio>(p, "tpAto");
    }
}

// Each group is looked up by name, so the order of the blocks is free and n can be reused. The
// model is written only inside a block whose group was found.
void TNFeXmlReader::Ler_Finais(const TFxXmlNode &inf) {
    TFxXmlNode n;
    if (!(n = inf.Child(QStringLiteral("infIntermed"))).isNull()) {
        m_nfe->infIntermed.CNPJ = texto(n, "CNPJ");
        m_nfe->infIntermed.idCadIntTran = texto(n, "idCadIntTran");
    }
    if (!(n = inf.Child(QStringLiteral("exporta"))).isNull()) {
        TExporta &e = m_nfe->exporta;
        // The tag is UFEmbarq while the field is UFembarq. XML names are case-sensitive, so the
        // spelling in the literal must stay.
        e.UFembarq = texto(n, "UFEmbarq");
        e.xLocEmbarq = texto(n, "xLocEmbarq");
        e.UFSaidaPais = texto(n, "UFSaidaPais");
        e.xLocExporta = texto(n, "xLocExporta");
        e.xLocDespacho = texto(n, "xLocDespacho");
    }
    if (!(n = inf.Child(QStringLiteral("compra"))).isNull()) {
        m_nfe->compra.xNEmp = texto(n, "xNEmp");
        m_nfe->compra.xPed = texto(n, "xPed");
        m_nfe->compra.xCont = texto(n, "xCont");
    }
    if (!(n = inf.Child(QStringLiteral("cana"))).isNull()) {
        TCana &c = m_nfe->cana;
        c.safra = texto(n, "safra");
        c.ref = texto(n, "ref");
        // dia is an attribute and goes through the converter directly, while qtde is a child. Each
        // forDia adds an item, even if its dia can't be read.
        for (const TFxXmlNode &d : n.Children(QStringLiteral("forDia"))) {
            TforDiaCollectionItem &dia = c.fordia.New();
            dia.dia = int(XmlConteudo::ConverterInteiro(d.Attribute(QStringLiteral("dia"))));
            dia.qtde = decimal(d, "qtde");
        }
        // These totals are copied from the document and not worked out from the forDia and deduc
        // items, so the model can hold figures that don't agree.
        c.qTotMes = decimal(n, "qTotMes");
        c.qTotAnt = decimal(n, "qTotAnt");
        c.qTotGer = decimal(n, "qTotGer");
        for (const TFxXmlNode &d : n.Children(QStringLiteral("deduc"))) {
            TdeducCollectionItem &ded = c.deduc.New();
            ded.xDed = texto(d, "xDed");
            ded.vDed = f4(d, "vDed");
        }
        c.vFor = f4(n, "vFor");
        c.vTotDed = f4(n, "vTotDed");
        c.vLiqFor = f4(n, "vLiqFor");
    }
    if (!(n = inf.Child(QStringLiteral("infRespTec"))).isNull()) {
        TinfRespTec &r = m_nfe->infRespTec;
        r.CNPJ = texto(n, "CNPJ");
        r.xContato = texto(n, "xContato");
        r.email = texto(n, "email");
        r.fone = texto(n, "fone");
        // Stored as a number, so 01 becomes 1.
        r.idCSRT = inteiro(n, "idCSRT");
        r.hashCSRT = texto(n, "hashCSRT");
    }
    if (!(n = inf.Child(QStringLiteral("infSolicNFF"))).isNull())
        m_nfe->infSolicNFF.xSolic = texto(n, "xSolic");
    // defensivo can repeat, while guiaTransito is read once. Both are taken if both are present,
    // with no choice made between them.
    if (!(n = inf.Child(QStringLiteral("agropecuario"))).isNull()) {
        TAgropecuario &a = m_nfe->agropecuario;
        for (const TFxXmlNode &d : n.Children(QStringLiteral("defensivo"))) {
            TdefensivoCollectionItem &def = a.defensivo.New();
            def.nReceituario = texto(d, "nReceituario");
            def.CPFRespTec = texto(d, "CPFRespTec");
        }
        const TFxXmlNode g = n.Child(QStringLiteral("guiaTransito"));
        if (!g.isNull()) {
            a.guiaTransito.tpGuia = codigo<TtpGuia>(g, "tpGuia");
            a.guiaTransito.UFGuia = texto(g, "UFGuia");
            a.guiaTransito.serieGuia = texto(g, "serieGuia");
            a.guiaTransito.nGuia = texto(g, "nGuia");
        }
    }
}
