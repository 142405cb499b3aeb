// The items of the NF-e reader: det, prod and the taxes of each item.
#include "NFeLeitura_p.h"
#include "TNFeXmlReader.h"

using namespace NFeLeitura;

namespace {
// PIS and COFINS carry the same groups and fields under their own names: one reading for both.
template <typename T, typename TST, typename CST> struct Contribuicao {
    // These strings are XML names and not C++ members: nome is both the wrapper element and the
    // prefix of its groups, while the other three are the field tags read inside them. The struct
    // is filled as an aggregate, by position, so a table must list its values in this order. Two
    // strings swapped, or two pointers of the same type, still compile and then read the wrong tag
    // or fill the wrong member.
    const char *nome, *aliquota, *valor, *indSoma;
    // The pointers to members let one function write to fields whose names differ between the two
    // taxes. Those on T belong to the ordinary group and those on TST to the ST group, so
    // &TPIS::pPIS and &TPISST::pPIS are separate targets although the tag is the same.
    fixed4 T::*aliquotaGrupo;
    fixed4 T::*valorGrupo;
    fixed4 TST::*aliquotaST;
    fixed4 TST::*valorST;
    TindSomaST TST::*indSomaST;
};

// TCSTPis fills no field of the table. It is there so that lerContribuicao can deduce, from the
// table alone, which enumeration to give to codigo.
constexpr Contribuicao<TPIS, TPISST, TCSTPis> kPIS{
    "PIS",       "pPIS",        "vPIS",        "indSomaPISST",       &TPIS::pPIS,
    &TPIS::vPIS, &TPISST::pPIS, &TPISST::vPIS, &TPISST::indSomaPISST};
// Same positions as kPIS. A field added to Contribuicao needs a value in both tables, because one
// left out at the end is zero-initialised without an error and would be used as a null name or a
// null member pointer.
constexpr Contribuicao<TCOFINS, TCOFINSST, TCSTCofins> kCOFINS{"COFINS",
                                                               "pCOFINS",
                                                               "vCOFINS",
                                                               "indSomaCOFINSST",
                                                               &TCOFINS::pCOFINS,
                                                               &TCOFINS::vCOFINS,
                                                               &TCOFINSST::pCOFINS,
                                                               &TCOFINSST::vCOFINS,
                                                               &TCOFINSST::indSomaCOFINSST};

// Fills c from whichever ordinary group is present and st from the ST group, using the names and
// member pointers in d. Either part may be missing: the matching object then keeps what it had on
// entry, so the caller should pass fresh ones.
template <typename T, typename TST, typename CST>
void lerContribuicao(const TFxXmlNode &imposto, const Contribuicao<T, TST, CST> &d, T &c, TST &st) {
    // The element names are built from this prefix. With kPIS they are PIS as wrapper, then
    // PISAliq, PISQtde, PISNT and PISOutr inside it, and PISST beside it.
    const QString nome = QLatin1String(d.nome);
    const TFxXmlNode no = imposto.Child(nome);
    // The order of the suffixes, not the order in the XML, decides the outcome if more than one
    // group is present: there is no break, so a later suffix overwrites the fields set by an
    // earlier one.
    for (const char *sufixo : {"Aliq", "Qtde", "NT", "Outr"}) {
        const TFxXmlNode g = no.Child(nome + QLatin1String(sufixo));
        if (g.isNull())
            continue;
        // One body serves the four groups, so each field is asked for even in a group that does
        // not carry it. PISNT, for example, brings a CST but no base or rate in the NF-e layout,
        // and the remaining members take whatever the helpers give for an absent tag.
        c.CST = codigo<CST>(g, "CST");
        c.vBC = f4(g, "vBC");
        // Member access binds tighter than the .* operator, so this reads as c.*(d.aliquotaGrupo).
        // With kPIS it amounts to c.pPIS = f4(g, "pPIS"), and with kCOFINS to c.pCOFINS = f4(g,
        // "pCOFINS").
        c.*d.aliquotaGrupo = f4(g, d.aliquota);
        c.*d.valorGrupo = f4(g, d.valor);
        c.qBCProd = f4(g, "qBCProd");
        c.vAliqProd = f4(g, "vAliqProd");
    }
    // The ST group is a sibling of the wrapper, so it is searched from imposto and not from no. It
    // is read whether or not an ordinary group was found.
    const TFxXmlNode gst = imposto.Child(nome + QLatin1String("ST"));
    if (gst.isNull())
        return;
    // The ST group has no CST to read; its own indicator, whose tag also differs by tax, comes
    // last.
    st.vBC = f4(gst, "vBC");
    st.*d.aliquotaST = f4(gst, d.aliquota);
    st.qBCProd = f4(gst, "qBCProd");
    st.vAliqProd = f4(gst, "vAliqProd");
    st.*d.valorST = f4(gst, d.valor);
    st.*d.indSomaST = codigo<TindSomaST>(gst, d.indSoma);
}
} // namespace

// Appends one item to the note for each call and fills it in place through the reference. Calling
// it twice for the same node gives two items, since nItem is stored but not used to find an
// existing one.
void TNFeXmlReader::Ler_Det(const TFxXmlNode &no) {
    TDetCollectionItem &det = m_nfe->Det.New();
    // The number is an attribute of det, unlike the other values of the item, and it is narrowed
    // to int. It is taken as written, with no check against the position in the collection.
    det.Prod.nItem = int(XmlConteudo::ConverterInteiro(no.Attribute(QStringLiteral("nItem"))));
    const TFxXmlNode prod = no.Child(QStringLiteral("prod"));
    if (!prod.isNull())
        Ler_Prod(prod, det.Prod);
    // A missing imposto leaves det.Imposto as New created it; the rest of the item is still read.
    const TFxXmlNode imposto = no.Child(QStringLiteral("imposto"));
    if (!imposto.isNull())
        Ler_Imposto(imposto, det.Imposto);
    // The returned-tax group is a sibling of imposto, which is why it is read here and not in
    // Ler_Imposto.
    const TFxXmlNode devol = no.Child(QStringLiteral("impostoDevol"));
    if (!devol.isNull()) {
        det.pDevol = f4(devol, "pDevol");
        // The percentage sits directly in impostoDevol, but the value lies one level deeper,
        // inside an IPI element that has nothing to do with the IPI group of imposto.
        det.vIPIDevol = f4(devol.Child(QStringLiteral("IPI")), "vIPIDevol");
    }
    det.infAdProd = texto(no, "infAdProd");
    // obsItem itself is not tested. The tests are on its two children, so this relies on a missing
    // parent yielding null children.
    const TFxXmlNode obs = no.Child(QStringLiteral("obsItem"));
    const TFxXmlNode cont = obs.Child(QStringLiteral("obsCont"));
    if (!cont.isNull()) {
        // The field name is an attribute of the element while its text is a child, so the two need
        // different calls. The same holds for obsFisco.
        det.obsCont.xCampo = cont.Attribute(QStringLiteral("xCampo"));
        det.obsCont.xTexto = texto(cont, "xTexto");
    }
    const TFxXmlNode fisco = obs.Child(QStringLiteral("obsFisco"));
    if (!fisco.isNull()) {
        det.obsFisco.xCampo = fisco.Attribute(QStringLiteral("xCampo"));
        det.obsFisco.xTexto = texto(fisco, "xTexto");
    }
    // The item total is taken from the XML and not worked out from the product and tax values
    // already read.
    det.vItem = f4(no, "vItem");
    const TFxXmlNode ref = no.Child(QStringLiteral("DFeReferenciado"));
    if (!ref.isNull()) {
        det.DFeReferenciado.chaveAcesso = texto(ref, "chaveAcesso");
        det.DFeReferenciado.nItem = inteiro(ref, "nItem");
    }
}

// Single fields are assigned, but the repeated groups (NVE, gCred, DI, detExport, rastro, med,
// arma and origComb) are appended. A TProd that already holds data would therefore keep its old
// list entries and gain new ones; Ler_Det passes the product of a newly added item.
void TNFeXmlReader::Ler_Prod(const TFxXmlNode &no, TProd &p) {
    p.cProd = texto(no, "cProd");
    p.cEAN = texto(no, "cEAN");
    p.cBarra = texto(no, "cBarra");
    p.xProd = texto(no, "xProd");
    p.NCM = texto(no, "NCM");
    // NVE repeats as a bare text element, without children of its own. The helpers look up a tag
    // inside a parent, so the content is taken straight from the node and trimmed here.
    for (const TFxXmlNode &nve : no.Children(QStringLiteral("NVE")))
        p.NVE.Add() = XmlTextFilter::trim(nve.Content());
    p.CEST = texto(no, "CEST");
    p.indEscala = codigo<TIndEscala>(no, "indEscala");
    p.CNPJFab = texto(no, "CNPJFab");
    p.cBenef = texto(no, "cBenef");
    for (const TFxXmlNode &g : no.Children(QStringLiteral("gCred"))) {
        TCredPresumidoCollectionItem &c = p.CredPresumido.New();
        c.cCredPresumido = texto(g, "cCredPresumido");
        c.pCredPresumido = decimal(g, "pCredPresumido");
        c.vCredPresumido = decimal(g, "vCredPresumido");
    }
    p.tpCredPresIBSZFM = codigo<TtpCredPresIBSZFM>(no, "tpCredPresIBSZFM");
    p.EXTIPI = texto(no, "EXTIPI");
    p.CFOP = texto(no, "CFOP");
    p.uCom = texto(no, "uCom");
    p.qCom = f4(no, "qCom");
    // The NF-e layout allows up to ten decimals in a unit price, against four in a quantity and
    // two in vProd. That is why the two unit prices, here and in vUnTrib, go through exato while
    // their neighbours use f4.
    p.vUnCom = exato(no, "vUnCom");
    p.vProd = f4(no, "vProd");
    p.cEANTrib = texto(no, "cEANTrib");
    p.cBarraTrib = texto(no, "cBarraTrib");
    p.uTrib = texto(no, "uTrib");
    p.qTrib = f4(no, "qTrib");
    p.vUnTrib = exato(no, "vUnTrib");
    p.vFrete = f4(no, "vFrete");
    p.vSeg = f4(no, "vSeg");
    p.vDesc = f4(no, "vDesc");
    p.vOutro = f4(no, "vOutro");
    p.IndTot = codigo<TpcnIndicadorTotal>(no, "indTot");
    p.indBemMovelUsado = codigo<TindBemMovelUsado>(no, "indBemMovelUsado");
    // Two levels of repetition: each DI becomes an entry of the product, and each adi inside it an
    // entry of that same DI. The inner search starts from g, so additions of another DI are not
    // mixed in.
    for (const TFxXmlNode &g : no.Children(QStringLiteral("DI"))) {
        TDICollectionItem &di = p.DI.New();
        // The member is spelled nDi but the tag is nDI. XML names are case-sensitive, so the
        // string must keep its own spelling when members are renamed.
        di.nDi = texto(g, "nDI");
        di.dDi = data(g, "dDI");
        di.xLocDesemb = texto(g, "xLocDesemb");
        di.UFDesemb = texto(g, "UFDesemb");
        di.dDesemb = data(g, "dDesemb");
        di.tpViaTransp = codigo<TpcnTipoViaTransp>(g, "tpViaTransp");
        di.vAFRMM = f4(g, "vAFRMM");
        di.tpIntermedio = codigo<TpcnTipoIntermedio>(g, "tpIntermedio");
        // This helper receives the whole group and no tag name, because the identification may
        // come in one of two elements, CNPJ or CPF. Both end up in the member called CNPJ.
        di.CNPJ = cnpjcpf(g);
        di.UFTerceiro = texto(g, "UFTerceiro");
        di.cExportador = texto(g, "cExportador");
        for (const TFxXmlNode &a : g.Children(QStringLiteral("adi"))) {
            TAdiCollectionItem &adi = di.adi.New();
            adi.nAdicao = inteiro(a, "nAdicao");
            // Here too the tag and the member differ: nSeqAdic in the XML, nSeqAdi in the class.
            adi.nSeqAdi = inteiro(a, "nSeqAdic");
            adi.cFabricante = texto(a, "cFabricante");
            adi.vDescDI = f4(a, "vDescDI");
            adi.nDraw = texto(a, "nDraw");
        }
    }
    for (const TFxXmlNode &g : no.Children(QStringLiteral("detExport"))) {
        TdetExportCollectionItem &e = p.detExport.New();
        e.nDraw = texto(g, "nDraw");
        // exportInd is optional within each detExport; without it the entry still exists, with
        // only nDraw read.
        const TFxXmlNode ind = g.Child(QStringLiteral("exportInd"));
        if (!ind.isNull()) {
            e.exportInd.nRE = texto(ind, "nRE");
            e.exportInd.chNFe = texto(ind, "chNFe");
            e.exportInd.qExport = f4(ind, "qExport");
        }
    }
    p.xPed = texto(no, "xPed");
    p.nItemPed = texto(no, "nItemPed");
    p.nFCI = texto(no, "nFCI");
    for (const TFxXmlNode &g : no.Children(QStringLiteral("rastro"))) {
        TrastroCollectionItem &r = p.Rastro.New();
        r.nLote = texto(g, "nLote");
        r.qLote = f4(g, "qLote");
        r.dFab = data(g, "dFab");
        r.dVal = data(g, "dVal");
        r.cAgreg = texto(g, "cAgreg");
    }
    const TFxXmlNode nff = no.Child(QStringLiteral("infProdNFF"));
    if (!nff.isNull()) {
        p.infProdNFF.cProdFisco = texto(nff, "cProdFisco");
        p.infProdNFF.cOperNFF = texto(nff, "cOperNFF");
    }
    const TFxXmlNode emb = no.Child(QStringLiteral("infProdEmb"));
    if (!emb.isNull()) {
        p.infProdEmb.xEmb = texto(emb, "xEmb");
        p.infProdEmb.qVolEmb = f4(emb, "qVolEmb");
        p.infProdEmb.uEmb = texto(emb, "uEmb");
    }
    // The layout treats vehicle, medicine, weapon and fuel details as alternatives, but nothing
    // here enforces that: each is looked up on its own, and whatever is present is loaded.
    const TFxXmlNode veic = no.Child(QStringLiteral("veicProd"));
    if (!veic.isNull()) {
        TveicProd &v = p.veicProd;
        v.tpOp = codigo<TpcnTipoOperacao>(veic, "tpOp");
        v.chassi = texto(veic, "chassi");
        v.cCor = texto(veic, "cCor");
        v.xCor = texto(veic, "xCor");
        // Power, displacement, weights and similar measures stay as text, so their members hold
        // strings and any arithmetic on them needs a conversion first.
        v.pot = texto(veic, "pot");
        v.cilin = texto(veic, "cilin");
        v.pesoL = texto(veic, "pesoL");
        v.pesoB = texto(veic, "pesoB");
        v.nSerie = texto(veic, "nSerie");
        v.tpComb = texto(veic, "tpComb");
        v.nMotor = texto(veic, "nMotor");
        v.CMT = texto(veic, "CMT");
        v.dist = texto(veic, "dist");
        v.anoMod = inteiro(veic, "anoMod");
        v.anoFab = inteiro(veic, "anoFab");
        v.tpPint = texto(veic, "tpPint");
        v.tpVeic = inteiro(veic, "tpVeic");
        v.espVeic = inteiro(veic, "espVeic");
        v.VIN = codigo<TpcnVIN>(veic, "VIN");
        v.condVeic = codigo<TpcnCondicaoVeiculo>(veic, "condVeic");
        v.cMod = texto(veic, "cMod");
        v.cCorDENATRAN = texto(veic, "cCorDENATRAN");
        v.lota = inteiro(veic, "lota");
        v.tpRest = codigo<TpcnTipoRestricao>(veic, "tpRest");
    }
    for (const TFxXmlNode &g : no.Children(QStringLiteral("med"))) {
        TMedCollectionItem &m = p.med.New();
        m.cProdANVISA = texto(g, "cProdANVISA");
        m.xMotivoIsencao = texto(g, "xMotivoIsencao");
        m.vPMC = f4(g, "vPMC");
    }
    for (const TFxXmlNode &g : no.Children(QStringLiteral("arma"))) {
        TArmaCollectionItem &a = p.arma.New();
        a.tpArma = codigo<TpcnTipoArma>(g, "tpArma");
        a.nSerie = texto(g, "nSerie");
        a.nCano = texto(g, "nCano");
        a.descr = texto(g, "descr");
    }
    // CIDE, encerrante and origComb are searched from comb, not from the product, and so are
    // reached only when comb exists.
    const TFxXmlNode comb = no.Child(QStringLiteral("comb"));
    if (!comb.isNull()) {
        Tcomb &c = p.comb;
        c.cProdANP = texto(comb, "cProdANP");
        c.descANP = texto(comb, "descANP");
        c.pGLP = f4(comb, "pGLP");
        c.pGNn = f4(comb, "pGNn");
        c.pGNi = f4(comb, "pGNi");
        c.vPart = f4(comb, "vPart");
        c.CODIF = texto(comb, "CODIF");
        c.qTemp = f4(comb, "qTemp");
        c.UFCons = texto(comb, "UFCons");
        const TFxXmlNode cide = comb.Child(QStringLiteral("CIDE"));
        if (!cide.isNull()) {
            c.CIDE.qBCProd = f4(cide, "qBCProd");
            c.CIDE.vAliqProd = f4(cide, "vAliqProd");
            c.CIDE.vCIDE = f4(cide, "vCIDE");
        }
        const TFxXmlNode enc = comb.Child(QStringLiteral("encerrante"));
        if (!enc.isNull()) {
            c.encerrante.nBico = inteiro(enc, "nBico");
            c.encerrante.nBomba = inteiro(enc, "nBomba");
            c.encerrante.nTanque = inteiro(enc, "nTanque");
            c.encerrante.vEncIni = f4(enc, "vEncIni");
            c.encerrante.vEncFin = f4(enc, "vEncFin");
        }
        c.pBio = f4(comb, "pBio");
        // Unlike the other fuel groups, origComb may repeat, one entry for each origin of the
        // mixture, hence Children and New instead of a single Child.
        for (const TFxXmlNode &g : comb.Children(QStringLiteral("origComb"))) {
            TorigCombCollectionItem &o = c.origComb.New();
            o.indImport = codigo<TindImport>(g, "indImport");
            o.cUFOrig = inteiro(g, "cUFOrig");
            o.pOrig = f4(g, "pOrig");
        }
    }
    p.nRECOPI = texto(no, "nRECOPI");
}

// Flattens whichever ICMS group is present into the single TICMS. The group name itself is not
// stored; afterwards only CST or CSOSN tells which situation was read, which is what the
// correction after the loop is about.
void TNFeXmlReader::Ler_ICMS(const TFxXmlNode &no, TICMS &i) {
    // A group whose name is not in this list is ignored without any error. Support for a new one
    // means adding its name here and any field it introduces to the loop body.
    static const char *grupos[] = {
        "ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",   "ICMS40",
        "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",    "ICMS90",   "ICMSSN101",
        "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900", "ICMSPart", "ICMSST"};
    // The loop does not stop at the first match. Should two groups be present, the one later in
    // this list rewrites every field read below, including those it does not carry, so the result
    // is the last group and not a merge.
    for (const char *nome : grupos) {
        const TFxXmlNode g = no.Child(QLatin1String(nome));
        if (g.isNull())
            continue;
        // From here the body asks for the union of the fields of all the groups. No group has them
        // all: ICMS00, for example, has vBC and vICMS but none of the ST or single-phase fields.
        i.orig = codigo<TOrigemMercadoria>(g, "orig");
        // Both codes are asked for in each group, although the layout puts CST in the
        // normal-regime groups and CSOSN in the ICMSSN ones, so just one of them comes from the
        // XML.
        i.CST = codigo<TCSTIcms>(g, "CST");
        i.CSOSN = codigo<TCSOSNIcms>(g, "CSOSN");
        i.modBC = codigo<TpcnDeterminacaoBaseIcms>(g, "modBC");
        i.pRedBC = f4(g, "pRedBC");
        i.cBenefRBC = texto(g, "cBenefRBC");
        i.vBC = f4(g, "vBC");
        i.pICMS = f4(g, "pICMS");
        i.vICMS = f4(g, "vICMS");
        i.vICMSOp = f4(g, "vICMSOp");
        i.pDif = f4(g, "pDif");
        i.vICMSDif = f4(g, "vICMSDif");
        i.vBCFCP = f4(g, "vBCFCP");
        i.pFCP = f4(g, "pFCP");
        i.vFCP = f4(g, "vFCP");
        i.pFCPDif = f4(g, "pFCPDif");
        i.vFCPDif = f4(g, "vFCPDif");
        i.vFCPEfet = f4(g, "vFCPEfet");
        i.modBCST = codigo<TpcnDeterminacaoBaseIcmsST>(g, "modBCST");
        i.pMVAST = f4(g, "pMVAST");
        i.pRedBCST = f4(g, "pRedBCST");
        i.vBCST = f4(g, "vBCST");
        i.pICMSST = f4(g, "pICMSST");
        i.vICMSST = f4(g, "vICMSST");
        i.vBCFCPST = f4(g, "vBCFCPST");
        i.pFCPST = f4(g, "pFCPST");
        i.vFCPST = f4(g, "vFCPST");
        i.UFST = texto(g, "UFST");
        i.pBCOp = f4(g, "pBCOp");
        i.vBCSTRet = f4(g, "vBCSTRet");
        i.pST = f4(g, "pST");
        i.vICMSSubstituto = f4(g, "vICMSSubstituto");
        i.vICMSSTRet = f4(g, "vICMSSTRet");
        i.vBCFCPSTRet = f4(g, "vBCFCPSTRet");
        i.pFCPSTRet = f4(g, "pFCPSTRet");
        i.vFCPSTRet = f4(g, "vFCPSTRet");
        i.vBCSTDest = f4(g, "vBCSTDest");
        i.vICMSSTDest = f4(g, "vICMSSTDest");
        i.pRedBCEfet = f4(g, "pRedBCEfet");
        i.vBCEfet = f4(g, "vBCEfet");
        i.pICMSEfet = f4(g, "pICMSEfet");
        i.vICMSEfet = f4(g, "vICMSEfet");
        i.vICMSDeson = f4(g, "vICMSDeson");
        i.motDesICMS = codigo<TpcnMotivoDesoneracaoICMS>(g, "motDesICMS");
        i.indDeduzDeson = codigo<TindDeduzDeson>(g, "indDeduzDeson");
        i.vICMSSTDeson = f4(g, "vICMSSTDeson");
        // The ST reason uses the same enumeration as motDesICMS above, although it is a separate
        // tag and a separate member.
        i.motDesICMSST = codigo<TpcnMotivoDesoneracaoICMS>(g, "motDesICMSST");
        i.pCredSN = f4(g, "pCredSN");
        i.vCredICMSSN = f4(g, "vCredICMSSN");
        i.qBCMono = f4(g, "qBCMono");
        i.adRemICMS = f4(g, "adRemICMS");
        i.vICMSMono = f4(g, "vICMSMono");
        i.qBCMonoReten = f4(g, "qBCMonoReten");
        i.adRemICMSReten = f4(g, "adRemICMSReten");
        i.vICMSMonoReten = f4(g, "vICMSMonoReten");
        i.pRedAdRem = f4(g, "pRedAdRem");
        i.motRedAdRem = codigo<TmotRedAdRem>(g, "motRedAdRem");
        i.vICMSMonoOp = f4(g, "vICMSMonoOp");
        i.vICMSMonoDif = f4(g, "vICMSMonoDif");
        i.qBCMonoDif = f4(g, "qBCMonoDif");
        i.adRemICMSDif = f4(g, "adRemICMSDif");
        i.qBCMonoRet = f4(g, "qBCMonoRet");
        i.adRemICMSRet = f4(g, "adRemICMSRet");
        i.vICMSMonoRet = f4(g, "vICMSMonoRet");
    }
    // The partition and ST-repass groups share their codes with ordinary situations; the members
    // that remember the group make the writer choose it again.
    if (!no.Child(QStringLiteral("ICMSPart")).isNull()) {
        // This must follow the loop, which sets CST from the bare code. An ICMSPart with CST 10
        // arrives here as cst10 and leaves as cstPart10, while an ordinary ICMS10 with the same
        // code stays cst10. Any code other than 10 or 90 is kept as read.
        if (i.CST == cst10)
            i.CST = cstPart10;
        else if (i.CST == cst90)
            i.CST = cstPart90;
    } else if (!no.Child(QStringLiteral("ICMSST")).isNull()) {
        // Same idea for ICMSST: code 41 becomes cstRep41 and 60 becomes cstRep60. This branch is
        // not reached when ICMSPart is also present.
        if (i.CST == cst41)
            i.CST = cstRep41;
        else if (i.CST == cst60)
            i.CST = cstRep60;
    }
}

// Each tax is looked up independently, so a missing group leaves its member untouched and does not
// stop the others. No total is checked against the parts.
void TNFeXmlReader::Ler_Imposto(const TFxXmlNode &no, TImposto &imp) {
    imp.vTotTrib = f4(no, "vTotTrib");
    // This is only the wrapper; the group that holds the fields, such as ICMS00, is one level
    // below, and Ler_ICMS searches for it.
    const TFxXmlNode icms = no.Child(QStringLiteral("ICMS"));
    if (!icms.isNull())
        Ler_ICMS(icms, imp.ICMS);

    const TFxXmlNode ipi = no.Child(QStringLiteral("IPI"));
    if (!ipi.isNull()) {
        TIPI &t = imp.IPI;
        // The classification and seal fields sit directly in IPI and are read whether the item is
        // taxed or not. The CST comes from one of the two inner groups.
        t.clEnq = texto(ipi, "clEnq");
        t.CNPJProd = texto(ipi, "CNPJProd");
        t.cSelo = texto(ipi, "cSelo");
        t.qSelo = inteiro(ipi, "qSelo");
        t.cEnq = texto(ipi, "cEnq");
        const TFxXmlNode trib = ipi.Child(QStringLiteral("IPITrib"));
        if (!trib.isNull()) {
            t.CST = codigo<TpcnCstIpi>(trib, "CST");
            t.vBC = f4(trib, "vBC");
            t.qUnid = f4(trib, "qUnid");
            t.vUnid = f4(trib, "vUnid");
            t.pIPI = f4(trib, "pIPI");
            t.vIPI = f4(trib, "vIPI");
        }
        // IPINT is the untaxed alternative to IPITrib and carries just a CST. Both write the same
        // member, so if both were present this one, read second, would prevail.
        const TFxXmlNode nt = ipi.Child(QStringLiteral("IPINT"));
        if (!nt.isNull())
            t.CST = codigo<TpcnCstIpi>(nt, "CST");
    }

    const TFxXmlNode ii = no.Child(QStringLiteral("II"));
    if (!ii.isNull()) {
        imp.II.vBc = f4(ii, "vBC");
        imp.II.vDespAdu = f4(ii, "vDespAdu");
        imp.II.vII = f4(ii, "vII");
        imp.II.vIOF = f4(ii, "vIOF");
    }

    // ISSQN is read even when an ICMS group was found; nothing here makes the two exclude each
    // other.
    const TFxXmlNode iss = no.Child(QStringLiteral("ISSQN"));
    if (!iss.isNull()) {
        TISSQN &s = imp.ISSQN;
        s.vBC = f4(iss, "vBC");
        s.vAliq = f4(iss, "vAliq");
        s.vISSQN = f4(iss, "vISSQN");
        s.cMunFG = inteiro(iss, "cMunFG");
        s.cListServ = texto(iss, "cListServ");
        s.vDeducao = f4(iss, "vDeducao");
        s.vOutro = f4(iss, "vOutro");
        s.vDescIncond = f4(iss, "vDescIncond");
        s.vDescCond = f4(iss, "vDescCond");
        s.vISSRet = f4(iss, "vISSRet");
        s.indISS = codigo<TpcnindISS>(iss, "indISS");
        s.cServico = texto(iss, "cServico");
        s.cMun = inteiro(iss, "cMun");
        s.cPais = inteiro(iss, "cPais");
        s.nProcesso = texto(iss, "nProcesso");
        s.indIncentivo = codigo<TpcnindIncentivo>(iss, "indIncentivo");
    }

    // The imposto node is passed, not the PIS element, because the function also needs the sibling
    // PISST. It does its own null tests, so none is needed here.
    lerContribuicao(no, kPIS, imp.PIS, imp.PISST);
    lerContribuicao(no, kCOFINS, imp.COFINS, imp.COFINSST);
    // The destination-state group is a sibling of ICMS, not one of the groups inside it, so
    // Ler_ICMS would not find it.
    const TFxXmlNode uf = no.Child(QStringLiteral("ICMSUFDest"));
    if (!uf.isNull()) {
        TICMSUFDest &u = imp.ICMSUFDest;
        u.vBCUFDest = f4(uf, "vBCUFDest");
        u.vBCFCPUFDest = f4(uf, "vBCFCPUFDest");
        u.pFCPUFDest = f4(uf, "pFCPUFDest");
        u.pICMSUFDest = f4(uf, "pICMSUFDest");
        u.pICMSInter = f4(uf, "pICMSInter");
        u.pICMSInterPart = f4(uf, "pICMSInterPart");
        u.vFCPUFDest = f4(uf, "vFCPUFDest");
        u.vICMSUFDest = f4(uf, "vICMSUFDest");
        u.vICMSUFRemet = f4(uf, "vICMSUFRemet");
    }
    const TFxXmlNode is = no.Child(QStringLiteral("IS"));
    if (!is.isNull()) {
        // The member is called ISel although the element is IS. Its CSTIS is kept as text, unlike
        // the CST of IBSCBS, which is turned into an enumeration.
        TgIS &s = imp.ISel;
        s.CSTIS = texto(is, "CSTIS");
        s.cClassTribIS = texto(is, "cClassTribIS");
        s.vBCIS = decimal(is, "vBCIS");
        s.pIS = decimal(is, "pIS");
        s.pISEspec = decimal(is, "pISEspec");
        s.uTrib = texto(is, "uTrib");
        s.qTrib = decimal(is, "qTrib");
        s.vIS = decimal(is, "vIS");
    }
    const TFxXmlNode ibscbs = no.Child(QStringLiteral("IBSCBS"));
    if (!ibscbs.isNull())
        Ler_IBSCBS(ibscbs, imp.IBSCBS);
}

namespace {
// Shared reading for the state IBS, municipal IBS and CBS, which differ only in the tags of rate
// and value. The caller must pair each tag with its own member, since nothing ties perc to
// aliquota or tagValor to valor. All seven outputs are assigned on each call, so earlier values do
// not survive. The references are to double, so a fixed4 member cannot be passed.
void lerTributo(const TFxXmlNode &g, const char *perc, double &aliquota, TgDif &dif, TgDevTrib &dev,
                TgRed &red, const char *tagValor, double &valor) {
    aliquota = decimal(g, perc);
    // The deferral, return and reduction groups are optional and are not tested, so their values
    // follow what decimal gives for an absent node.
    const TFxXmlNode d = g.Child(QStringLiteral("gDif"));
    dif.pDif = decimal(d, "pDif");
    dif.vDif = decimal(d, "vDif");
    dev.vDevTrib = decimal(g.Child(QStringLiteral("gDevTrib")), "vDevTrib");
    const TFxXmlNode r = g.Child(QStringLiteral("gRed"));
    red.pRedAliq = decimal(r, "pRedAliq");
    red.pAliqEfet = decimal(r, "pAliqEfet");
    valor = decimal(g, tagValor);
}

// IBS and CBS use identical tags for this credit, so unlike lerTributo it needs no tag names from
// the caller.
void lerCredPres(const TFxXmlNode &g, TgCredPres &c) {
    c.pCredPres = decimal(g, "pCredPres");
    c.vCredPres = decimal(g, "vCredPres");
    c.vCredPresCondSus = decimal(g, "vCredPresCondSus");
}
} // namespace

// Reads the classification first, then each optional group on its own. The CST does not select
// which groups are looked for: those present in the XML are loaded, even if the code would not
// call for them.
void TNFeXmlReader::Ler_IBSCBS(const TFxXmlNode &no, TIBSCBS &t) {
    t.CST = codigo<TCSTIBSCBS>(no, "CST");
    t.cClassTrib = texto(no, "cClassTrib");
    t.indDoacao = codigo<TindDoacao>(no, "indDoacao");
    const TFxXmlNode g = no.Child(QStringLiteral("gIBSCBS"));
    if (!g.isNull()) {
        TgIBSCBS &r = t.gIBSCBS;
        r.vBC = decimal(g, "vBC");
        // The tag, the node and the destination must all name the same tax; with three nearly
        // equal calls, a copy left half changed would still compile.
        lerTributo(g.Child(QStringLiteral("gIBSUF")), "pIBSUF", r.gIBSUF.pIBSUF, r.gIBSUF.gDif,
                   r.gIBSUF.gDevTrib, r.gIBSUF.gRed, "vIBSUF", r.gIBSUF.vIBSUF);
        lerTributo(g.Child(QStringLiteral("gIBSMun")), "pIBSMun", r.gIBSMun.pIBSMun, r.gIBSMun.gDif,
                   r.gIBSMun.gDevTrib, r.gIBSMun.gRed, "vIBSMun", r.gIBSMun.vIBSMun);
        // The IBS total is read from the XML, not computed as vIBSUF plus vIBSMun, so a difference
        // between them is carried over as it came.
        r.vIBS = decimal(g, "vIBS");
        lerTributo(g.Child(QStringLiteral("gCBS")), "pCBS", r.gCBS.pCBS, r.gCBS.gDif,
                   r.gCBS.gDevTrib, r.gCBS.gRed, "vCBS", r.gCBS.vCBS);
        const TFxXmlNode reg = g.Child(QStringLiteral("gTribRegular"));
        if (!reg.isNull()) {
            TgTribRegular &x = r.gTribRegular;
            // Uses the same enumeration as the main CST, but in a separate member: the
            // regular-taxation figures stand beside the ones actually applied and do not replace
            // them.
            x.CSTReg = codigo<TCSTIBSCBS>(reg, "CSTReg");
            x.cClassTribReg = texto(reg, "cClassTribReg");
            x.pAliqEfetRegIBSUF = decimal(reg, "pAliqEfetRegIBSUF");
            x.vTribRegIBSUF = decimal(reg, "vTribRegIBSUF");
            x.pAliqEfetRegIBSMun = decimal(reg, "pAliqEfetRegIBSMun");
            x.vTribRegIBSMun = decimal(reg, "vTribRegIBSMun");
            x.pAliqEfetRegCBS = decimal(reg, "pAliqEfetRegCBS");
            x.vTribRegCBS = decimal(reg, "vTribRegCBS");
        }
        // Here the state, municipal and CBS figures are flat fields with their own names, so
        // lerTributo, which expects nested groups, does not fit.
        const TFxXmlNode gov = g.Child(QStringLiteral("gTribCompraGov"));
        if (!gov.isNull()) {
            TgTribCompraGov &x = r.gTribCompraGov;
            x.pAliqIBSUF = decimal(gov, "pAliqIBSUF");
            x.vTribIBSUF = decimal(gov, "vTribIBSUF");
            x.pAliqIBSMun = decimal(gov, "pAliqIBSMun");
            x.vTribIBSMun = decimal(gov, "vTribIBSMun");
            x.pAliqCBS = decimal(gov, "pAliqCBS");
            x.vTribCBS = decimal(gov, "vTribCBS");
        }
    }
    const TFxXmlNode mono = no.Child(QStringLiteral("gIBSCBSMono"));
    if (!mono.isNull()) {
        TgIBSCBSMono &m = t.gIBSCBSMono;
        // Only gIBSCBSMono is tested. Its four inner groups are read without a test of their own,
        // so once the outer group exists the members of all four are assigned, present or not.
        const TFxXmlNode p = mono.Child(QStringLiteral("gMonoPadrao"));
        m.gMonoPadrao.qBCMono = decimal(p, "qBCMono");
        m.gMonoPadrao.adRemIBS = decimal(p, "adRemIBS");
        m.gMonoPadrao.adRemCBS = decimal(p, "adRemCBS");
        m.gMonoPadrao.vIBSMono = decimal(p, "vIBSMono");
        m.gMonoPadrao.vCBSMono = decimal(p, "vCBSMono");
        const TFxXmlNode r = mono.Child(QStringLiteral("gMonoReten"));
        m.gMonoReten.qBCMonoReten = decimal(r, "qBCMonoReten");
        m.gMonoReten.adRemIBSReten = decimal(r, "adRemIBSReten");
        m.gMonoReten.vIBSMonoReten = decimal(r, "vIBSMonoReten");
        m.gMonoReten.adRemCBSReten = decimal(r, "adRemCBSReten");
        m.gMonoReten.vCBSMonoReten = decimal(r, "vCBSMonoReten");
        const TFxXmlNode a = mono.Child(QStringLiteral("gMonoRet"));
        m.gMonoRet.qBCMonoRet = decimal(a, "qBCMonoRet");
        m.gMonoRet.adRemIBSRet = decimal(a, "adRemIBSRet");
        m.gMonoRet.vIBSMonoRet = decimal(a, "vIBSMonoRet");
        m.gMonoRet.adRemCBSRet = decimal(a, "adRemCBSRet");
        m.gMonoRet.vCBSMonoRet = decimal(a, "vCBSMonoRet");
        const TFxXmlNode d = mono.Child(QStringLiteral("gMonoDif"));
        m.gMonoDif.pDifIBS = decimal(d, "pDifIBS");
        m.gMonoDif.vIBSMonoDif = decimal(d, "vIBSMonoDif");
        m.gMonoDif.pDifCBS = decimal(d, "pDifCBS");
        m.gMonoDif.vCBSMonoDif = decimal(d, "vCBSMonoDif");
        // The two item totals belong to the outer group, so they are read from mono and not from
        // the last inner group.
        m.vTotIBSMonoItem = decimal(mono, "vTotIBSMonoItem");
        m.vTotCBSMonoItem = decimal(mono, "vTotCBSMonoItem");
    }
    const TFxXmlNode transf = no.Child(QStringLiteral("gTransfCred"));
    if (!transf.isNull()) {
        // vIBS and vCBS here are separate members from those of gIBSCBS. The same tags appear
        // again in gAjusteCompet, and only the parent node keeps the three apart.
        t.gTransfCred.vIBS = decimal(transf, "vIBS");
        t.gTransfCred.vCBS = decimal(transf, "vCBS");
    }
    const TFxXmlNode ajuste = no.Child(QStringLiteral("gAjusteCompet"));
    if (!ajuste.isNull()) {
        t.gAjusteCompet.competApur = data(ajuste, "competApur");
        t.gAjusteCompet.vIBS = decimal(ajuste, "vIBS");
        t.gAjusteCompet.vCBS = decimal(ajuste, "vCBS");
    }
    const TFxXmlNode estorno = no.Child(QStringLiteral("gEstornoCred"));
    if (!estorno.isNull()) {
        t.gEstornoCred.vIBSEstCred = decimal(estorno, "vIBSEstCred");
        t.gEstornoCred.vCBSEstCred = decimal(estorno, "vCBSEstCred");
    }
    const TFxXmlNode oper = no.Child(QStringLiteral("gCredPresOper"));
    if (!oper.isNull()) {
        t.gCredPresOper.vBCCredPres = decimal(oper, "vBCCredPres");
        t.gCredPresOper.cCredPres = texto(oper, "cCredPres");
        // The base and the code are common to both taxes and read once above; only the rates and
        // values are split between IBS and CBS.
        lerCredPres(oper.Child(QStringLiteral("gIBSCredPres")), t.gCredPresOper.gIBSCredPres);
        lerCredPres(oper.Child(QStringLiteral("gCBSCredPres")), t.gCredPresOper.gCBSCredPres);
    }
    const TFxXmlNode zfm = no.Child(QStringLiteral("gCredPresIBSZFM"));
    if (!zfm.isNull()) {
        t.gCredPresIBSZFM.competApur = data(zfm, "competApur");
        // Ler_Prod reads a tag of the same name from prod into the product. The two values are
        // stored separately and are not compared.
        t.gCredPresIBSZFM.tpCredPresIBSZFM = codigo<TtpCredPresIBSZFM>(zfm, "tpCredPresIBSZFM");
        t.gCredPresIBSZFM.vCredPresIBSZFM = decimal(zfm, "vCredPresIBSZFM");
    }
}
