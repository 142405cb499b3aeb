/*
 * Builds the NF-e element tree from a bound TNFe: envelope, identification, referenced documents,
 * issuer, recipient, and pick-up and delivery places. GerarXml drives the run: it clears the state
 * of the previous one, picks the decimal places, computes the access key and then appends the
 * groups in layout order. The Gerar_ methods here each return one element, and the caller attaches
 * it. GerarChave has to come before them, because the Id attribute, cNF and cDV are read from what
 * it leaves in m_chave and the model. Addresses pass through AjustarEndereco as local copies, so
 * the XML may carry a municipality or UF that the model does not.
 */
#include "TNFeXmlWriter.h"

#include "ChaveAcesso.h"
#include "DataHoraFuso.h"
#include "FxValidador.h"
#include "MunicipiosIBGE.h"

#include <QCoreApplication>

namespace {
// Used for both the nfeProc envelope and the NFe element, which must share one namespace.
const QString kNFeNamespace = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
// Fixed recipient name for the test environment; Gerar_Dest puts it in place of the real one.
const QString kHomologacao =
    QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
// Shared message of the content checks made beside AddNode: codes and siglas that have a plausible
// size but are not valid values.
const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");

// Strips the punctuation users type into keys, phones and registrations, so that sizes are checked
// on the digits alone.
QString digits(const QString &s) {
    return FxValidador::ApenasNumeros(s);
}
} // namespace

// The model is held by reference and must outlive the writer. The options object created here is
// the NF-e specific type, which both Opcoes overloads rely on.
TNFeXmlWriter::TNFeXmlWriter(TNFe &nfe)
    : TFxXmlWriter(std::make_unique<TNFeXmlWriterOptions>()), m_nfe(nfe) {}

// The cast holds because the constructor hands the base class a TNFeXmlWriterOptions; giving it
// another options type would make this undefined behaviour.
TNFeXmlWriterOptions &TNFeXmlWriter::Opcoes() {
    return static_cast<TNFeXmlWriterOptions &>(TFxXmlWriter::Opcoes());
}

const TNFeXmlWriterOptions &TNFeXmlWriter::Opcoes() const {
    return static_cast<const TNFeXmlWriterOptions &>(TFxXmlWriter::Opcoes());
}

// Reads the Id stored in the model, so it follows the current key only after GerarXml. With an
// empty Id the result is just "-nfe.xml".
QString TNFeXmlWriter::ObterNomeArquivo() const {
    return digits(m_nfe.infNFe.ID) + QStringLiteral("-nfe.xml");
}

// Any tpAmb other than taProducao counts as not being production, which also decides the
// homologation case in Forcado.
bool TNFeXmlWriter::Producao() const {
    return m_nfe.Ide.tpAmb == taProducao;
}

// Resolves a "force this tag" option against the environment of the document. For example,
// fgtSomenteHomologacao gives true when tpAmb is taHomologacao and false in production; an option
// outside the three tested gives false.
bool TNFeXmlWriter::Forcado(TForcarGeracaoTag opcao) const {
    return opcao == fgtSempre || (opcao == fgtSomenteProducao && Producao()) ||
           (opcao == fgtSomenteHomologacao && !Producao());
}

bool TNFeXmlWriter::CompraGovernamental() const {
    return m_nfe.Ide.gCompraGov.tpEnteGov != tegNenhum;
}

// Formats a moment with its UTC offset, taken from the issuer's UF and the time zone option. Date,
// "T", time and offset add up to 10 + 1 + 8 + 6 = 25 characters, the size the dh fields ask for.
QString TNFeXmlWriter::DataHora(TDateTime valor) const {
    // Zero means "not filled in". Without this test an unset field would be written as the epoch
    // date of TDateTime instead of being treated as empty.
    if (valor == 0)
        return {};
    return DataHoraFuso::Formatar(valor, m_nfe.Emit.enderEmit.UF, Opcoes().TimeZoneConf);
}

// Records the excess and nothing more. The callers here have already appended every entry by then,
// so a list that is too long is written whole and flagged.
void TNFeXmlWriter::AlertaMaximo(const QString &ID, const QString &TAG, const QString &descricao,
                                 int maximo) {
    wAlerta(ID, TAG, descricao,
            QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                QString::number(maximo));
}

// Works on the caller's variables in place. The address methods pass copies, which keeps these
// substitutions out of the model.
void TNFeXmlWriter::AjustarEndereco(int cPais, int &cMun, QString &xMun, QString &UF) {
    // Country 1058 is Brazil, and 0 is taken as Brazil too. Any other country gets the layout's
    // fixed foreign values, whatever municipality was given and whether or not
    // NormatizarMunicipios is on.
    if (cPais != 0 && cPais != 1058) {
        cMun = 9999999;
        xMun = QStringLiteral("EXTERIOR");
        UF = QStringLiteral("EX");
        return;
    }
    if (!Opcoes().NormatizarMunicipios)
        return;
    // Without a configured path, the municipality tables are looked for beside the executable.
    const QString folder = Opcoes().PathArquivoMunicipios.isEmpty()
                               ? QCoreApplication::applicationDirPath()
                               : Opcoes().PathArquivoMunicipios;
    const MunicipiosIBGE &lista = MunicipiosIBGE::Carregar(folder);
    // Fills in whichever half is missing: the code from name and UF, or the name from the code.
    // When both are present they are left as they are, even if they disagree, and UF is not
    // changed for domestic addresses.
    if (cMun == 0)
        cMun = lista.Codigo(xMun, UF);
    else if (xMun.trimmed().isEmpty())
        xMun = lista.Nome(cMun);
}

// Computes the 44-digit key and stores Id, cDV and cNF back in the model. Because the drawn code
// is stored, a second run over unchanged data gives the same key; changing the number, series,
// date or issuer gives a new key with the same code.
void TNFeXmlWriter::GerarChave() {
    TIde &ide = m_nfe.Ide;
    int codigo = ide.cNF;
    // Meaning of cNF on entry: 0 or -1 asks for a drawn code, -2 or less asks for a code that is
    // really zero, and a positive value is used as given. So 12345678 stays 12345678, while -2
    // goes into the key as 00000000.
    if (codigo == 0 || codigo == -1)
        codigo = ChaveAcesso::GerarCodigoNumerico(ide.nNF, 8, SorteioCodigo);
    else if (codigo <= -2)
        codigo = 0;
    // In a loose note issued by a tax office, the office's CNPJ goes into the key instead of the
    // issuer's. Gerar_InfNFe uses the same test to write the avulsa group, so the two must stay in
    // step.
    const QString emitente =
        m_nfe.Avulsa.CNPJ.trimmed().isEmpty() ? m_nfe.Emit.CNPJCPF : m_nfe.Avulsa.CNPJ;
    // The emission type goes in as the layout code given by EnumToStr, not as the position of the
    // value in the enum.
    m_chave = ChaveAcesso::Gerar(ide.cUF, ide.dEmi, emitente, ide.modelo, ide.serie, ide.nNF,
                                 EnumToStr(ide.tpEmis).toInt(), codigo);
    // Any Id already in the model is replaced. The "NFe" prefix belongs to the Id attribute and is
    // not part of m_chave.
    m_nfe.infNFe.ID = QStringLiteral("NFe") + m_chave;
    ide.cDV = m_chave.right(1).toInt();
    // A code part of zero stays marked as "keep zero": stored as 0 it would be redrawn by the next
    // generation and change the key of a document that may already be signed or authorised.
    const int parte = m_chave.mid(35, 8).toInt();
    ide.cNF = parte == 0 ? -2 : parte;
}

// Runs one complete generation and returns true whenever it reaches the end, so the caller must
// look at the alerts to learn whether the content was acceptable.
bool TNFeXmlWriter::GerarXml() {
    LimparAlertas();
    // State of a single run; left set, it would carry over into the next generation by the same
    // writer.
    m_gerouIBSCBS = false;
    // The model's version affects only the decimal places here, since the versao attributes are
    // fixed at "4.00". An unset version counts as 4.0. Version 3.10 gives 4 percentage and 10
    // unit-price decimals, 2.00 gives 2 and 10, and 1.10 gives 2 and 4.
    const double versao = m_nfe.infNFe.Versao > 0 ? m_nfe.infNFe.Versao : 4.0;
    m_decimaisPercentual = versao >= 3.10 ? 4 : 2;
    m_decimaisUnitario = versao >= 2.0 ? 10 : 4;

    // Must precede Gerar_InfNFe, which copies the Id into its attribute, and Gerar_Ide, which
    // takes cNF and cDV from the result.
    GerarChave();

    // A protocol number marks the document as processed. It is then wrapped in nfeProc, with NFe
    // and the protocol as siblings; otherwise NFe itself is the root.
    const bool processada = !m_nfe.procNFe.nProt.trimmed().isEmpty();
    TFxXmlNode nfe;
    TFxXmlNode root;
    if (processada) {
        root = m_document.CreateRoot(QStringLiteral("nfeProc"), kNFeNamespace);
        root.SetAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
        nfe = root.AppendChild(m_document.CreateElement(QStringLiteral("NFe")));
        // The NFe element keeps its own declaration, so that it reads the same cut out of the
        // envelope.
        nfe.SetDefaultNamespace(kNFeNamespace);
    } else {
        // Both names refer to the same element here, so the code below can append to nfe without
        // knowing which shape was chosen.
        root = nfe = m_document.CreateRoot(QStringLiteral("NFe"), kNFeNamespace);
    }

    // The node is kept because Gerar_Assinatura needs the finished infNFe. The order infNFe,
    // infNFeSupl, Signature is set by the layout.
    const TFxXmlNode infNFe = nfe.AppendChild(Gerar_InfNFe());
    if (!m_nfe.infNFeSupl.qrCode.trimmed().isEmpty())
        nfe.AppendChild(Gerar_InfNFeSupl());

    const TSignature &sig = m_nfe.Signature;
    // Signed means all three parts are present, and unsigned means all three are absent. A
    // half-filled signature, such as a digest without a certificate, is neither, so only taSempre
    // writes the tag for it.
    const bool assinada = !sig.DigestValue.isEmpty() && !sig.SignatureValue.isEmpty() &&
                          !sig.X509Certificate.isEmpty();
    const bool semAssinatura =
        sig.DigestValue.isEmpty() && sig.SignatureValue.isEmpty() && sig.X509Certificate.isEmpty();
    const TFxTagAssinatura quando = Opcoes().GerarTagAssinatura;
    if (quando == taSempre || (quando == taSomenteSeAssinada && assinada) ||
        (quando == taSomenteParaNaoAssinada && semAssinatura))
        nfe.AppendChild(Gerar_Assinatura(infNFe));

    // Appended to the envelope and not to nfe: the protocol lies outside the signed document.
    if (processada)
        root.AppendChild(Gerar_ProtNFe());
    return true;
}

// Assembles the signed part of the document. The schema defines these children as a sequence, so
// moving a call changes the element order and makes the XML invalid.
TFxXmlNode TNFeXmlWriter::Gerar_InfNFe() {
    TFxXmlNode inf = m_document.CreateElement(QStringLiteral("infNFe"));
    inf.SetAttribute(QStringLiteral("Id"), m_nfe.infNFe.ID);
    inf.SetAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
    inf.AppendChild(Gerar_Ide());
    inf.AppendChild(Gerar_Emit());
    if (!m_nfe.Avulsa.CNPJ.trimmed().isEmpty())
        inf.AppendChild(Gerar_Avulsa());
    // The recipient is required in model 55 but optional in model 65, the consumer note. There the
    // group appears only with a CNPJ/CPF, a foreign identification or UF "EX"; a name alone does
    // not bring it in.
    const TDest &dest = m_nfe.Dest;
    if (m_nfe.Ide.modelo != 65 || !dest.CNPJCPF.trimmed().isEmpty() ||
        !dest.idEstrangeiro.trimmed().isEmpty() || dest.EnderDest.UF == QLatin1String("EX"))
        inf.AppendChild(Gerar_Dest());
    // The street decides whether the place exists. Other fields filled in without xLgr do not
    // produce the group.
    if (!m_nfe.Retirada.xLgr.trimmed().isEmpty())
        inf.AppendChild(
            Gerar_Local(QStringLiteral("retirada"), QStringLiteral("F"), m_nfe.Retirada));
    if (!m_nfe.Entrega.xLgr.trimmed().isEmpty())
        inf.AppendChild(Gerar_Local(QStringLiteral("entrega"), QStringLiteral("G"), m_nfe.Entrega));

    for (const TautXMLCollectionItem &aut : m_nfe.autXML) {
        TFxXmlNode node = m_document.CreateElement(QStringLiteral("autXML"));
        node.AppendChild(
            AddNodeCNPJCPF(QStringLiteral("GA02"), QStringLiteral("GA03"), aut.CNPJCPF));
        inf.AppendChild(node);
    }
    if (m_nfe.autXML.Count() > 10)
        AlertaMaximo(QStringLiteral("GA01"), QStringLiteral("autXML"),
                     QStringLiteral("Autorizados para download"), 10);

    int indice = 0;
    // Items are passed with a zero-based index and by mutable reference, so Gerar_Det can write
    // forced values back into the model.
    for (TDetCollectionItem &det : m_nfe.Det)
        inf.AppendChild(Gerar_Det(det, indice++));
    if (m_nfe.Det.Count() > 990)
        AlertaMaximo(QStringLiteral("H02"), QStringLiteral("nItem"), QStringLiteral("Item da NF-e"),
                     990);

    // From here on the groups are requested without a condition, so whether an empty one is left
    // out is not decided at this level.
    inf.AppendChild(Gerar_Total());
    inf.AppendChild(Gerar_Transp());
    inf.AppendChild(Gerar_Cobr());
    inf.AppendChild(Gerar_Pag());
    inf.AppendChild(Gerar_InfIntermed());
    inf.AppendChild(Gerar_InfAdic());
    inf.AppendChild(Gerar_Exporta());
    inf.AppendChild(Gerar_Compra());
    inf.AppendChild(Gerar_Cana());
    inf.AppendChild(Gerar_InfRespTec());
    inf.AppendChild(Gerar_InfSolicNFF());
    inf.AppendChild(Gerar_Agropecuario());
    return inf;
}

// Writes the ide group. AddNode checks each field's size, while the extra wAlerta calls catch
// codes that fit the size but do not exist.
TFxXmlNode TNFeXmlWriter::Gerar_Ide() {
    TIde &ide = m_nfe.Ide;
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("ide"));
    no.AppendChild(AddNode(tcInt, "B02", "cUF", 2, 2, 1, ide.cUF, "Código IBGE da UF"));
    if (!FxValidador::ValidarCodigoUF(ide.cUF))
        wAlerta("B02", "cUF", "Código IBGE da UF", kConteudoInvalido);
    // Taken from the key and not from ide.cNF, which holds -2 when the code is zero. The key is 2
    // (UF) + 4 (year and month) + 14 (CNPJ) + 2 (model) + 3 (series) + 9 (number) + 1 (emission
    // type) = 35 digits before the code, hence offset 35.
    no.AppendChild(AddNode(tcInt, "B03", "cNF", 8, 8, 1, m_chave.mid(35, 8).toInt(),
                           "Código numérico que compõe a chave de acesso"));
    no.AppendChild(
        AddNode(tcStr, "B04", "natOp", 1, 60, 1, ide.natOp, "Descrição da natureza da operação"));
    no.AppendChild(
        AddNode(tcInt, "B06", "mod", 2, 2, 1, ide.modelo, "Código do modelo do documento fiscal"));
    no.AppendChild(AddNode(tcInt, "B07", "serie", 1, 3, 1, ide.serie, "Série do documento fiscal"));
    no.AppendChild(AddNode(tcInt, "B08", "nNF", 1, 9, 1, ide.nNF, "Número do documento fiscal"));
    no.AppendChild(
        AddNode(tcStr, "B09", "dhEmi", 25, 25, 1, DataHora(ide.dEmi), "Data e hora de emissão"));
    // The exit time belongs to model 55 only; in a model 65 note a filled dSaiEnt is ignored.
    if (ide.modelo == 55 && ide.dSaiEnt != 0)
        no.AppendChild(AddNode(tcStr, "B10", "dhSaiEnt", 25, 25, 0, DataHora(ide.dSaiEnt),
                               "Data e hora de saída ou entrada"));
    no.AppendChild(AddNode(tcDat, "B10a", "dPrevEntrega", 10, 10, 0, ide.dPrevEntrega,
                           "Data da previsão de entrega"));
    no.AppendChild(AddNode(tcStr, "B11", "tpNF", 1, 1, 1, EnumToStr(ide.tpNF), "Tipo da operação"));
    no.AppendChild(AddNode(tcStr, "B11a", "idDest", 1, 1, 1, EnumToStr(ide.idDest),
                           "Identificador de local de destino da operação"));
    no.AppendChild(AddNode(tcInt, "B12", "cMunFG", 7, 7, 1, ide.cMunFG,
                           "Código do município do fato gerador"));
    if (!FxValidador::ValidarMunicipio(ide.cMunFG))
        wAlerta("B12", "cMunFG", "Código do município do fato gerador", kConteudoInvalido);
    no.AppendChild(AddNode(tcInt, "B12a", "cMunFGIBS", 7, 7, 0, ide.cMunFGIBS,
                           "Município do fato gerador do IBS/CBS"));
    no.AppendChild(AddNode(tcStr, "B21", "tpImp", 1, 1, 1, EnumToStr(ide.tpImp),
                           "Formato de impressão do DANFE"));
    no.AppendChild(AddNode(tcStr, "B22", "tpEmis", 1, 1, 1, EnumToStr(ide.tpEmis),
                           "Forma de emissão da NF-e"));
    no.AppendChild(
        AddNode(tcInt, "B23", "cDV", 1, 1, 1, ide.cDV, "Dígito verificador da chave de acesso"));
    no.AppendChild(
        AddNode(tcStr, "B24", "tpAmb", 1, 1, 1, EnumToStr(ide.tpAmb), "Identificação do ambiente"));
    no.AppendChild(
        AddNode(tcStr, "B25", "finNFe", 1, 1, 1, EnumToStr(ide.finNFe), "Finalidade de emissão"));
    // The debit and credit subtypes depend on the purpose of the note, so a subtype left over in
    // the model is not written for another finNFe.
    if (ide.finNFe == fnDebito)
        no.AppendChild(AddNode(tcStr, "B25d", "tpNFDebito", 2, 2, 0, EnumToStr(ide.tpNFDebito),
                               "Tipo de nota de débito"));
    if (ide.finNFe == fnCredito)
        no.AppendChild(AddNode(tcStr, "B25e", "tpNFCredito", 2, 2, 0, EnumToStr(ide.tpNFCredito),
                               "Tipo de nota de crédito"));
    no.AppendChild(AddNode(tcStr, "B25a", "indFinal", 1, 1, 1, EnumToStr(ide.indFinal),
                           "Operação com consumidor final"));
    no.AppendChild(AddNode(tcStr, "B25b", "indPres", 1, 1, 1, EnumToStr(ide.indPres),
                           "Indicador de presença do comprador"));
    no.AppendChild(AddNode(tcStr, "B25c", "indIntermed", 1, 1, 0, EnumToStr(ide.indIntermed),
                           "Indicador de intermediador"));
    no.AppendChild(
        AddNode(tcStr, "B26", "procEmi", 1, 1, 1, EnumToStr(ide.procEmi), "Processo de emissão"));
    no.AppendChild(
        AddNode(tcStr, "B27", "verProc", 1, 20, 1, ide.verProc, "Versão do processo de emissão"));
    // Either field is enough to open the contingency pair, and both are then asked for as
    // required. A date without a justification is therefore reported instead of being dropped
    // quietly.
    if (ide.dhCont != 0 || !ide.xJust.trimmed().isEmpty()) {
        no.AppendChild(AddNode(tcStr, "B28", "dhCont", 25, 25, 1, DataHora(ide.dhCont),
                               "Data e hora da entrada em contingência"));
        no.AppendChild(AddNode(tcStr, "B29", "xJust", 15, 256, 1, ide.xJust,
                               "Justificativa da entrada em contingência"));
    }
    for (TNFrefCollectionItem &ref : ide.NFref)
        no.AppendChild(Gerar_NFref(ref));
    if (ide.NFref.Count() > 999)
        AlertaMaximo("BA01", "NFref", "Documentos referenciados", 999);
    // The group depends on tpEnteGov alone; a reduction percentage without an entity type is not
    // written.
    if (CompraGovernamental()) {
        TFxXmlNode gov = no.AppendChild(m_document.CreateElement(QStringLiteral("gCompraGov")));
        gov.AppendChild(AddNode(tcStr, "B32", "tpEnteGov", 1, 1, 1,
                                EnumToStr(ide.gCompraGov.tpEnteGov), "Tipo de ente governamental"));
        gov.AppendChild(AddNode(tcDe4, "B33", "pRedutor", 1, 7, 1, ide.gCompraGov.pRedutor,
                                "Percentual redutor da compra governamental"));
        gov.AppendChild(AddNode(tcStr, "B34", "tpOperGov", 1, 1, 1,
                                EnumToStr(ide.gCompraGov.tpOperGov),
                                "Tipo da operação com ente governamental"));
    }
    // The wrapper element is created only when there are entries, with one refNFe per advance
    // payment inside the same group.
    if (ide.gPagAntecipado.Count() > 0) {
        TFxXmlNode pag = no.AppendChild(m_document.CreateElement(QStringLiteral("gPagAntecipado")));
        for (const auto &item : ide.gPagAntecipado)
            pag.AppendChild(AddNode(tcStr, "B36", "refNFe", 44, 44, 1, digits(item.refNFe),
                                    "Chave da NF-e de pagamento antecipado"));
    }
    return no;
}

// One NFref holds one kind of reference. The tests run in a fixed order and the first filled kind
// wins, so an entry with both refNFe and refCTe is written as refNFe only. With no kind filled,
// the element has no children.
TFxXmlNode TNFeXmlWriter::Gerar_NFref(TNFrefCollectionItem &ref) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("NFref"));
    if (!ref.refNFe.trimmed().isEmpty()) {
        no.AppendChild(AddNode(tcEsp, "BA02", "refNFe", 44, 44, 1, digits(ref.refNFe),
                               "Chave de acesso da NF-e referenciada"));
    } else if (!ref.refNFeSig.trimmed().isEmpty()) {
        no.AppendChild(AddNode(tcEsp, "BA02a", "refNFeSig", 44, 44, 1, digits(ref.refNFeSig),
                               "Chave de acesso da NF-e referenciada com assinatura"));
    } else if (ref.RefNF.nNF > 0) {
        // A paper note has no access key, so it is identified by UF, month, CNPJ, model, series
        // and number. A number above zero is what marks this kind as filled.
        TFxXmlNode nf = no.AppendChild(m_document.CreateElement(QStringLiteral("refNF")));
        nf.AppendChild(
            AddNode(tcInt, "BA04", "cUF", 2, 2, 1, ref.RefNF.cUF, "Código da UF do emitente"));
        nf.AppendChild(
            AddNode(tcEsp, "BA05", "AAMM", 4, 4, 1, ref.RefNF.AAMM, "Ano e mês de emissão"));
        nf.AppendChild(AddNodeCNPJ("BA06", ref.RefNF.CNPJ));
        nf.AppendChild(
            AddNode(tcInt, "BA07", "mod", 2, 2, 1, ref.RefNF.modelo, "Modelo do documento fiscal"));
        nf.AppendChild(
            AddNode(tcInt, "BA08", "serie", 1, 3, 1, ref.RefNF.serie, "Série do documento fiscal"));
        nf.AppendChild(
            AddNode(tcInt, "BA09", "nNF", 1, 9, 1, ref.RefNF.nNF, "Número do documento fiscal"));
    } else if (ref.RefNFP.nNF > 0) {
        // The rural producer's note differs from refNF in accepting a CPF as well as a CNPJ and in
        // requiring the state registration.
        TFxXmlNode nfp = no.AppendChild(m_document.CreateElement(QStringLiteral("refNFP")));
        nfp.AppendChild(
            AddNode(tcInt, "BA11", "cUF", 2, 2, 1, ref.RefNFP.cUF, "Código da UF do emitente"));
        nfp.AppendChild(
            AddNode(tcEsp, "BA12", "AAMM", 4, 4, 1, ref.RefNFP.AAMM, "Ano e mês de emissão"));
        nfp.AppendChild(AddNodeCNPJCPF("BA13", "BA14", ref.RefNFP.CNPJCPF));
        nfp.AppendChild(Gerar_IE("BA15", ref.RefNFP.IE, 1));
        nfp.AppendChild(AddNode(tcStr, "BA16", "mod", 2, 2, 1, ref.RefNFP.modelo,
                                "Modelo do documento fiscal"));
        nfp.AppendChild(AddNode(tcInt, "BA17", "serie", 1, 3, 1, ref.RefNFP.serie,
                                "Série do documento fiscal"));
        nfp.AppendChild(
            AddNode(tcInt, "BA18", "nNF", 1, 9, 1, ref.RefNFP.nNF, "Número do documento fiscal"));
    } else if (!ref.refCTe.trimmed().isEmpty()) {
        no.AppendChild(AddNode(tcEsp, "BA19", "refCTe", 44, 44, 1, digits(ref.refCTe),
                               "Chave de acesso do CT-e referenciado"));
    } else if (!ref.RefECF.nCOO.trimmed().isEmpty()) {
        TFxXmlNode ecf = no.AppendChild(m_document.CreateElement(QStringLiteral("refECF")));
        ecf.AppendChild(
            AddNode(tcStr, "BA21", "mod", 2, 2, 1, EnumToStr(ref.RefECF.modelo), "Modelo do ECF"));
        ecf.AppendChild(
            AddNode(tcNumStr, "BA22", "nECF", 3, 3, 1, ref.RefECF.nECF, "Número do ECF"));
        ecf.AppendChild(
            AddNode(tcNumStr, "BA23", "nCOO", 6, 6, 1, ref.RefECF.nCOO, "Número do COO"));
    }
    return no;
}

// Shared by issuer, recipient, places and producer references. The ocorrencias argument carries
// the difference: the issuer and producer references pass 1, the recipient and places pass 0.
TFxXmlNode TNFeXmlWriter::Gerar_IE(const QString &ID, const QString &valor, int ocorrencias) {
    const QString ie = valor.trimmed();
    const QString texto = ie.compare(QLatin1String("ISENTO"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("ISENTO")
                              : digits(ie);
    return AddNode(tcStr, ID, "IE", 0, 14, ocorrencias, texto, "Inscrição estadual");
}

TFxXmlNode TNFeXmlWriter::Gerar_Emit() {
    TEmit &emitente = m_nfe.Emit;
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("emit"));
    no.AppendChild(AddNodeCNPJCPF("C02", "C02a", emitente.CNPJCPF));
    no.AppendChild(
        AddNode(tcStr, "C03", "xNome", 2, 60, 1, emitente.xNome, "Razão social do emitente"));
    no.AppendChild(
        AddNode(tcStr, "C04", "xFant", 1, 60, 0, emitente.xFant, "Nome fantasia do emitente"));
    no.AppendChild(Gerar_EnderEmit());
    no.AppendChild(Gerar_IE("C17", emitente.IE, 1));
    no.AppendChild(AddNode(tcStr, "C18", "IEST", 2, 14, 0, digits(emitente.IEST),
                           "Inscrição estadual do substituto tributário"));
    no.AppendChild(AddNode(tcStr, "C19", "IM", 1, 15, 0, emitente.IM, "Inscrição municipal"));
    // The layout accepts CNAE only together with the municipal registration, so a CNAE without IM
    // is left out.
    if (!emitente.IM.trimmed().isEmpty())
        no.AppendChild(AddNode(tcStr, "C20", "CNAE", 7, 7, 0, emitente.CNAE, "CNAE fiscal"));
    no.AppendChild(AddNode(tcStr, "C21", "CRT", 1, 1, 1, EnumToStr(emitente.CRT),
                           "Código de regime tributário"));
    return no;
}

TFxXmlNode TNFeXmlWriter::Gerar_EnderEmit() {
    TenderEmit &e = m_nfe.Emit.enderEmit;
    // Unlike the municipality adjustments below, this goes into the model itself, so "SN" remains
    // there after the generation.
    if (Opcoes().AjustarTagNro && e.nro.trimmed().isEmpty())
        e.nro = QStringLiteral("SN");
    int cMun = e.cMun;
    QString xMun = e.xMun;
    QString UF = e.UF;
    // The issuer is treated as Brazilian whatever the model says. The foreign branch cannot run
    // here; only the optional completion of code or name can.
    AjustarEndereco(1058, cMun, xMun, UF);
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("enderEmit"));
    no.AppendChild(AddNode(tcStr, "C06", "xLgr", 2, 60, 1, e.xLgr, "Logradouro do emitente"));
    no.AppendChild(AddNode(tcStr, "C07", "nro", 1, 60, 1, e.nro, "Número do endereço do emitente"));
    no.AppendChild(
        AddNode(tcStr, "C08", "xCpl", 1, 60, 0, e.xCpl, "Complemento do endereço do emitente"));
    no.AppendChild(AddNode(tcStr, "C09", "xBairro", 2, 60, 1, e.xBairro, "Bairro do emitente"));
    no.AppendChild(AddNode(tcInt, "C10", "cMun", 7, 7, 1, cMun, "Código do município do emitente"));
    // Checks the adjusted value that was written, so a code filled in from the municipality list
    // raises no alert about the missing original.
    if (!FxValidador::ValidarMunicipio(cMun))
        wAlerta("C10", "cMun", "Código do município do emitente", kConteudoInvalido);
    no.AppendChild(AddNode(tcStr, "C11", "xMun", 2, 60, 1, xMun, "Nome do município do emitente"));
    no.AppendChild(AddNode(tcStr, "C12", "UF", 2, 2, 1, UF, "Sigla da UF do emitente"));
    if (!FxValidador::ValidarUF(UF, false))
        wAlerta("C12", "UF", "Sigla da UF do emitente", kConteudoInvalido);
    no.AppendChild(AddNode(tcInt, "C13", "CEP", 8, 8, 1, e.CEP, "CEP do emitente"));
    no.AppendChild(AddNode(tcInt, "C14", "cPais", 4, 4, 0, 1058, "Código do país do emitente"));
    no.AppendChild(AddNode(tcStr, "C15", "xPais", 1, 60, 0, e.xPais, "Nome do país do emitente"));
    no.AppendChild(AddNode(tcStr, "C16", "fone", 6, 14, 0, digits(e.fone), "Telefone do emitente"));
    return no;
}

// Called only when Avulsa.CNPJ is filled, the same CNPJ that GerarChave puts in the key.
TFxXmlNode TNFeXmlWriter::Gerar_Avulsa() {
    TAvulsa &a = m_nfe.Avulsa;
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("avulsa"));
    no.AppendChild(AddNodeCNPJ("D02", a.CNPJ));
    no.AppendChild(AddNode(tcStr, "D03", "xOrgao", 1, 60, 1, a.xOrgao, "Órgão emitente"));
    no.AppendChild(AddNode(tcStr, "D04", "matr", 1, 60, 1, a.matr, "Matrícula do agente"));
    no.AppendChild(AddNode(tcStr, "D05", "xAgente", 1, 60, 1, a.xAgente, "Nome do agente"));
    no.AppendChild(AddNode(tcStr, "D06", "fone", 6, 14, 0, digits(a.fone), "Telefone"));
    no.AppendChild(AddNode(tcStr, "D07", "UF", 2, 2, 1, a.UF, "Sigla da UF"));
    no.AppendChild(
        AddNode(tcStr, "D08", "nDAR", 1, 60, 0, a.nDAR, "Número do documento de arrecadação"));
    no.AppendChild(AddNode(tcDat, "D09", "dEmi", 10, 10, 0, a.dEmi, "Data de emissão do DAR"));
    no.AppendChild(AddNode(tcDe2, "D10", "vDAR", 1, 15, 0, F4(a.vDAR), "Valor do DAR"));
    no.AppendChild(
        AddNode(tcStr, "D11", "repEmi", 1, 60, 1, a.repEmi, "Repartição fiscal emitente"));
    no.AppendChild(AddNode(tcDat, "D12", "dPag", 10, 10, 0, a.dPag, "Data de pagamento do DAR"));
    return no;
}

// Writes the recipient; several rules depend on the model, with 55 requiring the name and address
// that 65 leaves optional.
TFxXmlNode TNFeXmlWriter::Gerar_Dest() {
    TDest &dest = m_nfe.Dest;
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("dest"));
    const int cPais = dest.EnderDest.cPais;
    // A foreign identification or a foreign country takes precedence over CNPJ/CPF. The tag has
    // minimum size 0 but is required, so a recipient abroad without a document number still goes
    // through idEstrangeiro and not through the CNPJ/CPF check.
    if (!dest.idEstrangeiro.trimmed().isEmpty() || (cPais != 0 && cPais != 1058))
        no.AppendChild(AddNode(tcStr, "E03a", "idEstrangeiro", 0, 20, 1, dest.idEstrangeiro,
                               "Identificação do destinatário estrangeiro"));
    else
        no.AppendChild(AddNodeCNPJCPF("E02", "E03", dest.CNPJCPF, true, m_nfe.Ide.modelo == 55));
    // Overwrites the name in the model as well as in the XML. A caller that needs the real name
    // after a homologation run must keep its own copy.
    if (m_nfe.Ide.tpAmb == taHomologacao)
        dest.xNome = kHomologacao;
    no.AppendChild(AddNode(tcStr, "E04", "xNome", 2, 60, m_nfe.Ide.modelo == 55 ? 1 : 0, dest.xNome,
                           "Razão social do destinatário"));
    // In model 65 the address follows the street: without xLgr the whole enderDest group is left
    // out.
    if (m_nfe.Ide.modelo == 55 || !dest.EnderDest.xLgr.trimmed().isEmpty())
        no.AppendChild(Gerar_EnderDest());
    no.AppendChild(AddNode(tcStr, "E16a", "indIEDest", 1, 1, 1, EnumToStr(dest.indIEDest),
                           "Indicador da IE do destinatário"));
    // An exempt recipient must not carry an IE, so a number left in the model is ignored when
    // indIEDest is inIsento.
    if (dest.indIEDest != inIsento && !dest.IE.trimmed().isEmpty())
        no.AppendChild(Gerar_IE("E17", dest.IE, 0));
    no.AppendChild(
        AddNode(tcStr, "E18", "ISUF", 8, 9, 0, digits(dest.ISUF), "Inscrição na SUFRAMA"));
    no.AppendChild(
        AddNode(tcStr, "E18a", "IM", 1, 15, 0, dest.IM, "Inscrição municipal do destinatário"));
    no.AppendChild(AddNode(tcStr, "E19", "email", 1, 60, 0, dest.email, "E-mail do destinatário"));
    // Optional check on the digits alone: an empty SUFRAMA registration passes, and a filled one
    // must have 8 or 9 digits.
    if (Opcoes().ValidarInscricoes) {
        const QString isuf = digits(dest.ISUF);
        if (!isuf.isEmpty() && isuf.size() != 8 && isuf.size() != 9)
            wAlerta("E18", "ISUF", "Inscrição na SUFRAMA", kConteudoInvalido);
    }
    return no;
}

TFxXmlNode TNFeXmlWriter::Gerar_EnderDest() {
    TEnderDest &e = m_nfe.Dest.EnderDest;
    int cMun = e.cMun;
    QString xMun = e.xMun;
    QString UF = e.UF;
    // For a recipient abroad this yields 9999999, "EXTERIOR" and "EX", while cPais and xPais below
    // still come from the model and name the actual country.
    AjustarEndereco(e.cPais, cMun, xMun, UF);
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("enderDest"));
    no.AppendChild(AddNode(tcStr, "E06", "xLgr", 2, 60, 1, e.xLgr, "Logradouro do destinatário"));
    no.AppendChild(
        AddNode(tcStr, "E07", "nro", 1, 60, 1, e.nro, "Número do endereço do destinatário"));
    no.AppendChild(
        AddNode(tcStr, "E08", "xCpl", 1, 60, 0, e.xCpl, "Complemento do endereço do destinatário"));
    no.AppendChild(AddNode(tcStr, "E09", "xBairro", 2, 60, 1, e.xBairro, "Bairro do destinatário"));
    no.AppendChild(
        AddNode(tcInt, "E10", "cMun", 7, 7, 1, cMun, "Código do município do destinatário"));
    if (!FxValidador::ValidarMunicipio(cMun))
        wAlerta("E10", "cMun", "Código do município do destinatário", kConteudoInvalido);
    no.AppendChild(
        AddNode(tcStr, "E11", "xMun", 2, 60, 1, xMun, "Nome do município do destinatário"));
    no.AppendChild(AddNode(tcStr, "E12", "UF", 2, 2, 1, UF, "Sigla da UF do destinatário"));
    if (!FxValidador::ValidarUF(UF))
        wAlerta("E12", "UF", "Sigla da UF do destinatário", kConteudoInvalido);
    no.AppendChild(AddNode(tcInt, "E13", "CEP", 8, 8, 0, e.CEP, "CEP do destinatário"));
    no.AppendChild(
        AddNode(tcInt, "E14", "cPais", 1, 4, 0, e.cPais, "Código do país do destinatário"));
    // Zero means the country was not given, which is allowed because the tag is optional; only a
    // filled code is checked.
    if (e.cPais != 0 && !FxValidador::ValidarCodigoPais(e.cPais))
        wAlerta("E14", "cPais", "Código do país do destinatário", kConteudoInvalido);
    no.AppendChild(
        AddNode(tcStr, "E15", "xPais", 2, 60, 0, e.xPais, "Nome do país do destinatário"));
    no.AppendChild(
        AddNode(tcStr, "E16", "fone", 6, 14, 0, digits(e.fone), "Telefone do destinatário"));
    return no;
}

// Writes pick-up and delivery places with one body, because their layouts differ only in the group
// name and the letter of the field IDs. With p = "F" the municipality is F07, with "G" it is G07,
// and alerts point to the right group.
TFxXmlNode TNFeXmlWriter::Gerar_Local(const QString &grupo, const QString &p, TLocal &local) {
    int cMun = local.cMun;
    QString xMun = local.xMun;
    QString UF = local.UF;
    // Each place uses its own country, so delivery can be abroad while the pick-up place is
    // domestic.
    AjustarEndereco(local.cPais, cMun, xMun, UF);
    TFxXmlNode no = m_document.CreateElement(grupo);
    no.AppendChild(AddNodeCNPJCPF(p + "02", p + "02a", local.CNPJCPF, true, false));
    no.AppendChild(AddNode(tcStr, p + "02b", "xNome", 2, 60, 0, local.xNome, "Razão social"));
    no.AppendChild(AddNode(tcStr, p + "03", "xLgr", 2, 60, 1, local.xLgr, "Logradouro"));
    no.AppendChild(AddNode(tcStr, p + "04", "nro", 1, 60, 1, local.nro, "Número"));
    no.AppendChild(AddNode(tcStr, p + "05", "xCpl", 1, 60, 0, local.xCpl, "Complemento"));
    no.AppendChild(AddNode(tcStr, p + "06", "xBairro", 2, 60, 1, local.xBairro, "Bairro"));
    no.AppendChild(AddNode(tcInt, p + "07", "cMun", 7, 7, 1, cMun, "Código do município"));
    if (!FxValidador::ValidarMunicipio(cMun))
        wAlerta(p + "07", "cMun", "Código do município", kConteudoInvalido);
    no.AppendChild(AddNode(tcStr, p + "08", "xMun", 2, 60, 1, xMun, "Nome do município"));
    no.AppendChild(AddNode(tcStr, p + "09", "UF", 2, 2, 1, UF, "Sigla da UF"));
    if (!FxValidador::ValidarUF(UF))
        wAlerta(p + "09", "UF", "Sigla da UF", kConteudoInvalido);
    no.AppendChild(AddNode(tcInt, p + "10", "CEP", 8, 8, 0, local.CEP, "CEP"));
    no.AppendChild(AddNode(tcInt, p + "11", "cPais", 1, 4, 0, local.cPais, "Código do país"));
    no.AppendChild(AddNode(tcStr, p + "12", "xPais", 2, 60, 0, local.xPais, "Nome do país"));
    no.AppendChild(AddNode(tcStr, p + "13", "fone", 6, 14, 0, digits(local.fone), "Telefone"));
    no.AppendChild(AddNode(tcStr, p + "14", "email", 1, 60, 0, local.email, "E-mail"));
    // Skipped when blank, so an absent registration does not reach Gerar_IE, whose minimum size of
    // 0 accepts an empty text.
    if (!local.IE.trimmed().isEmpty())
        no.AppendChild(Gerar_IE(p + "15", local.IE, 0));
    return no;
}
