/*
 * Builds the NF-e models the XML tests write, and the table of named variations on them.
 * documentoBase fills a complete one-item invoice whose figures agree with each other. The
 * builders in the unnamed namespace each change one area of such a model, and casos pairs them
 * with a name and, where needed, writer settings. The builders expect documentoBase to have run on
 * the same model: several edit Det[0] or rely on its header. Most replace or add items without
 * recalculating the ICMS totals, so their documents exercise the layout and not the sums. Fixed
 * dates, numbers and codes keep the output the same from run to run.
 */
#include "NFeFixtures.h"

namespace NFeFixtures {
// Reads the fields as UTC wall-clock time, so the value depends neither on the time zone of the
// machine nor on daylight-saving gaps. The dates in the models come from here; using the local
// clock instead would make the written XML vary.
TDateTime dataHora(int y, int m, int d, int h, int min, int s) {
    return DateTimeUtil::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC));
}

// Pins the time-zone mode, so a test that writes a document does not depend on the writer's
// default. It has to run before GerarXml, as in escrito, because the option takes effect while the
// XML is produced.
void configurar(TNFeXmlWriter &writer) {
    writer.Opcoes().TimeZoneConf.ModoDeteccao = tzPCN;
}

// Returns the XML of a fresh document. Zero does not mean an empty document: it selects
// documentoBase with its single default item, while 3 gives three numbered items from
// documentoComItens.
QByteArray escrito(int itens) {
    TNFe nfe;
    if (itens)
        documentoComItens(nfe, itens);
    else
        documentoBase(nfe);
    // The writer works on this very model and not on a copy: GerarXml stores the generated key and
    // code back into it. The model must therefore outlive the writer.
    TNFeXmlWriter w(nfe);
    configurar(w);
    // Xml() hands over what GerarXml produced, so the two calls cannot be swapped.
    w.GerarXml();
    return w.Xml();
}

// Fills the signature fields with constants; no digest is computed and no key is used. That is
// enough to test how the signature group is written or read back, but the result would not pass a
// signature check.
void assinaturaFicticia(TNFe &nfe) {
    nfe.Signature.DigestValue = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    nfe.Signature.SignatureValue = QStringLiteral("QUJDRA==");
    nfe.Signature.X509Certificate = QStringLiteral("TUlJQg==");
}

// Appends an item with consistent values and returns a reference for the caller to adjust. The
// builders here finish with one item before adding the next, and new code should keep that order
// unless the collection is known to keep its elements in place as it grows.
TDetCollectionItem &novoItem(TNFe &nfe, const QString &codigo) {
    TDetCollectionItem &det = nfe.Det.New();
    TProd &p = det.Prod;
    // Count() already includes the item just added, so numbering starts at 1 after a Clear and
    // follows the order of the calls.
    p.nItem = nfe.Det.Count();
    p.cProd = codigo;
    p.cEAN = QStringLiteral("7891000315507");
    p.xProd = QStringLiteral("PRODUTO DE TESTE ") + codigo;
    p.NCM = QStringLiteral("84713012");
    p.CFOP = QStringLiteral("5102");
    p.uCom = QStringLiteral("UN");
    // Quantity times unit price gives the product value: 2 x 1.50 = 3.00. The tax bases below and
    // the totals in documentoBase repeat this 3, so a change here has to be carried to all of
    // them.
    p.qCom = 2;
    p.vUnCom = 1.5;
    p.vProd = 3;
    p.cEANTrib = QStringLiteral("7891000315507");
    p.uTrib = QStringLiteral("UN");
    p.qTrib = 2;
    p.vUnTrib = 1.5;
    // The taxes follow from the base of 3: ICMS 18% is 0.54, PIS 1.65% is 0.0495, rounded to 0.05,
    // and COFINS 7.6% is 0.228, rounded to 0.23. Builders that want another form of a tax must
    // overwrite or reset these values, since they are present in every new item.
    TICMS &icms = det.Imposto.ICMS;
    icms.orig = oeNacional;
    icms.CST = cst00;
    icms.modBC = dbiValorOperacao;
    icms.vBC = 3;
    icms.pICMS = 18;
    icms.vICMS = 0.54;
    det.Imposto.PIS.CST = pis01;
    det.Imposto.PIS.vBC = 3;
    det.Imposto.PIS.pPIS = 1.65;
    det.Imposto.PIS.vPIS = 0.05;
    det.Imposto.COFINS.CST = cof01;
    det.Imposto.COFINS.vBC = 3;
    det.Imposto.COFINS.pCOFINS = 7.6;
    det.Imposto.COFINS.vCOFINS = 0.23;
    return det;
}

// Expects a fresh model. Items and payments are appended, so a second call on the same model would
// leave two of each beside totals that count one.
void documentoBase(TNFe &nfe) {
    nfe.infNFe.Versao = 4.0;
    TIde &ide = nfe.Ide;
    ide.cUF = 35;
    // A non-zero code stops GerarXml from drawing a random one, which would change the access key
    // on each run. With the state, date, issuer, model, series and number set here, the first 43
    // digits of the key are 3525031122233300018155001000001001112345670.
    ide.cNF = 12345670;
    ide.natOp = QStringLiteral("VENDA DE MERCADORIA");
    ide.modelo = 55;
    ide.serie = 1;
    ide.nNF = 1001;
    ide.dEmi = dataHora(2025, 3, 10, 10, 30, 0);
    ide.dSaiEnt = dataHora(2025, 3, 10, 11, 0, 0);
    ide.tpNF = tnSaida;
    ide.idDest = doInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = tiRetrato;
    ide.tpEmis = teNormal;
    // Production is the starting point of the cases; homologacao switches it, and one option in
    // the icms60_forcado case is limited to production.
    ide.tpAmb = taProducao;
    ide.finNFe = fnNormal;
    ide.indFinal = cfNao;
    ide.indPres = pcPresencial;
    ide.procEmi = peAplicativoContribuinte;
    ide.verProc = QStringLiteral("Trevix 4.0");

    TEmit &e = nfe.Emit;
    // Punctuated on purpose, unlike the recipient's number below: the access key takes only the
    // letters and digits, so both spellings of an identifier pass through the tests.
    e.CNPJCPF = QStringLiteral("11.222.333/0001-81");
    e.xNome = QStringLiteral("EMPRESA DEMO LTDA");
    e.xFant = QStringLiteral("DEMO");
    e.enderEmit.xLgr = QStringLiteral("AVENIDA PAULISTA");
    e.enderEmit.nro = QStringLiteral("1000");
    e.enderEmit.xBairro = QStringLiteral("BELA VISTA");
    e.enderEmit.cMun = 3550308;
    e.enderEmit.xMun = QStringLiteral("SAO PAULO");
    e.enderEmit.UF = QStringLiteral("SP");
    // The CEP is held as a number, so 01310100 loses its leading zero here and has seven digits.
    // The recipient's 13010000 has all eight, which gives the tests both widths.
    e.enderEmit.CEP = 1310100;
    e.enderEmit.fone = QStringLiteral("(11) 3333-4444");
    e.IE = QStringLiteral("110042490114");
    e.CRT = crtRegimeNormal;

    TDest &d = nfe.Dest;
    d.CNPJCPF = QStringLiteral("11444777000161");
    d.xNome = QStringLiteral("CLIENTE TESTE LTDA");
    d.EnderDest.xLgr = QStringLiteral("RUA BARAO DE JAGUARA");
    d.EnderDest.nro = QStringLiteral("500");
    d.EnderDest.xBairro = QStringLiteral("CENTRO");
    d.EnderDest.cMun = 3509502;
    d.EnderDest.xMun = QStringLiteral("CAMPINAS");
    d.EnderDest.UF = QStringLiteral("SP");
    d.EnderDest.CEP = 13010000;
    d.indIEDest = inContribuinte;
    d.IE = QStringLiteral("244123456119");
    d.email = QStringLiteral("compras@cliente.com.br");

    // Adds the one item that the totals below describe and that other builders reach as Det[0].
    novoItem(nfe);

    // Copies of the single item's figures, not sums made by code. vNF equals vProd because the
    // item has no freight, discount or IPI, and the payment below settles the same 3.00.
    TICMSTot &t = nfe.Total.ICMSTot;
    t.vBC = 3;
    t.vICMS = 0.54;
    t.vProd = 3;
    t.vPIS = 0.05;
    t.vCOFINS = 0.23;
    t.vNF = 3;
    nfe.Transp.modFrete = mfSemFrete;
    auto &pag = nfe.pag.New();
    pag.tPag = fpDinheiro;
    pag.vPag = 3;
}

// Builds documents of a chosen length with distinct, zero-padded product codes: item 1 is P00001
// and item 12 is P00012. The padding is a minimum width, so item 100000 simply gets a longer code.
void documentoComItens(TNFe &nfe, int itens) {
    documentoBase(nfe);
    // Drops the item documentoBase added; otherwise the document would hold one more than asked
    // and the numbering would start at 2.
    nfe.Det.Clear();
    for (int i = 1; i <= itens; ++i)
        novoItem(nfe, QStringLiteral("P%1").arg(i, 5, 10, QChar(u'0')));
    // Each item is worth 3.00, so three items give 9.00 for the products, the invoice and the
    // payment. These are the figures that follow the count; the tax totals keep the values from
    // documentoBase.
    nfe.Total.ICMSTot.vProd = 3.0 * itens;
    nfe.Total.ICMSTot.vNF = 3.0 * itens;
    nfe.pag[0].vPag = nfe.Total.ICMSTot.vNF;
}

namespace {
// Gives every CST in the list an item carrying the same wide set of ICMS fields, far more than one
// CST uses. The choice of what to write then has to come from the CST, and a field that slips into
// the wrong group shows up in the output.
void icmsRegimeNormal(TNFe &nfe) {
    nfe.Det.Clear();
    const TCSTIcms csts[] = {cst00, cst02,     cst10,     cst15,    cst20,   cst30, cst40,
                             cst41, cst50,     cst51,     cst53,    cst60,   cst61, cst70,
                             cst90, cstPart10, cstPart90, cstRep41, cstRep60};
    // The CST goes into the product code, which makes it easier to tell in the XML which item a
    // group belongs to. A CST added to the array gets its item with no further change.
    for (TCSTIcms cst : csts) {
        TICMS &i = novoItem(nfe, QStringLiteral("ICMS") + EnumToStr(cst)).Imposto.ICMS;
        i.orig = oeEstrangeiraImportacaoDireta;
        i.CST = cst;
        i.pRedBC = 10;
        i.vBCFCP = 3;
        i.pFCP = 2;
        i.vFCP = 0.06;
        i.modBCST = dbisMargemValorAgregado;
        // The substitution figures follow from the base of 3: a 40% margin gives 3 x 1.40 = 4.20,
        // 18% of that is 0.756, and less the 0.54 of own ICMS it leaves 0.216, rounded to 0.22.
        i.pMVAST = 40;
        i.pRedBCST = 5;
        i.vBCST = 4.2;
        i.pICMSST = 18;
        i.vICMSST = 0.22;
        i.vBCFCPST = 4.2;
        i.pFCPST = 2;
        i.vFCPST = 0.08;
        i.vICMSDeson = 0.1;
        i.motDesICMS = mdiOutros;
        i.indDeduzDeson = iddNao;
        i.vICMSSTDeson = 0.05;
        i.motDesICMSST = mdiOutros;
        // Deferral: 33.33% of the 0.54 due on the operation is 0.179982, rounded to 0.18.
        i.vICMSOp = 0.54;
        i.pDif = 33.33;
        i.vICMSDif = 0.18;
        i.pFCPDif = 1;
        i.vFCPDif = 0.03;
        i.vFCPEfet = 0.03;
        i.cBenefRBC = QStringLiteral("SP123456");
        i.vBCSTRet = 3;
        // Tax withheld earlier: 18% of 3 is 0.54, and taking off the substitute's own 0.30 leaves
        // the 0.24 in vICMSSTRet.
        i.pST = 18;
        i.vICMSSubstituto = 0.3;
        i.vICMSSTRet = 0.24;
        i.vBCFCPSTRet = 3;
        i.pFCPSTRet = 2;
        i.vFCPSTRet = 0.06;
        i.pRedBCEfet = 0;
        i.vBCEfet = 3;
        i.pICMSEfet = 18;
        i.vICMSEfet = 0.54;
        i.vBCSTDest = 3;
        i.vICMSSTDest = 0.36;
        i.pBCOp = 50;
        i.UFST = QStringLiteral("MG");
        // Single-phase taxation charges a fixed amount per unit instead of a percentage: 100 units
        // x 1.20 = 120. The fields ending in Reten and Ret use the same sum.
        i.qBCMono = 100;
        i.adRemICMS = 1.2;
        i.vICMSMono = 120;
        i.qBCMonoReten = 100;
        i.adRemICMSReten = 1.2;
        i.vICMSMonoReten = 120;
        i.pRedAdRem = 10;
        i.motRedAdRem = mraOutros;
        i.vICMSMonoOp = 120;
        i.vICMSMonoDif = 40;
        i.qBCMonoDif = 30;
        i.adRemICMSDif = 1.2;
        i.qBCMonoRet = 100;
        i.adRemICMSRet = 1.2;
        i.vICMSMonoRet = 120;
    }
}

// The counterpart of icmsRegimeNormal for an issuer under Simples Nacional: one item per CSOSN,
// again with more fields than a single code needs. The issuer's CRT is changed too, because the
// regime belongs to the document and not to the item.
void icmsSimples(TNFe &nfe) {
    nfe.Emit.CRT = crtSimplesNacional;
    nfe.Det.Clear();
    const TCSOSNIcms csosns[] = {csosn101, csosn102, csosn103, csosn201, csosn202,
                                 csosn203, csosn300, csosn400, csosn500, csosn900};
    for (TCSOSNIcms csosn : csosns) {
        TICMS &i = novoItem(nfe, QStringLiteral("SN") + EnumToStr(csosn)).Imposto.ICMS;
        // novoItem has set cst00; emptying it leaves the CSOSN as the item's only tax code.
        i.CST = cstVazio;
        i.CSOSN = csosn;
        // The credit is 2.5% of the base of 3: 0.075, rounded to 0.08.
        i.pCredSN = 2.5;
        i.vCredICMSSN = 0.08;
        i.modBCST = dbisMargemValorAgregado;
        i.vBCST = 4.2;
        i.pICMSST = 18;
        i.vICMSST = 0.22;
        i.vBCSTRet = 3;
        i.pST = 18;
        i.vICMSSTRet = 0.24;
        i.vBCEfet = 3;
        i.pICMSEfet = 18;
        i.vICMSEfet = 0.54;
    }
    // A monophase fuel item keeps its own group whatever the regime.
    TICMS &mono = novoItem(nfe, QStringLiteral("MONO")).Imposto.ICMS;
    mono.CST = cst61;
    mono.adRemICMSRet = 1.2;
    mono.vICMSMonoRet = 12;
}

// Leaves the item with an ICMS group that is empty apart from its CST and one tiny value, to test
// the options that force tags out. The matching writer settings are in the icms60_forcado row of
// casos; without them this builder covers only half of the case.
void icms60Forcado(TNFe &nfe) {
    nfe.Ide.indFinal = cfConsumidorFinal;
    TICMS &i = nfe.Det[0].Imposto.ICMS;
    // Resets the whole group, so the base, rate and value from novoItem cannot be the reason a tag
    // appears. The CST must be set again after this line, as the reset clears it too.
    i = TICMS();
    i.CST = cst60;
    // The ERP's marker for "write vICMSSubstituto": one ten-thousandth, written 0.00.
    i.vICMSSubstituto = fixed4::fromCount(1);
}

// One item for each way a federal tax can be stated: by percentage, by quantity, untaxed, with
// substitution, with the interstate difference and on import. The DIFAL item also changes header
// fields, so it affects the whole document.
void tributosFederais(TNFe &nfe) {
    nfe.Det.Clear();
    TDetCollectionItem &rate = novoItem(nfe, QStringLiteral("IPI50"));
    rate.Imposto.IPI.CST = ipi50;
    rate.Imposto.IPI.cEnq = QStringLiteral("999");
    rate.Imposto.IPI.vBC = 3;
    rate.Imposto.IPI.pIPI = 10;
    rate.Imposto.IPI.vIPI = 0.3;
    rate.Imposto.IPI.CNPJProd = QStringLiteral("12345678000195");
    rate.Imposto.IPI.cSelo = QStringLiteral("SELO1");
    rate.Imposto.IPI.qSelo = 2;

    // Taxed by quantity: 2 units x 0.50 give the IPI of 1.00, 2 x 0.10 the PIS of 0.20 and 2 x
    // 0.20 the COFINS of 0.40.
    TDetCollectionItem &unit = novoItem(nfe, QStringLiteral("IPI99"));
    unit.Imposto.IPI.CST = ipi99;
    unit.Imposto.IPI.cEnq = QStringLiteral("999");
    unit.Imposto.IPI.qUnid = 2;
    unit.Imposto.IPI.vUnid = 0.5;
    unit.Imposto.IPI.vIPI = 1;
    // The reset removes the percentage and base from novoItem. Without it the group would hold
    // both forms of calculation at once, and the output would not prove that the quantity form was
    // recognised.
    unit.Imposto.PIS = TPIS();
    unit.Imposto.PIS.CST = pis03;
    unit.Imposto.PIS.qBCProd = 2;
    unit.Imposto.PIS.vAliqProd = 0.1;
    unit.Imposto.PIS.vPIS = 0.2;
    unit.Imposto.COFINS = TCOFINS();
    unit.Imposto.COFINS.CST = cof03;
    unit.Imposto.COFINS.qBCProd = 2;
    unit.Imposto.COFINS.vAliqProd = 0.2;
    unit.Imposto.COFINS.vCOFINS = 0.4;

    // Only the PIS and COFINS codes change here; the base, rate and value from novoItem stay. An
    // untaxed code must therefore decide the group by itself, whatever else is filled in.
    TDetCollectionItem &nt = novoItem(nfe, QStringLiteral("IPI53"));
    nt.Imposto.IPI.CST = ipi53;
    nt.Imposto.IPI.cEnq = QStringLiteral("301");
    nt.Imposto.PIS.CST = pis06;
    nt.Imposto.COFINS.CST = cof06;

    // No enquadramento, no rate, no value, but a base: the group is written with cEnq 999.
    TDetCollectionItem &semEnq = novoItem(nfe, QStringLiteral("IPISEMENQ"));
    semEnq.Imposto.IPI.CST = ipi50;
    semEnq.Imposto.IPI.vBC = 3;
    semEnq.Imposto.PIS.CST = pis49;
    semEnq.Imposto.COFINS.CST = cof49;

    // CST 99 allows either form of calculation, so the group has to be chosen by the filled
    // fields. Here it is the quantity form, while the CST 49 item above keeps the percentages from
    // novoItem.
    TDetCollectionItem &outr = novoItem(nfe, QStringLiteral("PIS99"));
    outr.Imposto.PIS = TPIS();
    outr.Imposto.PIS.CST = pis99;
    outr.Imposto.PIS.qBCProd = 2;
    outr.Imposto.PIS.vAliqProd = 0.1;
    outr.Imposto.PIS.vPIS = 0.2;
    outr.Imposto.COFINS = TCOFINS();
    outr.Imposto.COFINS.CST = cof99;
    outr.Imposto.COFINS.qBCProd = 2;
    outr.Imposto.COFINS.vAliqProd = 0.2;
    outr.Imposto.COFINS.vCOFINS = 0.4;
    // PIS substitution is given by percentage and COFINS substitution by quantity, with opposite
    // flags for adding to the total, so the two blocks together cover both forms and both flags.
    outr.Imposto.PISST.vBC = 3;
    outr.Imposto.PISST.pPIS = 1.65;
    outr.Imposto.PISST.vPIS = 0.05;
    outr.Imposto.PISST.indSomaPISST = ispNaoSoma;
    outr.Imposto.COFINSST.qBCProd = 2;
    outr.Imposto.COFINSST.vAliqProd = 0.2;
    outr.Imposto.COFINSST.vCOFINS = 0.4;
    outr.Imposto.COFINSST.indSomaCOFINSST = ispSoma;

    TDetCollectionItem &difal = novoItem(nfe, QStringLiteral("DIFAL"));
    nfe.Ide.idDest = doInterestadual;
    nfe.Ide.indFinal = cfConsumidorFinal;
    difal.Prod.CFOP = QStringLiteral("6108");
    // The destination state gets the difference between its 18% and the interstate 12%: 6% of 3 is
    // 0.18. With the share at 100 nothing is left for the state of origin, hence the 0 in
    // vICMSUFRemet. The poverty fund is a separate 2%, or 0.06.
    TICMSUFDest &u = difal.Imposto.ICMSUFDest;
    u.vBCUFDest = 3;
    u.vBCFCPUFDest = 3;
    u.pFCPUFDest = 2;
    u.pICMSUFDest = 18;
    u.pICMSInter = 12;
    u.pICMSInterPart = 100;
    u.vFCPUFDest = 0.06;
    u.vICMSUFDest = 0.18;
    u.vICMSUFRemet = 0;

    TDetCollectionItem &imp = novoItem(nfe, QStringLiteral("IMPORT"));
    imp.Prod.CFOP = QStringLiteral("3102");
    imp.Imposto.II.vBc = 3;
    imp.Imposto.II.vDespAdu = 0.5;
    imp.Imposto.II.vII = 0.3;
    imp.Imposto.II.vIOF = 0.01;
    TDICollectionItem &di = imp.Prod.DI.New();
    di.nDi = QStringLiteral("2412345678");
    di.dDi = dataHora(2025, 2, 20);
    di.xLocDesemb = QStringLiteral("PORTO DE SANTOS");
    di.UFDesemb = QStringLiteral("SP");
    di.dDesemb = dataHora(2025, 2, 25);
    di.tpViaTransp = tvMaritima;
    di.vAFRMM = 12.5;
    // An import on account of a third party, which is why the third party's CNPJ and state follow.
    di.tpIntermedio = tiContaOrdem;
    di.CNPJ = QStringLiteral("98765432000198");
    di.UFTerceiro = QStringLiteral("RJ");
    di.cExportador = QStringLiteral("EXP01");
    TAdiCollectionItem &adi = di.adi.New();
    adi.nAdicao = 1;
    adi.nSeqAdi = 1;
    adi.cFabricante = QStringLiteral("FAB01");
    adi.vDescDI = 0.1;
    adi.nDraw = QStringLiteral("20250001");
    // A national item without import values and a national CFOP carries no II.
}

// The first item carries the optional product fields side by side. Vehicle, weapon, fuel and
// RECOPI paper get an item each, because the NF-e layout lets a product have just one of these
// specialised groups; medicine takes that place in the first item.
void produtosEspecificos(TNFe &nfe) {
    nfe.Det.Clear();
    TDetCollectionItem &a = novoItem(nfe, QStringLiteral("GERAL"));
    TProd &p = a.Prod;
    p.cBarra = QStringLiteral("ABC123");
    p.cBarraTrib = QStringLiteral("ABC123");
    // Add() returns the new entry, so assigning to the call fills it. Two codes show that the
    // element is repeated.
    p.NVE.Add() = QStringLiteral("AA0001");
    p.NVE.Add() = QStringLiteral("AB0002");
    p.CEST = QStringLiteral("01.003.00");
    p.indEscala = ieNaoRelevante;
    p.CNPJFab = QStringLiteral("12345678000195");
    p.cBenef = QStringLiteral("SP000001");
    TCredPresumidoCollectionItem &cred = p.CredPresumido.New();
    cred.cCredPresumido = QStringLiteral("SP000002");
    // 3% of the product value of 3 is 0.09.
    cred.pCredPresumido = 3;
    cred.vCredPresumido = 0.09;
    p.EXTIPI = QStringLiteral("01");
    // These amounts stay in the item; ICMSTot is not adjusted for them.
    p.vFrete = 1;
    p.vSeg = 0.5;
    p.vDesc = 0.25;
    p.vOutro = 0.1;
    p.xPed = QStringLiteral("PED-77");
    p.nItemPed = QStringLiteral("12");
    p.nFCI = QStringLiteral("B01F70AF-10BF-4B1F-848C-65FF57F616FE");
    TdetExportCollectionItem &exp = p.detExport.New();
    exp.nDraw = QStringLiteral("20250002");
    exp.exportInd.nRE = QStringLiteral("123456789012");
    exp.exportInd.chNFe = QStringLiteral("35250311222333000181550010000010011123456780");
    exp.exportInd.qExport = 2;
    TrastroCollectionItem &r = p.Rastro.New();
    r.nLote = QStringLiteral("L2025");
    r.qLote = 2;
    r.dFab = dataHora(2025, 1, 5);
    r.dVal = dataHora(2026, 1, 5);
    r.cAgreg = QStringLiteral("AGR1");
    p.infProdEmb.xEmb = QStringLiteral("CAIXA");
    p.infProdEmb.qVolEmb = 12;
    p.infProdEmb.uEmb = QStringLiteral("UN");
    p.med.New();
    p.med[0].cProdANVISA = QStringLiteral("12345678901");
    p.med[0].vPMC = 9.99;
    a.pDevol = 50;
    a.vIPIDevol = 0.15;
    // The accented text checks that characters outside ASCII survive the encoding of the XML.
    a.infAdProd = QStringLiteral("Produto com observação");
    a.obsCont.xCampo = QStringLiteral("Lote");
    a.obsCont.xTexto = QStringLiteral("L2025");
    a.obsFisco.xCampo = QStringLiteral("Regime");
    a.obsFisco.xTexto = QStringLiteral("Especial");
    a.vItem = 3;
    a.DFeReferenciado.chaveAcesso = QStringLiteral("35250311222333000181550010000010011123456780");
    a.DFeReferenciado.nItem = 1;
    a.Imposto.vTotTrib = 0.9;

    TDetCollectionItem &v = novoItem(nfe, QStringLiteral("VEIC"));
    TveicProd &vp = v.Prod.veicProd;
    vp.tpOp = toVendaConcessionaria;
    vp.chassi = QStringLiteral("9BWZZZ377VT004251");
    vp.cCor = QStringLiteral("01");
    vp.xCor = QStringLiteral("BRANCO");
    vp.pot = QStringLiteral("110");
    vp.cilin = QStringLiteral("1600");
    vp.pesoL = QStringLiteral("1100");
    vp.pesoB = QStringLiteral("1500");
    vp.nSerie = QStringLiteral("123");
    vp.tpComb = QStringLiteral("16");
    vp.nMotor = QStringLiteral("MOTOR123");
    vp.CMT = QStringLiteral("1600");
    vp.dist = QStringLiteral("2600");
    vp.anoMod = 2025;
    vp.anoFab = 2024;
    vp.tpPint = QStringLiteral("S");
    vp.tpVeic = 6;
    vp.espVeic = 1;
    vp.VIN = vinNormal;
    vp.condVeic = cvAcabado;
    vp.cMod = QStringLiteral("123456");
    vp.cCorDENATRAN = QStringLiteral("11");
    vp.lota = 5;
    vp.tpRest = trNenhuma;

    TDetCollectionItem &arma = novoItem(nfe, QStringLiteral("ARMA"));
    TArmaCollectionItem &ar = arma.Prod.arma.New();
    ar.tpArma = taUsoRestrito;
    ar.nSerie = QStringLiteral("S123");
    ar.nCano = QStringLiteral("C123");
    ar.descr = QStringLiteral("PISTOLA");

    TDetCollectionItem &comb = novoItem(nfe, QStringLiteral("COMB"));
    Tcomb &c = comb.Prod.comb;
    c.cProdANP = QStringLiteral("320102001");
    c.descANP = QStringLiteral("GASOLINA C COMUM");
    c.pGLP = 0;
    c.CODIF = QStringLiteral("123");
    c.qTemp = 1.5;
    c.UFCons = QStringLiteral("SP");
    // 100 units x 0.10 = 10.00 of CIDE.
    c.CIDE.qBCProd = 100;
    c.CIDE.vAliqProd = 0.1;
    c.CIDE.vCIDE = 10;
    c.encerrante.nBico = 1;
    c.encerrante.nBomba = 2;
    c.encerrante.nTanque = 3;
    // The pump readings differ by 2, the quantity sold in qCom.
    c.encerrante.vEncIni = 1000;
    c.encerrante.vEncFin = 1002;
    c.pBio = 12;
    TorigCombCollectionItem &o = c.origComb.New();
    o.indImport = impImportado;
    o.cUFOrig = 35;
    // A single origin has to account for the whole 100%; adding another entry means splitting this
    // figure.
    o.pOrig = 100;

    TDetCollectionItem &recopi = novoItem(nfe, QStringLiteral("PAPEL"));
    recopi.Prod.nRECOPI = QStringLiteral("20250101123456789012");
}

// Keeps the goods item from documentoBase and adds a service as the second one, giving a document
// that mixes both.
void servico(TNFe &nfe) {
    TDetCollectionItem &s = novoItem(nfe, QStringLiteral("SERV"));
    s.Prod.NCM = QStringLiteral("00");
    s.Prod.CFOP = QStringLiteral("5933");
    // 5% of 3 is 0.15. The ICMS values from novoItem remain in the item beside these, so the
    // output shows whether the service tax takes their place.
    TISSQN &i = s.Imposto.ISSQN;
    i.vBC = 3;
    i.vAliq = 5;
    i.vISSQN = 0.15;
    i.cMunFG = 3550308;
    i.cListServ = QStringLiteral("01.07");
    i.vDeducao = 0.1;
    i.vISSRet = 0.15;
    i.indISS = issExigivel;
    i.cServico = QStringLiteral("0107");
    i.cMun = 3550308;
    i.cPais = 1058;
    i.indIncentivo = incNao;
    // Services are totalled apart from goods: this block repeats the service item's figures, and
    // ICMSTot goes on describing the goods item alone.
    TISSQNtot &t = nfe.Total.ISSQNtot;
    t.vServ = 3;
    t.vBC = 3;
    t.vISS = 0.15;
    t.dCompet = dataHora(2025, 3, 10);
    t.vISSRet = 0.15;
    t.cRegTrib = RTISSMEEPP;
    TretTrib &r = nfe.Total.retTrib;
    r.vRetPIS = 0.05;
    r.vRetCOFINS = 0.23;
    r.vRetCSLL = 0.03;
    r.vBCIRRF = 3;
    r.vIRRF = 0.05;
    r.vBCRetPrev = 3;
    r.vRetPrev = 0.33;
}

// Five items whose CSTs lead to different IBS/CBS content: the regular group, the single-phase
// group, a credit transfer, a period adjustment, and a bare classification. The totals at the end
// are set by hand and have to be kept in step with the items.
void reformaTributaria(TNFe &nfe) {
    nfe.Ide.cMunFGIBS = 3550308;
    nfe.Ide.dPrevEntrega = dataHora(2025, 3, 20);
    nfe.Det.Clear();
    TDetCollectionItem &reg = novoItem(nfe, QStringLiteral("IBS000"));
    TIBSCBS &t = reg.Imposto.IBSCBS;
    t.CST = cst000;
    t.cClassTrib = QStringLiteral("000001");
    t.indDoacao = idoSim;
    t.gIBSCBS.vBC = 3;
    t.gIBSCBS.gIBSUF.pIBSUF = 0.1;
    t.gIBSCBS.gIBSUF.gDif.pDif = 10;
    t.gIBSCBS.gIBSUF.gDif.vDif = 0.01;
    t.gIBSCBS.gIBSUF.gDevTrib.vDevTrib = 0.01;
    // A 60% reduction of the 0.1 rate leaves 0.1 x 0.4 = 0.04 as the effective rate.
    t.gIBSCBS.gIBSUF.gRed.pRedAliq = 60;
    t.gIBSCBS.gIBSUF.gRed.pAliqEfet = 0.04;
    t.gIBSCBS.gIBSUF.vIBSUF = 0.12;
    t.gIBSCBS.gIBSMun.pIBSMun = 0.05;
    t.gIBSCBS.gIBSMun.vIBSMun = 0.15;
    // The IBS is the sum of the state and municipal parts: 0.12 + 0.15 = 0.27. The same three
    // figures return in tot.gIBS below.
    t.gIBSCBS.vIBS = 0.27;
    t.gIBSCBS.gCBS.pCBS = 0.9;
    t.gIBSCBS.gCBS.vCBS = 2.7;
    t.gIBSCBS.gTribRegular.CSTReg = cst000;
    t.gIBSCBS.gTribRegular.cClassTribReg = QStringLiteral("000001");
    t.gIBSCBS.gTribRegular.pAliqEfetRegIBSUF = 0.1;
    t.gIBSCBS.gTribRegular.vTribRegIBSUF = 0.3;
    t.gEstornoCred.vIBSEstCred = 0.01;
    t.gEstornoCred.vCBSEstCred = 0.02;
    t.gCredPresOper.vBCCredPres = 3;
    t.gCredPresOper.cCredPres = QStringLiteral("01");
    t.gCredPresOper.gIBSCredPres.pCredPres = 1;
    // The IBS credit uses vCredPres and the CBS credit uses vCredPresCondSus, each 1% of 3, or
    // 0.03. Between them both fields are written once.
    t.gCredPresOper.gIBSCredPres.vCredPres = 0.03;
    t.gCredPresOper.gCBSCredPres.pCredPres = 1;
    t.gCredPresOper.gCBSCredPres.vCredPresCondSus = 0.03;
    reg.Imposto.ISel.CSTIS = QStringLiteral("000");
    reg.Imposto.ISel.cClassTribIS = QStringLiteral("000001");
    reg.Imposto.ISel.vBCIS = 3;
    reg.Imposto.ISel.pIS = 10;
    reg.Imposto.ISel.uTrib = QStringLiteral("UN");
    reg.Imposto.ISel.qTrib = 2;
    reg.Imposto.ISel.vIS = 0.3;

    TDetCollectionItem &mono = novoItem(nfe, QStringLiteral("IBS620"));
    TIBSCBS &m = mono.Imposto.IBSCBS;
    m.CST = cst620;
    m.cClassTrib = QStringLiteral("620001");
    // Amounts per unit, not percentages: 100 x 0.1 = 10 of IBS and 100 x 0.2 = 20 of CBS. The
    // Reten and Ret groups repeat the sum under their own field names.
    m.gIBSCBSMono.gMonoPadrao.qBCMono = 100;
    m.gIBSCBSMono.gMonoPadrao.adRemIBS = 0.1;
    m.gIBSCBSMono.gMonoPadrao.adRemCBS = 0.2;
    m.gIBSCBSMono.gMonoPadrao.vIBSMono = 10;
    m.gIBSCBSMono.gMonoPadrao.vCBSMono = 20;
    m.gIBSCBSMono.gMonoReten.qBCMonoReten = 100;
    m.gIBSCBSMono.gMonoReten.adRemIBSReten = 0.1;
    m.gIBSCBSMono.gMonoReten.vIBSMonoReten = 10;
    m.gIBSCBSMono.gMonoReten.adRemCBSReten = 0.2;
    m.gIBSCBSMono.gMonoReten.vCBSMonoReten = 20;
    m.gIBSCBSMono.gMonoRet.qBCMonoRet = 100;
    m.gIBSCBSMono.gMonoRet.adRemIBSRet = 0.1;
    m.gIBSCBSMono.gMonoRet.vIBSMonoRet = 10;
    m.gIBSCBSMono.gMonoRet.adRemCBSRet = 0.2;
    m.gIBSCBSMono.gMonoRet.vCBSMonoRet = 20;
    m.gIBSCBSMono.gMonoDif.pDifIBS = 10;
    m.gIBSCBSMono.gMonoDif.vIBSMonoDif = 1;
    m.gIBSCBSMono.gMonoDif.pDifCBS = 10;
    m.gIBSCBSMono.gMonoDif.vCBSMonoDif = 2;
    m.gIBSCBSMono.vTotIBSMonoItem = 20;
    m.gIBSCBSMono.vTotCBSMonoItem = 40;
    // This date and the one in gAjusteCompet fall on the first of a month because they stand for
    // an assessment period, not a particular day.
    m.gCredPresIBSZFM.competApur = dataHora(2025, 3, 1);
    m.gCredPresIBSZFM.tpCredPresIBSZFM = tcpBensCapital;
    m.gCredPresIBSZFM.vCredPresIBSZFM = 0.5;

    TDetCollectionItem &transf = novoItem(nfe, QStringLiteral("IBS800"));
    transf.Imposto.IBSCBS.CST = cst800;
    transf.Imposto.IBSCBS.cClassTrib = QStringLiteral("800001");
    transf.Imposto.IBSCBS.gTransfCred.vIBS = 1;
    transf.Imposto.IBSCBS.gTransfCred.vCBS = 2;

    TDetCollectionItem &ajuste = novoItem(nfe, QStringLiteral("IBS811"));
    ajuste.Imposto.IBSCBS.CST = cst811;
    ajuste.Imposto.IBSCBS.cClassTrib = QStringLiteral("811001");
    ajuste.Imposto.IBSCBS.gAjusteCompet.competApur = dataHora(2025, 2, 1);
    ajuste.Imposto.IBSCBS.gAjusteCompet.vIBS = 1;
    ajuste.Imposto.IBSCBS.gAjusteCompet.vCBS = 2;

    // Has a CST and a classification but no amounts, so it shows what is written when none of the
    // value groups is filled.
    TDetCollectionItem &isento = novoItem(nfe, QStringLiteral("IBS410"));
    isento.Imposto.IBSCBS.CST = cst410;
    isento.Imposto.IBSCBS.cClassTrib = QStringLiteral("410001");

    TIBSCBSTot &tot = nfe.Total.IBSCBSTot;
    tot.vBCIBSCBS = 3;
    tot.gIBS.gIBSUFTot.vDif = 0.01;
    tot.gIBS.gIBSUFTot.vIBSUF = 0.12;
    tot.gIBS.gIBSMunTot.vIBSMun = 0.15;
    tot.gIBS.vIBS = 0.27;
    tot.gIBS.vCredPres = 0.03;
    tot.gCBS.vCBS = 2.7;
    tot.gCBS.vCredPresCondSus = 0.03;
    tot.gMono.vIBSMono = 10;
    tot.gMono.vCBSMono = 20;
    tot.gEstornoCred.vIBSEstCred = 0.01;
    tot.gEstornoCred.vCBSEstCred = 0.02;
    nfe.Total.ISTot.vIS = 0.3;
    nfe.Total.vNFTot = 3.33;
}

// Turns the single item from documentoBase into a sale to a municipality with a 10% reducer. The
// tax before the reducer goes into gTribCompraGov and the reduced tax into the ordinary groups:
// IBS 0.30 x 0.9 = 0.27 and CBS 2.70 x 0.9 = 2.43. Changing pRedutor means recomputing both.
void compraGovernamental(TNFe &nfe) {
    nfe.Ide.gCompraGov.tpEnteGov = tegMunicipios;
    nfe.Ide.gCompraGov.pRedutor = 10;
    nfe.Ide.gCompraGov.tpOperGov = togFornecimento;
    TIBSCBS &t = nfe.Det[0].Imposto.IBSCBS;
    t.CST = cst010;
    t.cClassTrib = QStringLiteral("010001");
    t.gIBSCBS.vBC = 3;
    t.gIBSCBS.gIBSUF.pIBSUF = 0.1;
    t.gIBSCBS.gIBSUF.vIBSUF = 0.27;
    t.gIBSCBS.gCBS.pCBS = 0.9;
    t.gIBSCBS.gCBS.vCBS = 2.43;
    t.gIBSCBS.gTribCompraGov.pAliqIBSUF = 0.1;
    t.gIBSCBS.gTribCompraGov.vTribIBSUF = 0.3;
    t.gIBSCBS.gTribCompraGov.pAliqCBS = 0.9;
    t.gIBSCBS.gTribCompraGov.vTribCBS = 2.7;
    nfe.Total.IBSCBSTot.vBCIBSCBS = 3;
}

void notaDebito(TNFe &nfe) {
    nfe.Ide.finNFe = fnDebito;
    nfe.Ide.tpNFDebito = tndPerdaEstoque;
    // The 44 digits of the key are split by hyphens into eleven groups of four. partesReferencias
    // gives the same key without them, so the tests see both spellings.
    nfe.Ide.NFref.New().refNFe =
        QStringLiteral("3525-0311-2223-3300-0181-5500-1000-0010-0111-2345-6780");
    TIBSCBS &t = nfe.Det[0].Imposto.IBSCBS;
    t.CST = cst000;
    t.cClassTrib = QStringLiteral("000001");
    t.gIBSCBS.vBC = 3;
    nfe.Total.IBSCBSTot.vBCIBSCBS = 3;
}

// Covers the optional header and party groups. Contingency emission needs its start time and
// reason together, and the start at 9:00 comes before the 10:30 emission. The intermediary
// indicator here goes with infIntermed at the end.
void partesReferencias(TNFe &nfe) {
    TIde &ide = nfe.Ide;
    ide.tpEmis = teSVCAN;
    ide.dhCont = dataHora(2025, 3, 10, 9, 0, 0);
    ide.xJust = QStringLiteral("Falha de comunicação com a SEFAZ autorizadora");
    ide.indIntermed = iiOperacaoComIntermediador;
    ide.indPres = pcInternet;
    // Each New() makes a separate entry holding one kind of reference: electronic invoice, the
    // variant in refNFeSig, paper invoice, producer's invoice, transport document and fiscal
    // coupon. Filling two kinds in one entry would test something the layout treats as a choice.
    ide.NFref.New().refNFe = QStringLiteral("35250311222333000181550010000010011123456780");
    ide.NFref.New().refNFeSig = QStringLiteral("35250311222333000181550010000010021123456780");
    TRefNF &nf = ide.NFref.New().RefNF;
    nf.cUF = 35;
    nf.AAMM = QStringLiteral("2401");
    nf.CNPJ = QStringLiteral("11222333000181");
    nf.modelo = 1;
    nf.serie = 2;
    nf.nNF = 345;
    TRefNFP &nfp = ide.NFref.New().RefNFP;
    nfp.cUF = 35;
    nfp.AAMM = QStringLiteral("2402");
    nfp.CNPJCPF = QStringLiteral("12345678909");
    nfp.IE = QStringLiteral("ISENTO");
    nfp.modelo = QStringLiteral("04");
    nfp.serie = 0;
    nfp.nNF = 77;
    ide.NFref.New().refCTe = QStringLiteral("35250311222333000181570010000010011123456780");
    TRefECF &ecf = ide.NFref.New().RefECF;
    ecf.modelo = ECFModRef2D;
    ecf.nECF = QStringLiteral("1");
    ecf.nCOO = QStringLiteral("123");

    // A punctuated CPF replaces the CNPJ of documentoBase. The recipient is now a person who is
    // not an ICMS taxpayer, so the state registration from the base has to be cleared as well.
    nfe.Dest.CNPJCPF = QStringLiteral("123.456.789-09");
    nfe.Dest.indIEDest = inNaoContribuinte;
    nfe.Dest.IE.clear();
    nfe.Dest.ISUF = QStringLiteral("123456789");
    nfe.Dest.IM = QStringLiteral("12345");
    nfe.Dest.EnderDest.xCpl = QStringLiteral("APTO 12");
    nfe.Dest.EnderDest.fone = QStringLiteral("19 99999-0000");

    // The list holds pointers so that the loop changes the pickup and delivery places in the model
    // itself; a list of TLocal values would fill copies.
    for (TLocal *l : {&nfe.Retirada, &nfe.Entrega}) {
        l->CNPJCPF = QStringLiteral("98765432000198");
        l->xNome = QStringLiteral("DEPOSITO CENTRAL");
        l->xLgr = QStringLiteral("RUA DO ARMAZEM");
        l->nro = QStringLiteral("10");
        l->xCpl = QStringLiteral("GALPAO 2");
        l->xBairro = QStringLiteral("DISTRITO INDUSTRIAL");
        l->cMun = 3509502;
        l->xMun = QStringLiteral("CAMPINAS");
        l->UF = QStringLiteral("SP");
        l->CEP = 13050000;
        l->cPais = 1058;
        l->xPais = QStringLiteral("BRASIL");
        l->fone = QStringLiteral("1933334444");
        l->email = QStringLiteral("deposito@cliente.com.br");
        l->IE = QStringLiteral("244123456119");
    }
    // One CNPJ and one CPF, as the two are written under different tags.
    nfe.autXML.New().CNPJCPF = QStringLiteral("98765432000198");
    nfe.autXML.New().CNPJCPF = QStringLiteral("12345678909");
    nfe.infIntermed.CNPJ = QStringLiteral("12345678000195");
    nfe.infIntermed.idCadIntTran = QStringLiteral("LOJA-DEMO");
}

void transporteCobrancaPagamento(TNFe &nfe) {
    TTransp &t = nfe.Transp;
    t.modFrete = mfContaTerceiros;
    t.Transporta.CNPJCPF = QStringLiteral("98765432000198");
    t.Transporta.xNome = QStringLiteral("TRANSPORTADORA RAPIDA LTDA");
    t.Transporta.IE = QStringLiteral("ISENTO");
    t.Transporta.xEnder = QStringLiteral("RODOVIA ANHANGUERA KM 10");
    t.Transporta.xMun = QStringLiteral("JUNDIAI");
    t.Transporta.UF = QStringLiteral("SP");
    // 12% of the 100.00 freight service is the 12.00 withheld.
    t.retTransp.vServ = 100;
    t.retTransp.vBCRet = 100;
    t.retTransp.pICMSRet = 12;
    t.retTransp.vICMSRet = 12;
    t.retTransp.CFOP = QStringLiteral("5352");
    t.retTransp.cMunFG = 3525904;
    t.veicTransp.placa = QStringLiteral("ABC1D23");
    t.veicTransp.UF = QStringLiteral("SP");
    t.veicTransp.RNTC = QStringLiteral("12345678");
    TveicTransp &reb = t.Reboque.New();
    reb.placa = QStringLiteral("XYZ9876");
    reb.UF = QStringLiteral("SP");
    TVolCollectionItem &vol = t.Vol.New();
    vol.qVol = 2;
    vol.esp = QStringLiteral("CAIXA");
    vol.marca = QStringLiteral("DEMO");
    vol.nVol = QStringLiteral("1-2");
    vol.pesoL = 10.5;
    vol.pesoB = 11.25;
    vol.Lacres.New().nLacre = QStringLiteral("LACRE01");
    vol.Lacres.New().nLacre = QStringLiteral("LACRE02");

    // Two instalments of 1.50 add up to the net 3.00 of the bill.
    TCobr &c = nfe.Cobr;
    c.Fat.nFat = QStringLiteral("1001");
    c.Fat.vOrig = 3;
    c.Fat.vDesc = 0;
    c.Fat.vLiq = 3;
    TDupCollectionItem &d1 = c.Dup.New();
    d1.nDup = QStringLiteral("001");
    d1.dVenc = dataHora(2025, 4, 10);
    d1.vDup = 1.5;
    TDupCollectionItem &d2 = c.Dup.New();
    d2.nDup = QStringLiteral("002");
    d2.dVenc = dataHora(2025, 5, 10);
    d2.vDup = 1.5;

    // Removes the cash payment from documentoBase; left in, it would add another 3.00. The three
    // payments below come to 1.50 + 2.00 + 0.50 = 4.00, and less the change of 1.00 they match the
    // invoice total of 3.00.
    nfe.pag.Clear();
    TpagCollectionItem &boleto = nfe.pag.New();
    boleto.indPag = ipPrazo;
    boleto.tPag = fpBoletoBancario;
    boleto.vPag = 1.5;
    boleto.dPag = dataHora(2025, 4, 10);
    boleto.CNPJPag = QStringLiteral("11222333000181");
    boleto.UFPag = QStringLiteral("SP");
    TpagCollectionItem &cartao = nfe.pag.New();
    cartao.indPag = ipVista;
    cartao.tPag = fpCartaoCredito;
    cartao.vPag = 2;
    cartao.tpIntegra = tiPagNaoIntegrado;
    cartao.CNPJ = QStringLiteral("12345678000195");
    cartao.tBand = bcMasterCard;
    cartao.cAut = QStringLiteral("AUT123");
    cartao.CNPJReceb = QStringLiteral("11222333000181");
    cartao.idTermPag = QStringLiteral("TERM01");
    TpagCollectionItem &outro = nfe.pag.New();
    // The code for "other" says nothing about the means of payment, so it comes with a
    // description.
    outro.tPag = fpOutro;
    outro.xPag = QStringLiteral("Permuta");
    outro.vPag = 0.5;
    nfe.pag.vTroco = 1;
}

void informacoesAdicionais(TNFe &nfe) {
    TInfAdic &a = nfe.InfAdic;
    a.infAdFisco = QStringLiteral("Documento emitido por ME ou EPP optante pelo Simples Nacional");
    // The line break and the accents are deliberate: they show how free text with control
    // characters is written into a single element.
    a.infCpl = QStringLiteral("Pedido 77\r\nEntregar no período da manhã");
    TobsContCollectionItem &oc = a.obsCont.New();
    oc.xCampo = QStringLiteral("Vendedor");
    oc.xTexto = QStringLiteral("João da Silva");
    TobsContCollectionItem &of = a.obsFisco.New();
    of.xCampo = QStringLiteral("Protocolo");
    of.xTexto = QStringLiteral("ICMS 41/2008");
    TprocRefCollectionItem &p = a.procRef.New();
    p.nProc = QStringLiteral("PROC-2025-1");
    p.indProc = iprJusticaFederal;
    p.tpAto = tacTermoAcordo;
    nfe.compra.xNEmp = QStringLiteral("EMP-1");
    nfe.compra.xPed = QStringLiteral("PED-1");
    nfe.compra.xCont = QStringLiteral("CONT-1");
    // The cane figures add up: the month's only delivery of 10.5 plus the earlier 100 gives 110.5,
    // and the value of 100 less the deduction of 1 leaves 99.
    TCana &c = nfe.cana;
    c.safra = QStringLiteral("2024/2025");
    c.ref = QStringLiteral("03/2025");
    TforDiaCollectionItem &d = c.fordia.New();
    d.dia = 1;
    d.qtde = 10.5;
    c.qTotMes = 10.5;
    c.qTotAnt = 100;
    c.qTotGer = 110.5;
    TdeducCollectionItem &ded = c.deduc.New();
    ded.xDed = QStringLiteral("TAXA");
    ded.vDed = 1;
    c.vFor = 100;
    c.vTotDed = 1;
    c.vLiqFor = 99;
    // The technical contact is completed by the CSRT settings in this builder's row of casos.
    nfe.infRespTec.CNPJ = QStringLiteral("12345678000195");
    nfe.infRespTec.xContato = QStringLiteral("Suporte Trevix");
    nfe.infRespTec.email = QStringLiteral("suporte@trevix.com.br");
    nfe.infRespTec.fone = QStringLiteral("1140041234");
    nfe.infSolicNFF.xSolic = QStringLiteral("Solicitação de emissão pelo fisco");
}

// Kept apart from agropecuarioGuia because the layout accepts either pesticide prescriptions or a
// transit guide in this group, not both in one document.
void agropecuarioDefensivo(TNFe &nfe) {
    TdefensivoCollectionItem &d = nfe.agropecuario.defensivo.New();
    d.nReceituario = QStringLiteral("REC-1");
    d.CPFRespTec = QStringLiteral("12345678909");
}

void agropecuarioGuia(TNFe &nfe) {
    TguiaTransito &g = nfe.agropecuario.guiaTransito;
    g.tpGuia = tgGTA;
    g.UFGuia = QStringLiteral("SP");
    g.serieGuia = QStringLiteral("A");
    g.nGuia = QStringLiteral("12345");
}

// An invoice issued by the tax authority: the issuing process in the header changes along with the
// group that names the office and the agent.
void avulsa(TNFe &nfe) {
    nfe.Ide.procEmi = peAvulsaFisco;
    TAvulsa &a = nfe.Avulsa;
    a.CNPJ = QStringLiteral("98765432000198");
    a.xOrgao = QStringLiteral("POSTO FISCAL");
    a.matr = QStringLiteral("12345");
    a.xAgente = QStringLiteral("AGENTE FISCAL");
    a.fone = QStringLiteral("1133334444");
    a.UF = QStringLiteral("SP");
    a.nDAR = QStringLiteral("DAR-1");
    a.dEmi = dataHora(2025, 3, 9);
    a.vDAR = 10;
    a.repEmi = QStringLiteral("REPARTICAO 1");
    a.dPag = dataHora(2025, 3, 9);
}

// Makes the recipient foreign: the tax number gives way to idEstrangeiro, and the CEP and state
// registration are emptied. cMun, xMun and UF keep the values from documentoBase, so the output
// shows what becomes of a domestic municipality under a foreign country.
void destinatarioExterior(TNFe &nfe) {
    nfe.Ide.idDest = doExterior;
    nfe.Ide.natOp = QStringLiteral("EXPORTACAO");
    TDest &d = nfe.Dest;
    d.CNPJCPF.clear();
    d.idEstrangeiro = QStringLiteral("AR20123456789");
    d.xNome = QStringLiteral("IMPORTADOR SA");
    d.EnderDest.cPais = 1063;
    d.EnderDest.xPais = QStringLiteral("ARGENTINA");
    d.EnderDest.CEP = 0;
    d.indIEDest = inNaoContribuinte;
    d.IE.clear();
    nfe.Det[0].Prod.CFOP = QStringLiteral("7102");
    nfe.exporta.UFSaidaPais = QStringLiteral("SP");
    nfe.exporta.xLocExporta = QStringLiteral("PORTO DE SANTOS");
    nfe.exporta.xLocDespacho = QStringLiteral("SANTOS");
}

// Changes nothing but the environment, so any other difference from the basico output is the
// writer's own doing.
void homologacao(TNFe &nfe) {
    nfe.Ide.tpAmb = taHomologacao;
}

// Adds the authority's answer: status 100, authorised, received 65 seconds after the emission
// time. Its row in casos is the one that sets the third field to true.
void protocolo(TNFe &nfe) {
    TProcNFe &p = nfe.procNFe;
    p.tpAmb = taProducao;
    p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    p.chNFe = QStringLiteral("35250311222333000181550010000010011123456708");
    p.dhRecbto = dataHora(2025, 3, 10, 10, 31, 5);
    p.nProt = QStringLiteral("135250000012345");
    p.digVal = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
}
} // namespace

// The list of variations for the tests to run through. The fields of a row go by position, and
// those left out keep their defaults. The builders above are private to this source, so a new one
// has no effect until it gets a row here.
QList<Caso> casos() {
    return {
        {QStringLiteral("basico"), [](TNFe &) {}},
        {QStringLiteral("icms_regime_normal"), icmsRegimeNormal},
        {QStringLiteral("icms_simples_nacional"), icmsSimples},
        // The ERP's one ten-thousandth in vICMSSubstituto is reported: it is written 0.00.
        {QStringLiteral("icms60_forcado"), icms60Forcado, false, 1,
         [](TNFeXmlWriter &w) {
             // One tag is forced in every environment and the other in production only; both apply
             // because documentoBase sets production.
             w.Opcoes().ForcarGerarTagRejeicao938 = fgtSempre;
             w.Opcoes().ForcarGerarTagRejeicao906 = fgtSomenteProducao;
         }},
        {QStringLiteral("ipi_pis_cofins_ii_difal"), tributosFederais},
        {QStringLiteral("produtos_especificos"), produtosEspecificos},
        {QStringLiteral("servico_issqn"), servico},
        {QStringLiteral("reforma_tributaria"), reformaTributaria},
        {QStringLiteral("compra_governamental"), compraGovernamental},
        {QStringLiteral("nota_debito"), notaDebito},
        {QStringLiteral("partes_referencias_contingencia"), partesReferencias},
        {QStringLiteral("transporte_cobranca_pagamento"), transporteCobrancaPagamento},
        {QStringLiteral("informacoes_adicionais"), informacoesAdicionais, false, 0,
         [](TNFeXmlWriter &w) {
             // The CSRT hash of the NF-e layout also covers the access key, so it stays constant
             // only while the document keeps its fixed code, number and date.
             w.IdCSRT = 1;
             w.CSRT = QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO");
         }},
        {QStringLiteral("agropecuario_defensivo"), agropecuarioDefensivo},
        {QStringLiteral("agropecuario_guia"), agropecuarioGuia},
        {QStringLiteral("avulsa"), avulsa},
        {QStringLiteral("destinatario_exterior"), destinatarioExterior},
        {QStringLiteral("homologacao"), homologacao},
        {QStringLiteral("nfeProc"), protocolo, true},
    };
}
} // namespace NFeFixtures
