// The item groups of the NF-e writer: det, prod and the product-specific groups.
#include "FxValidador.h"
#include "TNFeXmlWriter.h"

namespace {
// Shared by the substitution and the check in Gerar_Prod. The check compares with this exact text,
// so both places have to use the same constant; a variant such as "Sem GTIN" would be passed to
// ValidarGTIN as if it were a bar code.
const QString kSemGTIN = QStringLiteral("SEM GTIN");
// Used for codes that users may type with punctuation (access keys, CEST, CFOP, CNPJ), so that the
// size limits given to AddNode apply to the bare number and not to dots or spaces.
QString digits(const QString &s) {
    return FxValidador::ApenasNumeros(s);
}
} // namespace

// Builds one det element. Children are appended in the order in which the NF-e schema lists them,
// and since the schema defines a sequence, moving a call changes the XML and can make it invalid.
// Gerar_Prod runs before Gerar_Imposto for that reason, and because it may fill in bar codes in
// det.Prod, the tax step receives the item already changed. In the AddNode calls the numbers
// before the value are minimum size, maximum size and 1 or 0 for a mandatory or optional tag.
TFxXmlNode TNFeXmlWriter::Gerar_Det(TDetCollectionItem &det, int indice) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("det"));
    // An explicit positive number wins; otherwise the zero-based position is turned into a
    // one-based number, so indice 0 gives nItem 1. Number either all items or none: an explicit 2
    // at indice 0 and an unset number at indice 1 would both come out as 2.
    const int nItem = det.Prod.nItem > 0 ? det.Prod.nItem : indice + 1;
    no.SetAttribute(QStringLiteral("nItem"), QString::number(nItem));
    no.AppendChild(Gerar_Prod(det.Prod));
    no.AppendChild(Gerar_Imposto(det));
    // The returned percentage alone opens the group. A vIPIDevol filled in while pDevol is 0 is
    // not written, whereas a positive pDevol with vIPIDevol 0 still requests both tags.
    if (det.pDevol > 0) {
        TFxXmlNode devol = no.AppendChild(m_document.CreateElement(QStringLiteral("impostoDevol")));
        devol.AppendChild(AddNode(tcDe2, "UA02", "pDevol", 1, 5, 1, F4(det.pDevol),
                                  "Percentual da mercadoria devolvida"));
        TFxXmlNode ipi = devol.AppendChild(m_document.CreateElement(QStringLiteral("IPI")));
        ipi.AppendChild(AddNode(tcDe2, "UA04", "vIPIDevol", 1, 15, 1, F4(det.vIPIDevol),
                                "Valor do IPI devolvido"));
    }
    no.AppendChild(AddNode(tcStr, "V01", "infAdProd", 1, 500, 0, det.infAdProd,
                           "Informações adicionais do produto"));
    // Both texts are tested before obsItem is created, so the parent is never written without at
    // least one child. Text made of blanks counts as missing, and an xCampo without its xTexto
    // does not open a group.
    const bool cont = !det.obsCont.xTexto.trimmed().isEmpty();
    const bool fisco = !det.obsFisco.xTexto.trimmed().isEmpty();
    if (cont || fisco) {
        TFxXmlNode obs = no.AppendChild(m_document.CreateElement(QStringLiteral("obsItem")));
        if (cont) {
            TFxXmlNode c = obs.AppendChild(m_document.CreateElement(QStringLiteral("obsCont")));
            // The field name is an attribute and so does not pass through AddNode; FiltrarTexto
            // has to be applied by hand here, and no size limits are given for it.
            c.SetAttribute(QStringLiteral("xCampo"), FiltrarTexto(det.obsCont.xCampo));
            c.AppendChild(AddNode(tcStr, "VA03", "xTexto", 1, 60, 1, det.obsCont.xTexto,
                                  "Conteúdo do campo"));
        }
        if (fisco) {
            TFxXmlNode f = obs.AppendChild(m_document.CreateElement(QStringLiteral("obsFisco")));
            f.SetAttribute(QStringLiteral("xCampo"), FiltrarTexto(det.obsFisco.xCampo));
            f.AppendChild(AddNode(tcStr, "VA05", "xTexto", 1, 60, 1, det.obsFisco.xTexto,
                                  "Conteúdo do campo"));
        }
    }
    no.AppendChild(AddNode(tcDe2, "VB01", "vItem", 1, 15, 0, F4(det.vItem), "Valor total do item"));
    // The key decides whether the reference exists at all: an nItem without a key is dropped. The
    // key is reduced to digits before it is written, so one typed in groups of four with spaces
    // still fits the fixed length of 44.
    if (!det.DFeReferenciado.chaveAcesso.trimmed().isEmpty()) {
        TFxXmlNode ref =
            no.AppendChild(m_document.CreateElement(QStringLiteral("DFeReferenciado")));
        ref.AppendChild(AddNode(tcEsp, "VC02", "chaveAcesso", 44, 44, 1,
                                digits(det.DFeReferenciado.chaveAcesso),
                                "Chave de acesso referenciada"));
        ref.AppendChild(AddNode(tcInt, "VC03", "nItem", 1, 3, 0, det.DFeReferenciado.nItem,
                                "Item do documento referenciado"));
    }
    return no;
}

// Builds prod and, through helper methods, its import, vehicle and fuel groups. It takes the
// product by non-const reference and really changes it: blank bar codes may be replaced in the
// caller's object, so the new values remain there after generation. Repeating groups are written
// in full and counted afterwards; going over a limit calls AlertaMaximo but does not cut the list.
// As in det, the order of the appends is the order required by the schema.
TFxXmlNode TNFeXmlWriter::Gerar_Prod(TProd &prod) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("prod"));
    // Since December 2018 a product without a bar code says so explicitly.
    const bool gtinObrigatorio = DateTimeUtil::toQDate(m_nfe.Ide.dEmi) > QDate(2018, 12, 1);
    // Iterating over pointers makes the assignment reach the product's own fields instead of
    // copies. It has to run before cEAN and cEANTrib are written further down. With an emission in
    // 2019, a cEAN of two blanks becomes "SEM GTIN"; with one in November 2018 it stays as it is,
    // which is why both tags accept a minimum size of 0.
    for (QString *gtin : {&prod.cEAN, &prod.cEANTrib})
        if (gtinObrigatorio && gtin->trimmed().isEmpty())
            *gtin = kSemGTIN;

    no.AppendChild(AddNode(tcStr, "I02", "cProd", 1, 60, 1, prod.cProd, "Código do produto"));
    no.AppendChild(AddNode(tcStr, "I03", "cEAN", 0, 14, 1, prod.cEAN, "GTIN do produto"));
    // Raises an alert when a real bar code fails validation. Empty values and the "SEM GTIN"
    // literal are skipped, since neither is a number that could be validated. An empty result from
    // ValidarGTIN means the code is valid. The tag has already been appended when this is called,
    // so a bad code is reported but still written.
    const auto checkGtin = [this](const QString &ID, const QString &TAG, const QString &gtin) {
        const QString value = gtin.trimmed();
        if (!value.isEmpty() && value != kSemGTIN) {
            const QString erro = FxValidador::ValidarGTIN(value);
            if (!erro.isEmpty())
                wAlerta(ID, TAG, QStringLiteral("GTIN"), erro);
        }
    };
    checkGtin("I03", "cEAN", prod.cEAN);
    no.AppendChild(
        AddNode(tcStr, "I03a", "cBarra", 3, 30, 0, prod.cBarra, "Código de barras próprio"));
    no.AppendChild(AddNode(tcStr, "I04", "xProd", 1, 120, 1, prod.xProd, "Descrição do produto"));
    no.AppendChild(AddNode(tcStr, "I05", "NCM", 2, 8, 1, prod.NCM, "Código NCM"));
    // One NVE tag per entry. Eight entries pass silently; with nine, all nine are written and the
    // alert follows.
    for (const QString &nve : prod.NVE)
        no.AppendChild(
            AddNode(tcStr, "I05a", "NVE", 6, 6, 0, nve, "Nomenclatura de valor aduaneiro"));
    if (prod.NVE.Count() > 8)
        AlertaMaximo("I05a", "NVE", "Nomenclatura de valor aduaneiro", 8);
    // The digits are extracted first and decide the whole block: a CEST typed as 28.038.00 becomes
    // 2803800 and fits the fixed length of 7. The scale indicator and the manufacturer's CNPJ
    // depend on it, so without a CEST neither is written even when filled in.
    const QString cest = digits(prod.CEST);
    if (!cest.isEmpty()) {
        no.AppendChild(AddNode(tcStr, "I05c", "CEST", 7, 7, 1, cest, "Código CEST"));
        no.AppendChild(AddNode(tcStr, "I05d", "indEscala", 1, 1, 0, EnumToStr(prod.indEscala),
                               "Indicador de escala relevante"));
        no.AppendChild(AddNode(tcStr, "I05e", "CNPJFab", 14, 14, 0, digits(prod.CNPJFab),
                               "CNPJ do fabricante"));
    }
    no.AppendChild(
        AddNode(tcStr, "I05f", "cBenef", 8, 10, 0, prod.cBenef, "Código de benefício fiscal"));
    for (const auto &cred : prod.CredPresumido) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("gCred")));
        g.AppendChild(AddNode(tcStr, "I05h", "cCredPresumido", 8, 10, 1, cred.cCredPresumido,
                              "Código do crédito presumido"));
        g.AppendChild(AddNode(tcDe4, "I05i", "pCredPresumido", 1, 7, 1, cred.pCredPresumido,
                              "Percentual do crédito presumido"));
        g.AppendChild(AddNode(tcDe2, "I05j", "vCredPresumido", 1, 15, 1, cred.vCredPresumido,
                              "Valor do crédito presumido"));
    }
    // The limit is checked after the loop, so a fifth credit is still in the XML when the alert is
    // raised.
    if (prod.CredPresumido.Count() > 4)
        AlertaMaximo("I05g", "gCred", "Crédito presumido", 4);
    no.AppendChild(AddNode(tcStr, "I05k", "tpCredPresIBSZFM", 1, 1, 0,
                           EnumToStr(prod.tpCredPresIBSZFM), "Crédito presumido de IBS na ZFM"));
    no.AppendChild(AddNode(tcStr, "I06", "EXTIPI", 2, 3, 0, prod.EXTIPI, "Código EX da TIPI"));
    // Punctuation goes before the size check: 5.102 would have five characters, 5102 has the
    // required four.
    no.AppendChild(AddNode(tcEsp, "I08", "CFOP", 4, 4, 1, digits(prod.CFOP), "CFOP"));
    no.AppendChild(AddNode(tcStr, "I09", "uCom", 1, 6, 1, prod.uCom, "Unidade comercial"));
    no.AppendChild(AddNode(tcDe4, "I10", "qCom", 1, 15, 1, F4(prod.qCom), "Quantidade comercial"));
    // Unlike quantities and totals, the unit price does not go through F4. Its format comes from
    // TipoUnitario(), and vUnTrib below asks the same method, so a change to the number of
    // decimals affects both prices.
    no.AppendChild(AddNode(TipoUnitario(), "I10a", "vUnCom", 1, 21, 1,
                           QVariant::fromValue(prod.vUnCom), "Valor unitário de comercialização"));
    no.AppendChild(AddNode(tcDe2, "I11", "vProd", 1, 15, 1, F4(prod.vProd), "Valor total bruto"));
    no.AppendChild(
        AddNode(tcStr, "I12", "cEANTrib", 0, 14, 1, prod.cEANTrib, "GTIN da unidade tributável"));
    checkGtin("I12", "cEANTrib", prod.cEANTrib);
    no.AppendChild(AddNode(tcStr, "I12a", "cBarraTrib", 3, 30, 0, prod.cBarraTrib,
                           "Código de barras próprio da unidade tributável"));
    no.AppendChild(AddNode(tcStr, "I13", "uTrib", 1, 6, 1, prod.uTrib, "Unidade tributável"));
    no.AppendChild(
        AddNode(tcDe4, "I14", "qTrib", 1, 15, 1, F4(prod.qTrib), "Quantidade tributável"));
    no.AppendChild(AddNode(TipoUnitario(), "I14a", "vUnTrib", 1, 21, 1,
                           QVariant::fromValue(prod.vUnTrib), "Valor unitário de tributação"));
    no.AppendChild(AddNode(tcDe2, "I15", "vFrete", 1, 15, 0, F4(prod.vFrete), "Valor do frete"));
    no.AppendChild(AddNode(tcDe2, "I16", "vSeg", 1, 15, 0, F4(prod.vSeg), "Valor do seguro"));
    no.AppendChild(AddNode(tcDe2, "I17", "vDesc", 1, 15, 0, F4(prod.vDesc), "Valor do desconto"));
    no.AppendChild(
        AddNode(tcDe2, "I17a", "vOutro", 1, 15, 0, F4(prod.vOutro), "Outras despesas acessórias"));
    no.AppendChild(AddNode(tcStr, "I17b", "indTot", 1, 1, 1, EnumToStr(prod.IndTot),
                           "Indica se o valor compõe o total da NF-e"));
    no.AppendChild(AddNode(tcStr, "I17c", "indBemMovelUsado", 1, 1, 0,
                           EnumToStr(prod.indBemMovelUsado), "Indicador de bem móvel usado"));
    // A non-const reference is needed because Gerar_DI takes its argument that way.
    for (TDICollectionItem &di : prod.DI)
        no.AppendChild(Gerar_DI(di));
    if (prod.DI.Count() > 100)
        AlertaMaximo("I18", "DI", "Declaração de importação", 100);
    for (const auto &exp : prod.detExport) {
        TFxXmlNode e = no.AppendChild(m_document.CreateElement(QStringLiteral("detExport")));
        e.AppendChild(AddNode(tcStr, "I51", "nDraw", 1, 20, 0, exp.nDraw,
                              "Número do ato concessório de drawback"));
        // The export key opens exportInd. A registration number or quantity without a key is left
        // out, while nDraw above is handled independently of it.
        if (!exp.exportInd.chNFe.trimmed().isEmpty()) {
            TFxXmlNode ind = e.AppendChild(m_document.CreateElement(QStringLiteral("exportInd")));
            ind.AppendChild(AddNode(tcStr, "I53", "nRE", 0, 12, 1, exp.exportInd.nRE,
                                    "Número do registro de exportação"));
            ind.AppendChild(AddNode(tcEsp, "I54", "chNFe", 44, 44, 1, digits(exp.exportInd.chNFe),
                                    "Chave da NF-e de exportação"));
            ind.AppendChild(AddNode(tcDe4, "I55", "qExport", 1, 15, 1, F4(exp.exportInd.qExport),
                                    "Quantidade exportada"));
        }
    }
    no.AppendChild(
        AddNode(tcStr, "I60", "xPed", 1, 15, 0, prod.xPed, "Número do pedido de compra"));
    no.AppendChild(AddNode(tcStr, "I61", "nItemPed", 1, 6, 0, digits(prod.nItemPed),
                           "Item do pedido de compra"));
    // The FCI number is a 36-character identifier with letters and hyphens, so it is passed
    // unchanged; digits() would destroy it.
    no.AppendChild(AddNode(tcStr, "I70", "nFCI", 36, 36, 0, prod.nFCI, "Número da FCI"));
    // One rastro group per batch, with both dates at the fixed ten characters of an XML date such
    // as 2024-03-15. A list of 500 batches raises no alert, 501 does, and all of them are written
    // either way.
    for (const auto &r : prod.Rastro) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("rastro")));
        g.AppendChild(AddNode(tcStr, "I81", "nLote", 1, 20, 1, r.nLote, "Número do lote"));
        g.AppendChild(AddNode(tcDe3, "I82", "qLote", 1, 11, 1, F4(r.qLote), "Quantidade do lote"));
        g.AppendChild(AddNode(tcDat, "I83", "dFab", 10, 10, 1, r.dFab, "Data de fabricação"));
        g.AppendChild(AddNode(tcDat, "I84", "dVal", 10, 10, 1, r.dVal, "Data de validade"));
        g.AppendChild(AddNode(tcStr, "I85", "cAgreg", 1, 20, 0, r.cAgreg, "Código de agregação"));
    }
    if (prod.Rastro.Count() > 500)
        AlertaMaximo("I80", "rastro", "Rastreabilidade", 500);
    // The tax product code is the key of this group; cOperNFF on its own writes nothing. The
    // packaging group below works the same way with xEmb as its key.
    if (!prod.infProdNFF.cProdFisco.trimmed().isEmpty()) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("infProdNFF")));
        g.AppendChild(AddNode(tcStr, "I91", "cProdFisco", 14, 14, 1, prod.infProdNFF.cProdFisco,
                              "Código fiscal do produto"));
        g.AppendChild(AddNode(tcStr, "I92", "cOperNFF", 1, 5, 1, prod.infProdNFF.cOperNFF,
                              "Código da operação"));
    }
    if (!prod.infProdEmb.xEmb.trimmed().isEmpty()) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("infProdEmb")));
        g.AppendChild(AddNode(tcStr, "I94", "xEmb", 1, 8, 1, prod.infProdEmb.xEmb, "Embalagem"));
        g.AppendChild(AddNode(tcDe3, "I95", "qVolEmb", 1, 11, 1, F4(prod.infProdEmb.qVolEmb),
                              "Volume da embalagem"));
        g.AppendChild(
            AddNode(tcStr, "I96", "uEmb", 1, 8, 1, prod.infProdEmb.uEmb, "Unidade da embalagem"));
    }
    // The groups from here to nRECOPI describe special kinds of product. Each is tested on its own
    // data and not against the others, while the NF-e schema treats them as alternatives, so
    // whoever fills in the product has to fill in just one kind. A vehicle is recognised by its
    // chassis number and a fuel by its ANP code; medicines and weapons are recognised by having
    // entries in their lists.
    if (!prod.veicProd.chassi.trimmed().isEmpty())
        no.AppendChild(Gerar_VeicProd(prod.veicProd));
    for (const auto &med : prod.med) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("med")));
        g.AppendChild(
            AddNode(tcStr, "K01a", "cProdANVISA", 11, 13, 1, med.cProdANVISA, "Código ANVISA"));
        g.AppendChild(AddNode(tcStr, "K01b", "xMotivoIsencao", 1, 255, 0, med.xMotivoIsencao,
                              "Motivo da isenção da ANVISA"));
        g.AppendChild(
            AddNode(tcDe2, "K06", "vPMC", 1, 15, 1, F4(med.vPMC), "Preço máximo ao consumidor"));
    }
    for (const auto &arma : prod.arma) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("arma")));
        g.AppendChild(
            AddNode(tcStr, "L02", "tpArma", 1, 1, 1, EnumToStr(arma.tpArma), "Tipo de arma"));
        g.AppendChild(
            AddNode(tcStr, "L03", "nSerie", 1, 15, 1, arma.nSerie, "Número de série da arma"));
        g.AppendChild(
            AddNode(tcStr, "L04", "nCano", 1, 15, 1, arma.nCano, "Número de série do cano"));
        g.AppendChild(AddNode(tcStr, "L05", "descr", 1, 256, 1, arma.descr, "Descrição da arma"));
    }
    if (!prod.comb.cProdANP.trimmed().isEmpty())
        no.AppendChild(Gerar_Comb(prod.comb));
    no.AppendChild(AddNode(tcStr, "LB01", "nRECOPI", 20, 20, 0, prod.nRECOPI, "Número do RECOPI"));
    return no;
}

// Builds one import declaration followed by its additions. The adi elements have to come after the
// declaration's own fields, because the schema puts them last.
TFxXmlNode TNFeXmlWriter::Gerar_DI(TDICollectionItem &di) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("DI"));
    no.AppendChild(
        AddNode(tcStr, "I19", "nDI", 1, 15, 1, di.nDi, "Número da declaração de importação"));
    no.AppendChild(AddNode(tcDat, "I20", "dDI", 10, 10, 1, di.dDi, "Data de registro da DI"));
    no.AppendChild(
        AddNode(tcStr, "I21", "xLocDesemb", 1, 60, 1, di.xLocDesemb, "Local de desembaraço"));
    no.AppendChild(AddNode(tcStr, "I22", "UFDesemb", 2, 2, 1, di.UFDesemb, "UF do desembaraço"));
    no.AppendChild(AddNode(tcDat, "I23", "dDesemb", 10, 10, 1, di.dDesemb, "Data do desembaraço"));
    no.AppendChild(AddNode(tcStr, "I23a", "tpViaTransp", 1, 2, 1, EnumToStr(di.tpViaTransp),
                           "Via de transporte internacional"));
    no.AppendChild(AddNode(tcDe2, "I23b", "vAFRMM", 1, 15, 0, F4(di.vAFRMM), "Valor do AFRMM"));
    no.AppendChild(AddNode(tcStr, "I23c", "tpIntermedio", 1, 1, 1, EnumToStr(di.tpIntermedio),
                           "Forma de importação"));
    if (!di.CNPJ.trimmed().isEmpty())
        no.AppendChild(AddNodeCNPJCPF("I23d", "I23d", di.CNPJ, true, false));
    no.AppendChild(
        AddNode(tcStr, "I23e", "UFTerceiro", 2, 2, 0, di.UFTerceiro, "UF do adquirente"));
    no.AppendChild(
        AddNode(tcStr, "I24", "cExportador", 1, 60, 1, di.cExportador, "Código do exportador"));
    // nAdicao is optional but nSeqAdic is mandatory, so the sequence number has to be filled in
    // for each entry. The loop does not derive it from the position in the list.
    for (const auto &adi : di.adi) {
        TFxXmlNode a = no.AppendChild(m_document.CreateElement(QStringLiteral("adi")));
        a.AppendChild(AddNode(tcInt, "I26", "nAdicao", 1, 3, 0, adi.nAdicao, "Número da adição"));
        a.AppendChild(
            AddNode(tcInt, "I27", "nSeqAdic", 1, 5, 1, adi.nSeqAdi, "Número sequencial do item"));
        a.AppendChild(AddNode(tcStr, "I28", "cFabricante", 1, 60, 1, adi.cFabricante,
                              "Código do fabricante"));
        a.AppendChild(
            AddNode(tcDe2, "I29", "vDescDI", 1, 15, 0, F4(adi.vDescDI), "Desconto do item da DI"));
        a.AppendChild(AddNode(tcStr, "I29a", "nDraw", 1, 20, 0, adi.nDraw,
                              "Número do ato concessório de drawback"));
    }
    if (di.adi.Count() > 999)
        AlertaMaximo("I25", "adi", "Adições", 999);
    return no;
}

// Gerar_Prod calls this only when the chassis is filled in. From then on each tag is requested as
// mandatory, so a vehicle needs its complete data and not just the chassis. Weights, power and
// displacement are passed as text without F4, so their formatting is up to whoever fills them in;
// the years, type, species and capacity are passed as integers.
TFxXmlNode TNFeXmlWriter::Gerar_VeicProd(TveicProd &v) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("veicProd"));
    no.AppendChild(AddNode(tcStr, "J02", "tpOp", 1, 1, 1, EnumToStr(v.tpOp), "Tipo da operação"));
    no.AppendChild(AddNode(tcStr, "J03", "chassi", 17, 17, 1, v.chassi, "Chassi do veículo"));
    no.AppendChild(AddNode(tcStr, "J04", "cCor", 1, 4, 1, v.cCor, "Cor"));
    no.AppendChild(AddNode(tcStr, "J05", "xCor", 1, 40, 1, v.xCor, "Descrição da cor"));
    no.AppendChild(AddNode(tcStr, "J06", "pot", 1, 4, 1, v.pot, "Potência do motor"));
    no.AppendChild(AddNode(tcStr, "J07", "cilin", 1, 4, 1, v.cilin, "Cilindradas"));
    no.AppendChild(AddNode(tcStr, "J08", "pesoL", 1, 9, 1, v.pesoL, "Peso líquido"));
    no.AppendChild(AddNode(tcStr, "J09", "pesoB", 1, 9, 1, v.pesoB, "Peso bruto"));
    no.AppendChild(AddNode(tcStr, "J10", "nSerie", 1, 9, 1, v.nSerie, "Serial"));
    no.AppendChild(AddNode(tcStr, "J11", "tpComb", 1, 2, 1, v.tpComb, "Tipo de combustível"));
    no.AppendChild(AddNode(tcStr, "J12", "nMotor", 1, 21, 1, v.nMotor, "Número do motor"));
    no.AppendChild(AddNode(tcStr, "J13", "CMT", 1, 9, 1, v.CMT, "Capacidade máxima de tração"));
    no.AppendChild(AddNode(tcStr, "J14", "dist", 1, 4, 1, v.dist, "Distância entre eixos"));
    no.AppendChild(AddNode(tcInt, "J16", "anoMod", 4, 4, 1, v.anoMod, "Ano modelo"));
    no.AppendChild(AddNode(tcInt, "J17", "anoFab", 4, 4, 1, v.anoFab, "Ano de fabricação"));
    no.AppendChild(AddNode(tcStr, "J18", "tpPint", 1, 1, 1, v.tpPint, "Tipo de pintura"));
    no.AppendChild(AddNode(tcInt, "J19", "tpVeic", 1, 2, 1, v.tpVeic, "Tipo de veículo"));
    no.AppendChild(AddNode(tcInt, "J20", "espVeic", 1, 1, 1, v.espVeic, "Espécie de veículo"));
    no.AppendChild(AddNode(tcStr, "J21", "VIN", 1, 1, 1, EnumToStr(v.VIN), "Condição do VIN"));
    no.AppendChild(
        AddNode(tcStr, "J22", "condVeic", 1, 1, 1, EnumToStr(v.condVeic), "Condição do veículo"));
    no.AppendChild(AddNode(tcStr, "J23", "cMod", 1, 6, 1, v.cMod, "Código marca modelo"));
    no.AppendChild(
        AddNode(tcStr, "J24", "cCorDENATRAN", 1, 2, 1, v.cCorDENATRAN, "Código da cor DENATRAN"));
    no.AppendChild(AddNode(tcInt, "J25", "lota", 1, 3, 1, v.lota, "Capacidade de lotação"));
    no.AppendChild(AddNode(tcStr, "J26", "tpRest", 1, 1, 1, EnumToStr(v.tpRest), "Restrição"));
    return no;
}

// Gerar_Prod calls this only when the ANP code is filled in. The percentages and the starting
// value are optional, while the ANP code, its description and the state of consumption are
// mandatory. The CIDE and pump groups are opened by their own numeric tests.
TFxXmlNode TNFeXmlWriter::Gerar_Comb(Tcomb &c) {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("comb"));
    no.AppendChild(
        AddNode(tcStr, "LA02", "cProdANP", 9, 9, 1, c.cProdANP, "Código do produto da ANP"));
    no.AppendChild(
        AddNode(tcStr, "LA03", "descANP", 2, 95, 1, c.descANP, "Descrição do produto da ANP"));
    no.AppendChild(AddNode(tcDe4, "LA03a", "pGLP", 1, 7, 0, F4(c.pGLP), "Percentual de GLP"));
    no.AppendChild(
        AddNode(tcDe4, "LA03b", "pGNn", 1, 7, 0, F4(c.pGNn), "Percentual de gás natural nacional"));
    no.AppendChild(AddNode(tcDe4, "LA03c", "pGNi", 1, 7, 0, F4(c.pGNi),
                           "Percentual de gás natural importado"));
    no.AppendChild(AddNode(tcDe2, "LA03d", "vPart", 1, 15, 0, F4(c.vPart), "Valor de partida"));
    no.AppendChild(
        AddNode(tcStr, "LA04", "CODIF", 1, 21, 0, c.CODIF, "Código de autorização CODIF"));
    no.AppendChild(AddNode(tcDe4, "LA05", "qTemp", 1, 16, 0, F4(c.qTemp),
                           "Quantidade à temperatura ambiente"));
    no.AppendChild(AddNode(tcStr, "LA06", "UFCons", 2, 2, 1, c.UFCons, "UF de consumo"));
    // One positive value is enough to open the group, and then all three tags are requested, zeros
    // included. A base of 1000 with rate and value 0 therefore yields a CIDE group with three
    // tags, while three zeros yield no group.
    if (c.CIDE.qBCProd > 0 || c.CIDE.vAliqProd > 0 || c.CIDE.vCIDE > 0) {
        TFxXmlNode cide = no.AppendChild(m_document.CreateElement(QStringLiteral("CIDE")));
        cide.AppendChild(AddNode(tcDe4, "LA08", "qBCProd", 1, 16, 1, F4(c.CIDE.qBCProd),
                                 "Base de cálculo da CIDE"));
        cide.AppendChild(AddNode(tcDe4, "LA09", "vAliqProd", 1, 15, 1, F4(c.CIDE.vAliqProd),
                                 "Alíquota da CIDE"));
        cide.AppendChild(
            AddNode(tcDe2, "LA10", "vCIDE", 1, 15, 1, F4(c.CIDE.vCIDE), "Valor da CIDE"));
    }
    // The nozzle number marks the group as filled in, not the meter readings, because an initial
    // reading of 0 is a legitimate value. Readings given without a nozzle number are not written.
    if (c.encerrante.nBico > 0) {
        TFxXmlNode e = no.AppendChild(m_document.CreateElement(QStringLiteral("encerrante")));
        e.AppendChild(
            AddNode(tcInt, "LA12", "nBico", 1, 3, 1, c.encerrante.nBico, "Número do bico"));
        e.AppendChild(
            AddNode(tcInt, "LA13", "nBomba", 1, 3, 0, c.encerrante.nBomba, "Número da bomba"));
        e.AppendChild(
            AddNode(tcInt, "LA14", "nTanque", 1, 3, 1, c.encerrante.nTanque, "Número do tanque"));
        e.AppendChild(AddNode(tcDe3, "LA15", "vEncIni", 1, 15, 1, F4(c.encerrante.vEncIni),
                              "Encerrante inicial"));
        e.AppendChild(AddNode(tcDe3, "LA16", "vEncFin", 1, 15, 1, F4(c.encerrante.vEncFin),
                              "Encerrante final"));
    }
    no.AppendChild(AddNode(tcDe4, "LA17", "pBio", 1, 7, 0, F4(c.pBio), "Percentual de biodiesel"));
    // One group per origin of the fuel: a blend with 60 percent domestic and 40 percent imported
    // product needs two entries, each with its own state code and share. An empty list writes
    // nothing.
    for (const auto &o : c.origComb) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("origComb")));
        g.AppendChild(AddNode(tcStr, "LA19", "indImport", 1, 1, 1, EnumToStr(o.indImport),
                              "Indicador de importação"));
        g.AppendChild(AddNode(tcInt, "LA20", "cUFOrig", 2, 2, 1, o.cUFOrig, "UF de origem"));
        g.AppendChild(
            AddNode(tcDe4, "LA21", "pOrig", 1, 7, 1, F4(o.pOrig), "Percentual originário"));
    }
    return no;
}
