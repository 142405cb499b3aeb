/*
 * Reads an NF-e text into the model by handing the groups of the document to the Ler_ methods.
 * LerXml checks its input, has the text parsed into m_document, reads the protocol if the root is
 * a processed document, and then goes through infNFe, the supplement and the signature. m_versao
 * is shared state: it is set from the versao attribute before Ler_InfNFe runs, since Ler_Ide and
 * Ler_Pag choose the layout by it. The methods write straight into the records of m_nfe.
 */
#include "TNFeXmlReader.h"

#include "FxDFeException.h"
#include "NFeLeitura_p.h"

using namespace NFeLeitura;

TNFeXmlReader::TNFeXmlReader(TNFe *nfe) : m_nfe(nfe) {}

// Returns true on every path that doesn't raise, even when there was nothing to read, so the
// result doesn't tell whether a document was found.
bool TNFeXmlReader::LerXml() {
    if (!m_nfe)
        throw EFxNFeException(
            QStringLiteral("Destino não informado, informe a classe [TNFe] de destino."));
    if (Arquivo.trimmed().isEmpty())
        throw EFxNFeException(QStringLiteral("Arquivo xml da Nfe não carregado."));
    CarregarDocumento();

    TFxXmlNode root = m_document.Root();
    TFxXmlNode documento = root;
    // Any other root is taken as the NFe itself without a look at its name; a wrong document is
    // caught by the test for infNFe.
    if (!root.isNull() &&
        (root.Name() == QLatin1String("nfeProc") || root.Name() == QLatin1String("procNFe"))) {
        // Has to come before the end of this method, where nProt decides whether the NFe text is
        // kept.
        Ler_Protocolo(root.ChildAnyNs(QStringLiteral("protNFe")));
        documento = root.ChildAnyNs(QStringLiteral("NFe"));
    }
    // An empty tree, or a processed document without an NFe, ends here quietly; in the second case
    // the protocol has been read.
    if (documento.isNull())
        return true;

    const TFxXmlNode infNFe = documento.Child(QStringLiteral("infNFe"));
    if (infNFe.isNull())
        throw EFxNFeException(QStringLiteral("Arquivo xml incorreto."));
    if (!infNFe.HasAttribute(QStringLiteral("Id")))
        throw EFxNFeException(QStringLiteral("Não encontrei o atributo: Id"));
    m_nfe->infNFe.ID = infNFe.Attribute(QStringLiteral("Id"));
    if (!infNFe.HasAttribute(QStringLiteral("versao")))
        throw EFxNFeException(QStringLiteral("Não encontrei o atributo: versao"));
    // 4.00 gives 4.0. A value that reads as 0 falls under 3.0, so Ler_Ide and Ler_Pag then take
    // the oldest layout.
    m_nfe->infNFe.Versao =
        XmlConteudo::ConverterDecimal(infNFe.Attribute(QStringLiteral("versao")));
    m_versao = m_nfe->infNFe.Versao;

    Ler_InfNFe(infNFe);

    const TFxXmlNode supl = documento.Child(QStringLiteral("infNFeSupl"));
    if (!supl.isNull()) {
        m_nfe->infNFeSupl.qrCode = texto(supl, "qrCode");
        m_nfe->infNFeSupl.urlChave = texto(supl, "urlChave");
    }
    // infPAA: the schema set in use defines no such group, so there is nothing to read into it.
    Ler_Signature(documento.ChildAnyNs(QStringLiteral("Signature")));
    // Only a document with a protocol number keeps its own XML text in the model. documento is the
    // NFe element, so the text holds neither the wrapper nor the protocol.
    if (!m_nfe->procNFe.nProt.isEmpty())
        m_nfe->procNFe.XML_NFe = QString::fromUtf8(documento.OuterXml());
    return true;
}

void TNFeXmlReader::Ler_Protocolo(const TFxXmlNode &protNFe) {
    if (protNFe.isNull())
        return;
    TProcNFe &p = m_nfe->procNFe;
    p.Versao = protNFe.Attribute(QStringLiteral("versao"));
    const TFxXmlNode inf = protNFe.ChildAnyNs(QStringLiteral("infProt"));
    // Finds the tag in whatever namespace it stands and gives an empty text if it isn't there. inf
    // itself isn't tested, so this relies on ChildAnyNs accepting a null parent.
    const auto campo = [&inf](const char *tag) {
        const TFxXmlNode n = inf.ChildAnyNs(QLatin1String(tag));
        return n.isNull() ? QString() : XmlTextFilter::trim(n.Content());
    };
    p.tpAmb = StrToEnum<TFxTipoAmbiente>(campo("tpAmb"));
    p.verAplic = campo("verAplic");
    p.chNFe = campo("chNFe");
    p.dhRecbto = XmlConteudo::ConverterDataHora(campo("dhRecbto"));
    p.nProt = campo("nProt");
    p.digVal = campo("digVal");
    p.cStat = int(XmlConteudo::ConverterInteiro(campo("cStat")));
    p.xMotivo = campo("xMotivo");
    p.cMsg = int(XmlConteudo::ConverterInteiro(campo("cMsg")));
    p.xMsg = campo("xMsg");
    p.XML_prot = QString::fromUtf8(protNFe.OuterXml());
}

// Each single group is looked up into n and tested in the same expression. One that is absent
// leaves its record in the model as it was. The repeated groups autXML and det add to their lists
// in the order Children gives them.
void TNFeXmlReader::Ler_InfNFe(const TFxXmlNode &inf) {
    TFxXmlNode n;
    if (!(n = inf.Child(QStringLiteral("ide"))).isNull())
        Ler_Ide(n);
    if (!(n = inf.Child(QStringLiteral("emit"))).isNull())
        Ler_Emit(n);
    if (!(n = inf.Child(QStringLiteral("avulsa"))).isNull())
        Ler_Avulsa(n);
    if (!(n = inf.Child(QStringLiteral("dest"))).isNull())
        Ler_Dest(n);
    if (!(n = inf.Child(QStringLiteral("retirada"))).isNull())
        Ler_Local(n, m_nfe->Retirada);
    if (!(n = inf.Child(QStringLiteral("entrega"))).isNull())
        Ler_Local(n, m_nfe->Entrega);
    for (const TFxXmlNode &aut : inf.Children(QStringLiteral("autXML")))
        m_nfe->autXML.New().CNPJCPF = cnpjcpf(aut);
    for (const TFxXmlNode &det : inf.Children(QStringLiteral("det")))
        Ler_Det(det);
    if (!(n = inf.Child(QStringLiteral("total"))).isNull())
        Ler_Total(n);
    if (!(n = inf.Child(QStringLiteral("transp"))).isNull())
        Ler_Transp(n);
    if (!(n = inf.ChildAnyNs(QStringLiteral("cobr"))).isNull())
        Ler_Cobr(n);
    // Gets infNFe and not a pag node, because before 4.0 pag is repeated and each one is a
    // payment.
    Ler_Pag(inf);
    if (!(n = inf.Child(QStringLiteral("infAdic"))).isNull())
        Ler_InfAdic(n);
    Ler_Finais(inf);
}

void TNFeXmlReader::Ler_Ide(const TFxXmlNode &no) {
    TIde &ide = m_nfe->Ide;
    ide.cUF = inteiro(no, "cUF");
    ide.cNF = inteiro(no, "cNF");
    // A code of zero is kept as zero by the next generation instead of being drawn anew.
    if (ide.cNF == 0)
        ide.cNF = -2;
    ide.natOp = texto(no, "natOp");
    ide.indPag = codigo<TpcnIndicadorPagamento>(no, "indPag");
    ide.modelo = inteiro(no, "mod");
    ide.serie = inteiro(no, "serie");
    ide.nNF = inteiro(no, "nNF");
    // Below 3.0 the date and the exit time come in separate elements, and the time goes to
    // hSaiEnt. From 3.0 on, dEmi and dSaiEnt are filled from dhEmi and dhSaiEnt instead, and
    // hSaiEnt is not touched.
    if (m_versao < 3.0) {
        ide.dEmi = data(no, "dEmi");
        ide.dSaiEnt = data(no, "dSaiEnt");
        ide.hSaiEnt = XmlConteudo::ConverterHora(texto(no, "hSaiEnt"));
    } else {
        ide.dEmi = data(no, "dhEmi");
        ide.dSaiEnt = data(no, "dhSaiEnt");
        ide.idDest = codigo<TpcnDestinoOperacao>(no, "idDest");
    }
    ide.dPrevEntrega = data(no, "dPrevEntrega");
    ide.tpNF = codigo<TTipoNFe>(no, "tpNF");
    ide.cMunFG = inteiro(no, "cMunFG");
    ide.cMunFGIBS = inteiro(no, "cMunFGIBS");
    ide.tpImp = codigo<TFxTipoImpressao>(no, "tpImp");
    ide.tpEmis = codigo<TFxTipoEmissao>(no, "tpEmis");
    ide.cDV = inteiro(no, "cDV");
    ide.tpAmb = codigo<TFxTipoAmbiente>(no, "tpAmb");
    ide.finNFe = codigo<TpcnFinalidadeNFe>(no, "finNFe");
    ide.tpNFDebito = codigo<TtpNFDebito>(no, "tpNFDebito");
    ide.tpNFCredito = codigo<TtpNFCredito>(no, "tpNFCredito");
    ide.indFinal = codigo<TpcnConsumidorFinal>(no, "indFinal");
    ide.indPres = codigo<TpcnPresencaComprador>(no, "indPres");
    ide.indIntermed = codigo<TindIntermed>(no, "indIntermed");
    ide.procEmi = codigo<TFxProcessoEmissao>(no, "procEmi");
    ide.verProc = texto(no, "verProc");
    ide.dhCont = data(no, "dhCont");
    ide.xJust = texto(no, "xJust");

    // Each NFref gives one list item. The three groups below are tested independently, and those
    // that are absent keep their initial values.
    for (const TFxXmlNode &r : no.Children(QStringLiteral("NFref"))) {
        TNFrefCollectionItem &ref = ide.NFref.New();
        ref.refNFe = texto(r, "refNFe");
        ref.refNFeSig = texto(r, "refNFeSig");
        ref.refCTe = texto(r, "refCTe");
        const TFxXmlNode nf = r.Child(QStringLiteral("refNF"));
        if (!nf.isNull()) {
            ref.RefNF.cUF = inteiro(nf, "cUF");
            // AAMM stays text, so 0705 keeps its leading zero, while mod and serie become numbers:
            // 01 is stored as 1.
            ref.RefNF.AAMM = texto(nf, "AAMM");
            ref.RefNF.CNPJ = texto(nf, "CNPJ");
            ref.RefNF.modelo = inteiro(nf, "mod");
            ref.RefNF.serie = inteiro(nf, "serie");
            ref.RefNF.nNF = inteiro(nf, "nNF");
        }
        const TFxXmlNode nfp = r.Child(QStringLiteral("refNFP"));
        if (!nfp.isNull()) {
            ref.RefNFP.cUF = inteiro(nfp, "cUF");
            ref.RefNFP.AAMM = texto(nfp, "AAMM");
            ref.RefNFP.CNPJCPF = cnpjcpf(nfp);
            ref.RefNFP.IE = texto(nfp, "IE");
            // Text here, unlike in refNF, so 04 stays 04.
            ref.RefNFP.modelo = texto(nfp, "mod");
            ref.RefNFP.serie = inteiro(nfp, "serie");
            ref.RefNFP.nNF = inteiro(nfp, "nNF");
        }
        const TFxXmlNode ecf = r.Child(QStringLiteral("refECF"));
        if (!ecf.isNull()) {
            ref.RefECF.modelo = codigo<TpcnECFModRef>(ecf, "mod");
            ref.RefECF.nECF = texto(ecf, "nECF");
            ref.RefECF.nCOO = texto(ecf, "nCOO");
        }
    }
    const TFxXmlNode gov = no.Child(QStringLiteral("gCompraGov"));
    if (!gov.isNull()) {
        ide.gCompraGov.tpEnteGov = codigo<TtpEnteGov>(gov, "tpEnteGov");
        ide.gCompraGov.pRedutor = decimal(gov, "pRedutor");
        ide.gCompraGov.tpOperGov = codigo<TtpOperGov>(gov, "tpOperGov");
    }
    // There is no null test: the loop relies on Children giving nothing for an absent group. Each
    // refNFe is itself the value, so its content is read directly and not through a child lookup.
    const TFxXmlNode antecipado = no.Child(QStringLiteral("gPagAntecipado"));
    for (const TFxXmlNode &ref : antecipado.Children(QStringLiteral("refNFe")))
        ide.gPagAntecipado.New().refNFe = XmlTextFilter::trim(ref.Content());
}

// Shared by Ler_Emit and Ler_Dest, each passing the address record in its own part of the model.
// CEP becomes a number, so 01000000 is kept as 1000000 and code that writes it has to put the
// leading zero back.
void TNFeXmlReader::Ler_Endereco(const TFxXmlNode &no, TEndereco &e) {
    e.xLgr = texto(no, "xLgr");
    e.nro = texto(no, "nro");
    e.xCpl = texto(no, "xCpl");
    e.xBairro = texto(no, "xBairro");
    e.cMun = inteiro(no, "cMun");
    e.xMun = texto(no, "xMun");
    e.UF = texto(no, "UF");
    e.CEP = inteiro(no, "CEP");
    e.cPais = inteiro(no, "cPais");
    e.xPais = texto(no, "xPais");
    e.fone = texto(no, "fone");
}

void TNFeXmlReader::Ler_Emit(const TFxXmlNode &no) {
    TEmit &e = m_nfe->Emit;
    e.CNPJCPF = cnpjcpf(no);
    e.xNome = texto(no, "xNome");
    e.xFant = texto(no, "xFant");
    const TFxXmlNode ender = no.Child(QStringLiteral("enderEmit"));
    if (!ender.isNull())
        Ler_Endereco(ender, e.enderEmit);
    e.IE = texto(no, "IE");
    e.IEST = texto(no, "IEST");
    e.IM = texto(no, "IM");
    e.CNAE = texto(no, "CNAE");
    e.CRT = codigo<TpcnCRT>(no, "CRT");
}

void TNFeXmlReader::Ler_Avulsa(const TFxXmlNode &no) {
    TAvulsa &a = m_nfe->Avulsa;
    a.CNPJ = texto(no, "CNPJ");
    a.xOrgao = texto(no, "xOrgao");
    a.matr = texto(no, "matr");
    a.xAgente = texto(no, "xAgente");
    a.fone = texto(no, "fone");
    a.UF = texto(no, "UF");
    a.nDAR = texto(no, "nDAR");
    a.dEmi = data(no, "dEmi");
    a.vDAR = f4(no, "vDAR");
    a.repEmi = texto(no, "repEmi");
    a.dPag = data(no, "dPag");
}

void TNFeXmlReader::Ler_Dest(const TFxXmlNode &no) {
    TDest &d = m_nfe->Dest;
    d.CNPJCPF = cnpjcpf(no);
    d.idEstrangeiro = texto(no, "idEstrangeiro");
    d.xNome = texto(no, "xNome");
    const TFxXmlNode ender = no.Child(QStringLiteral("enderDest"));
    if (!ender.isNull())
        Ler_Endereco(ender, d.EnderDest);
    d.indIEDest = codigo<TindIEDest>(no, "indIEDest");
    d.IE = texto(no, "IE");
    d.ISUF = texto(no, "ISUF");
    d.IM = texto(no, "IM");
    d.email = texto(no, "email");
}

// Serves both retirada and entrega. The address fields stand directly in the group, with no
// element of their own around them, so Ler_Endereco isn't used.
void TNFeXmlReader::Ler_Local(const TFxXmlNode &no, TLocal &l) {
    l.CNPJCPF = cnpjcpf(no);
    l.xNome = texto(no, "xNome");
    l.xLgr = texto(no, "xLgr");
    l.nro = texto(no, "nro");
    l.xCpl = texto(no, "xCpl");
    l.xBairro = texto(no, "xBairro");
    l.cMun = inteiro(no, "cMun");
    l.xMun = texto(no, "xMun");
    l.UF = texto(no, "UF");
    l.CEP = inteiro(no, "CEP");
    l.cPais = inteiro(no, "cPais");
    l.xPais = texto(no, "xPais");
    l.fone = texto(no, "fone");
    l.email = texto(no, "email");
    l.IE = texto(no, "IE");
}

// The parts are stored as text, and XML keeps the whole element. If there is no Reference, URI and
// DigestValue keep what the model had, while the signature value, its Id and the certificate are
// reset to empty when absent.
void TNFeXmlReader::Ler_Signature(const TFxXmlNode &no) {
    if (no.isNull())
        return;
    TSignature &s = m_nfe->Signature;
    s.XML = QString::fromUtf8(no.OuterXml());
    s.IdSignature = no.Attribute(QStringLiteral("Id"));
    const TFxXmlNode signedInfo = no.ChildAnyNs(QStringLiteral("SignedInfo"));
    const TFxXmlNode reference = signedInfo.ChildAnyNs(QStringLiteral("Reference"));
    if (!reference.isNull()) {
        s.URI = reference.Attribute(QStringLiteral("URI"));
        const TFxXmlNode digest = reference.ChildAnyNs(QStringLiteral("DigestValue"));
        s.DigestValue = digest.isNull() ? QString() : XmlTextFilter::trim(digest.Content());
    }
    const TFxXmlNode value = no.ChildAnyNs(QStringLiteral("SignatureValue"));
    s.SignatureValue = value.isNull() ? QString() : XmlTextFilter::trim(value.Content());
    s.IdSignatureValue = value.isNull() ? QString() : value.Attribute(QStringLiteral("Id"));
    const TFxXmlNode cert = no.ChildAnyNs(QStringLiteral("KeyInfo"))
                                .ChildAnyNs(QStringLiteral("X509Data"))
                                .ChildAnyNs(QStringLiteral("X509Certificate"));
    s.X509Certificate = cert.isNull() ? QString() : XmlTextFilter::trim(cert.Content());
}
