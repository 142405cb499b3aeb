// The groups after the totals: transport, billing, payment, intermediary, additional information,
// export, purchase, sugar cane, technical responsible, NFF request, agricultural, NFC-e supplement
// and the authorisation protocol.
#include "DataHoraFuso.h"
#include "FxValidador.h"
#include "TNFeXmlWriter.h"

#include <QCryptographicHash>

namespace {
QString digits(const QString &s) {
    return FxValidador::ApenasNumeros(s);
}
} // namespace

// Builds the transport group and returns it even when no carrier, vehicle or volume is filled in,
// because modFrete is required. The optional subgroups each have their own test below. A child
// element is attached to its parent first and filled afterwards through the handle that
// AppendChild returns, so returning the root hands over the whole tree. Siblings are appended in
// layout order; moving a block would change the element order, which the NF-e schema fixes.
TFxXmlNode TNFeXmlWriter::Gerar_Transp() {
    TTransp &t = m_nfe.Transp;
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("transp"));
    no.AppendChild(
        AddNode(tcStr, "X02", "modFrete", 1, 1, 1, EnumToStr(t.modFrete), "Modalidade do frete"));
    const TTransporta &tr = t.Transporta;
    // One non-blank field out of the six is enough to open the group. Text made only of spaces
    // counts as empty, so a blank carrier leaves no empty transporta element behind.
    if (!tr.CNPJCPF.trimmed().isEmpty() || !tr.xNome.trimmed().isEmpty() ||
        !tr.IE.trimmed().isEmpty() || !tr.xEnder.trimmed().isEmpty() ||
        !tr.xMun.trimmed().isEmpty() || !tr.UF.trimmed().isEmpty()) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("transporta")));
        if (!tr.CNPJCPF.trimmed().isEmpty())
            g.AppendChild(AddNodeCNPJCPF("X04", "X05", tr.CNPJCPF, true, false));
        g.AppendChild(
            AddNode(tcStr, "X06", "xNome", 2, 60, 0, tr.xNome, "Razão social do transportador"));
        if (!tr.IE.trimmed().isEmpty())
            g.AppendChild(Gerar_IE("X07", tr.IE, 0));
        g.AppendChild(
            AddNode(tcStr, "X08", "xEnder", 1, 60, 0, tr.xEnder, "Endereço do transportador"));
        g.AppendChild(
            AddNode(tcStr, "X09", "xMun", 1, 60, 0, tr.xMun, "Município do transportador"));
        g.AppendChild(AddNode(tcStr, "X10", "UF", 2, 2, 0, tr.UF, "UF do transportador"));
    }
    const TretTransp &r = t.retTransp;
    // The amounts count only when positive, while the CFOP and the municipality count as soon as
    // they are filled. Once the group is open all six tags are requested as required: with only
    // cMunFG set, the four amounts are still passed on, as zero.
    if (r.vServ > 0 || r.vBCRet > 0 || r.pICMSRet > 0 || r.vICMSRet > 0 ||
        !r.CFOP.trimmed().isEmpty() || r.cMunFG != 0) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("retTransp")));
        g.AppendChild(AddNode(tcDe2, "X12", "vServ", 1, 15, 1, F4(r.vServ), "Valor do serviço"));
        g.AppendChild(
            AddNode(tcDe2, "X13", "vBCRet", 1, 15, 1, F4(r.vBCRet), "BC da retenção do ICMS"));
        g.AppendChild(AddNode(TipoPercentual(), "X14", "pICMSRet", 1, 7, 1, F4(r.pICMSRet),
                              "Alíquota da retenção"));
        g.AppendChild(
            AddNode(tcDe2, "X15", "vICMSRet", 1, 15, 1, F4(r.vICMSRet), "Valor do ICMS retido"));
        g.AppendChild(AddNode(tcEsp, "X16", "CFOP", 4, 4, 1, digits(r.CFOP),
                              "CFOP do serviço de transporte"));
        g.AppendChild(
            AddNode(tcInt, "X17", "cMunFG", 7, 7, 1, r.cMunFG, "Município do fato gerador"));
    }
    const TveicTransp &v = t.veicTransp;
    // Any of the three fields opens the group, but inside it only the plate is required. A vehicle
    // known just by its RNTC therefore still asks AddNode for a mandatory placa.
    if (!v.placa.trimmed().isEmpty() || !v.UF.trimmed().isEmpty() || !v.RNTC.trimmed().isEmpty()) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("veicTransp")));
        g.AppendChild(AddNode(tcStr, "X19", "placa", 7, 7, 1, v.placa, "Placa do veículo"));
        g.AppendChild(AddNode(tcStr, "X20", "UF", 2, 2, 0, v.UF, "UF do veículo"));
        g.AppendChild(AddNode(tcStr, "X21", "RNTC", 1, 20, 0, v.RNTC,
                              "Registro nacional de transportador de carga"));
    }
    // There is no blank test here: each item of the collection yields one reboque element, so an
    // item added by mistake shows up in the document.
    for (const auto &reb : t.Reboque) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("reboque")));
        g.AppendChild(AddNode(tcStr, "X23", "placa", 7, 7, 1, reb.placa, "Placa do reboque"));
        g.AppendChild(AddNode(tcStr, "X24", "UF", 2, 2, 0, reb.UF, "UF do reboque"));
        g.AppendChild(AddNode(tcStr, "X25", "RNTC", 1, 20, 0, reb.RNTC, "RNTC do reboque"));
    }
    // The limit only raises an alert; nothing is cut. Five trailers pass silently, while six give
    // the alert and six reboque elements.
    if (t.Reboque.Count() > 5)
        AlertaMaximo("X22", "reboque", "Reboque", 5);
    no.AppendChild(AddNode(tcStr, "X25a", "vagao", 1, 20, 0, t.vagao, "Identificação do vagão"));
    no.AppendChild(AddNode(tcStr, "X25b", "balsa", 1, 20, 0, t.balsa, "Identificação da balsa"));
    for (const auto &vol : t.Vol) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("vol")));
        g.AppendChild(AddNode(tcInt, "X27", "qVol", 1, 15, 0, vol.qVol, "Quantidade de volumes"));
        g.AppendChild(AddNode(tcStr, "X28", "esp", 1, 60, 0, vol.esp, "Espécie dos volumes"));
        g.AppendChild(AddNode(tcStr, "X29", "marca", 1, 60, 0, vol.marca, "Marca dos volumes"));
        g.AppendChild(AddNode(tcStr, "X30", "nVol", 1, 60, 0, vol.nVol, "Numeração dos volumes"));
        g.AppendChild(AddNode(tcDe3, "X31", "pesoL", 1, 15, 0, F4(vol.pesoL), "Peso líquido"));
        g.AppendChild(AddNode(tcDe3, "X32", "pesoB", 1, 15, 0, F4(vol.pesoB), "Peso bruto"));
        // Seals belong to their own volume, so they are appended to g and not to the transport
        // root.
        for (const auto &lacre : vol.Lacres) {
            TFxXmlNode l = g.AppendChild(m_document.CreateElement(QStringLiteral("lacres")));
            l.AppendChild(
                AddNode(tcStr, "X34", "nLacre", 1, 60, 1, lacre.nLacre, "Número do lacre"));
        }
    }
    return no;
}

// Returns an empty node when there is neither an invoice nor an instalment. The two halves are
// independent: instalments without invoice data give a cobr holding only dup elements, and the
// reverse gives only fat.
TFxXmlNode TNFeXmlWriter::Gerar_Cobr() {
    const TCobr &c = m_nfe.Cobr;
    const TFat &f = c.Fat;
    // Amounts are compared with != 0, not > 0 as in the transport retention, so a negative value
    // also opens the invoice group.
    const bool temFatura =
        !f.nFat.trimmed().isEmpty() || f.vOrig != 0 || f.vDesc != 0 || f.vLiq != 0;
    if (!temFatura && c.Dup.Count() == 0)
        return {};
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("cobr"));
    if (temFatura) {
        // One option switches all four invoice fields between required (1) and optional (0). It
        // has no effect on whether the group is opened, nor on the instalments, whose fields are
        // required in either case.
        const int oc = Opcoes().CamposFatObrigatorios ? 1 : 0;
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("fat")));
        g.AppendChild(AddNode(tcStr, "Y03", "nFat", 1, 60, oc, f.nFat, "Número da fatura"));
        g.AppendChild(
            AddNode(tcDe2, "Y04", "vOrig", 1, 15, oc, F4(f.vOrig), "Valor original da fatura"));
        g.AppendChild(AddNode(tcDe2, "Y05", "vDesc", 1, 15, oc, F4(f.vDesc), "Valor do desconto"));
        g.AppendChild(
            AddNode(tcDe2, "Y06", "vLiq", 1, 15, oc, F4(f.vLiq), "Valor líquido da fatura"));
    }
    for (const auto &dup : c.Dup) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("dup")));
        g.AppendChild(AddNode(tcStr, "Y08", "nDup", 1, 60, 1, dup.nDup, "Número da duplicata"));
        g.AppendChild(AddNode(tcDat, "Y09", "dVenc", 10, 10, 1, dup.dVenc, "Data de vencimento"));
        g.AppendChild(AddNode(tcDe2, "Y10", "vDup", 1, 15, 1, F4(dup.vDup), "Valor da duplicata"));
    }
    // Exactly 120 instalments raise no alert; with 121 the alert is added and all 121 remain in
    // the output.
    if (c.Dup.Count() > 120)
        AlertaMaximo("Y07", "dup", "Duplicatas", 120);
    return no;
}

// The pag element is created without any test, so a document with no payments still gets the
// group. Each payment becomes one detPag, and the change is written once for the whole group after
// the last of them.
TFxXmlNode TNFeXmlWriter::Gerar_Pag() {
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("pag"));
    for (const auto &p : m_nfe.pag) {
        TFxXmlNode d = no.AppendChild(m_document.CreateElement(QStringLiteral("detPag")));
        d.AppendChild(AddNode(tcStr, "YA01b", "indPag", 1, 1, 0, EnumToStr(p.indPag),
                              "Indicador da forma de pagamento"));
        d.AppendChild(
            AddNode(tcStr, "YA02", "tPag", 2, 2, 1, EnumToStr(p.tPag), "Meio de pagamento"));
        d.AppendChild(
            AddNode(tcStr, "YA02a", "xPag", 2, 60, 0, p.xPag, "Descrição do meio de pagamento"));
        d.AppendChild(AddNode(tcDe2, "YA03", "vPag", 1, 15, 1, F4(p.vPag), "Valor do pagamento"));
        d.AppendChild(AddNode(tcDat, "YA03a", "dPag", 10, 10, 0, p.dPag, "Data do pagamento"));
        // CNPJPag and UFPag go together: filling either one writes both as required, so half of
        // the pair is passed on for AddNode to judge as a missing mandatory value.
        if (!p.CNPJPag.trimmed().isEmpty() || !p.UFPag.trimmed().isEmpty()) {
            d.AppendChild(AddNode(tcStr, "YA03b", "CNPJPag", 14, 14, 1, digits(p.CNPJPag),
                                  "CNPJ do estabelecimento do pagamento"));
            d.AppendChild(AddNode(tcStr, "YA03c", "UFPag", 2, 2, 1, p.UFPag,
                                  "UF do estabelecimento do pagamento"));
        }
        // Only tpIntegra decides whether card exists. An authorisation number, brand or terminal
        // filled in while tpIntegra is tiNaoInformado does not reach the document.
        if (p.tpIntegra != tiNaoInformado) {
            TFxXmlNode card = d.AppendChild(m_document.CreateElement(QStringLiteral("card")));
            card.AppendChild(AddNode(tcStr, "YA04a", "tpIntegra", 1, 1, 1, EnumToStr(p.tpIntegra),
                                     "Tipo de integração do pagamento"));
            card.AppendChild(
                AddNode(tcStr, "YA05", "CNPJ", 14, 14, 0, digits(p.CNPJ), "CNPJ da credenciadora"));
            card.AppendChild(
                AddNode(tcStr, "YA06", "tBand", 2, 2, 0, EnumToStr(p.tBand), "Bandeira do cartão"));
            card.AppendChild(
                AddNode(tcStr, "YA07", "cAut", 1, 128, 0, p.cAut, "Número de autorização"));
            card.AppendChild(AddNode(tcStr, "YA07a", "CNPJReceb", 14, 14, 0, digits(p.CNPJReceb),
                                     "CNPJ do beneficiário do pagamento"));
            card.AppendChild(AddNode(tcStr, "YA07b", "idTermPag", 1, 40, 0, p.idTermPag,
                                     "Identificador do terminal de pagamento"));
        }
    }
    if (m_nfe.pag.Count() > 100)
        AlertaMaximo("YA01a", "detPag", "Formas de pagamento", 100);
    // The change is a property of the payment collection itself, not of one payment, hence a
    // sibling of the detPag elements.
    no.AppendChild(
        AddNode(tcDe2, "YA09", "vTroco", 1, 15, 0, F4(m_nfe.pag.vTroco), "Valor do troco"));
    return no;
}

// The CNPJ alone decides whether the group exists; an idCadIntTran without it is not written. With
// the CNPJ present, idCadIntTran becomes required.
TFxXmlNode TNFeXmlWriter::Gerar_InfIntermed() {
    const TinfIntermed &i = m_nfe.infIntermed;
    if (i.CNPJ.trimmed().isEmpty())
        return {};
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("infIntermed"));
    no.AppendChild(AddNodeCNPJ("YB02", i.CNPJ));
    no.AppendChild(AddNode(tcStr, "YB03", "idCadIntTran", 2, 60, 1, i.idCadIntTran,
                           "Identificador do intermediador"));
    return no;
}

TFxXmlNode TNFeXmlWriter::Gerar_InfAdic() {
    const TInfAdic &a = m_nfe.InfAdic;
    // The group appears when either text is non-blank or one of the three lists has an item, so an
    // empty infAdic element is never returned.
    if (a.infAdFisco.trimmed().isEmpty() && a.infCpl.trimmed().isEmpty() &&
        a.obsCont.Count() == 0 && a.obsFisco.Count() == 0 && a.procRef.Count() == 0)
        return {};
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("infAdic"));
    no.AppendChild(AddNode(tcStr, "Z02", "infAdFisco", 1, 2000, 0, a.infAdFisco,
                           "Informações adicionais de interesse do fisco"));
    no.AppendChild(AddNode(tcStr, "Z03", "infCpl", 1, 5000, 0, a.infCpl,
                           "Informações complementares de interesse do contribuinte"));
    // Taxpayer and tax authority notes have the same shape and differ only in element name and
    // field id, so one lambda writes both. It captures the root by reference and appends to it
    // directly; the order of the two loops below is therefore the order in the document.
    const auto observacao = [this, &no](const QString &grupo, const QString &id,
                                        const TobsContCollectionItem &obs) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(grupo));
        // The field name becomes an XML attribute and so does not pass through AddNode. Its text
        // filter and its length check have to be done here by hand.
        const QString campo = FiltrarTexto(obs.xCampo);
        // The length is measured after filtering, while the alert quotes the name as the model
        // holds it. A name of 20 characters passes; one of 21 raises the alert and is still
        // written whole.
        if (campo.size() > 20)
            wAlerta(id, "xCampo", "Identificação do campo",
                    QStringLiteral("Tamanho maior que o máximo permitido [") + obs.xCampo + u']');
        g.SetAttribute(QStringLiteral("xCampo"), campo);
        g.AppendChild(AddNode(tcStr, id, "xTexto", 1, 60, 1, obs.xTexto, "Conteúdo do campo"));
    };
    for (const auto &obs : a.obsCont)
        observacao(QStringLiteral("obsCont"), QStringLiteral("Z05"), obs);
    if (a.obsCont.Count() > 10)
        AlertaMaximo("Z04", "obsCont", "Observações do contribuinte", 10);
    for (const auto &obs : a.obsFisco)
        observacao(QStringLiteral("obsFisco"), QStringLiteral("Z08"), obs);
    if (a.obsFisco.Count() > 10)
        AlertaMaximo("Z07", "obsFisco", "Observações do fisco", 10);
    for (const auto &p : a.procRef) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("procRef")));
        g.AppendChild(
            AddNode(tcStr, "Z11", "nProc", 1, 60, 1, p.nProc, "Identificador do processo"));
        g.AppendChild(
            AddNode(tcStr, "Z12", "indProc", 1, 1, 1, EnumToStr(p.indProc), "Origem do processo"));
        g.AppendChild(
            AddNode(tcStr, "Z13", "tpAto", 2, 2, 0, EnumToStr(p.tpAto), "Tipo do ato concessório"));
    }
    // The three lists have separate limits: 10 for each kind of note and 100 for referenced
    // processes. As elsewhere, exceeding one adds an alert and drops no item.
    if (a.procRef.Count() > 100)
        AlertaMaximo("Z10", "procRef", "Processos referenciados", 100);
    return no;
}

TFxXmlNode TNFeXmlWriter::Gerar_Exporta() {
    const TExporta &e = m_nfe.exporta;
    // xLocDespacho is left out of this test: on its own it does not open the group. Either of the
    // other two does, and then both are required.
    if (e.UFSaidaPais.trimmed().isEmpty() && e.xLocExporta.trimmed().isEmpty())
        return {};
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("exporta"));
    no.AppendChild(
        AddNode(tcStr, "ZA02", "UFSaidaPais", 2, 2, 1, e.UFSaidaPais, "UF de saída do país"));
    no.AppendChild(
        AddNode(tcStr, "ZA03", "xLocExporta", 1, 60, 1, e.xLocExporta, "Local de exportação"));
    no.AppendChild(
        AddNode(tcStr, "ZA04", "xLocDespacho", 1, 60, 0, e.xLocDespacho, "Local de despacho"));
    return no;
}

TFxXmlNode TNFeXmlWriter::Gerar_Compra() {
    const TCompra &c = m_nfe.compra;
    // Any of the three references opens the group, and all three are optional inside it, so a
    // purchase known only by its order number is complete.
    if (c.xNEmp.trimmed().isEmpty() && c.xPed.trimmed().isEmpty() && c.xCont.trimmed().isEmpty())
        return {};
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("compra"));
    no.AppendChild(AddNode(tcStr, "ZB02", "xNEmp", 1, 22, 0, c.xNEmp, "Nota de empenho"));
    no.AppendChild(AddNode(tcStr, "ZB03", "xPed", 1, 60, 0, c.xPed, "Pedido"));
    no.AppendChild(AddNode(tcStr, "ZB04", "xCont", 1, 60, 0, c.xCont, "Contrato"));
    return no;
}

TFxXmlNode TNFeXmlWriter::Gerar_Cana() {
    const TCana &c = m_nfe.cana;
    // The harvest is the key of the whole group. While it is blank, daily supplies, deductions and
    // totals in the model are all ignored.
    if (c.safra.trimmed().isEmpty())
        return {};
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("cana"));
    no.AppendChild(AddNode(tcStr, "ZC02", "safra", 4, 9, 1, c.safra, "Safra"));
    no.AppendChild(AddNode(tcStr, "ZC03", "ref", 7, 7, 1, c.ref, "Mês e ano de referência"));
    for (const auto &d : c.fordia) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("forDia")));
        // The day is an attribute, written without padding: day 5 gives dia="5". No check is made
        // here for its range or for a day that occurs twice.
        g.SetAttribute(QStringLiteral("dia"), QString::number(d.dia));
        // Quantities are passed as they are with the tcDe10 type, whereas money amounts go through
        // F4 first. Keep the two apart when adding fields.
        g.AppendChild(AddNode(tcDe10, "ZC06", "qtde", 1, 21, 1, d.qtde, "Quantidade do dia"));
    }
    // These totals are taken from the model. They are not summed from the daily entries above, so
    // whoever fills the model must keep them consistent.
    no.AppendChild(
        AddNode(tcDe10, "ZC07", "qTotMes", 1, 21, 1, c.qTotMes, "Quantidade total do mês"));
    no.AppendChild(
        AddNode(tcDe10, "ZC08", "qTotAnt", 1, 21, 1, c.qTotAnt, "Quantidade total anterior"));
    no.AppendChild(
        AddNode(tcDe10, "ZC09", "qTotGer", 1, 21, 1, c.qTotGer, "Quantidade total geral"));
    for (const auto &d : c.deduc) {
        TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("deduc")));
        g.AppendChild(AddNode(tcStr, "ZC11", "xDed", 1, 60, 1, d.xDed, "Descrição da dedução"));
        g.AppendChild(AddNode(tcDe2, "ZC12", "vDed", 1, 15, 1, F4(d.vDed), "Valor da dedução"));
    }
    // As with the quantities, vTotDed and vLiqFor are the caller's figures and are not derived
    // from the deduc items or from vFor.
    no.AppendChild(AddNode(tcDe2, "ZC13", "vFor", 1, 15, 1, F4(c.vFor), "Valor dos fornecimentos"));
    no.AppendChild(
        AddNode(tcDe2, "ZC14", "vTotDed", 1, 15, 1, F4(c.vTotDed), "Valor total das deduções"));
    no.AppendChild(AddNode(tcDe2, "ZC15", "vLiqFor", 1, 15, 1, F4(c.vLiqFor),
                           "Valor líquido dos fornecimentos"));
    return no;
}

TFxXmlNode TNFeXmlWriter::Gerar_InfRespTec() {
    // The reference is not const because this method writes the token id and hash back into the
    // model, where they stay after the XML has been built.
    TinfRespTec &r = m_nfe.infRespTec;
    if (r.CNPJ.trimmed().isEmpty())
        return {};
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("infRespTec"));
    no.AppendChild(AddNodeCNPJ("ZD02", r.CNPJ));
    no.AppendChild(AddNode(tcStr, "ZD04", "xContato", 2, 60, 1, r.xContato, "Pessoa de contato"));
    no.AppendChild(AddNode(tcStr, "ZD05", "email", 6, 60, 1, r.email, "E-mail de contato"));
    no.AppendChild(AddNode(tcStr, "ZD06", "fone", 6, 14, 1, digits(r.fone), "Telefone de contato"));
    // A token configured on the writer replaces any id and hash already in the model. Both an id
    // above zero and a non-blank token are needed; otherwise the stored pair is left alone and the
    // test further down decides whether it is written.
    if (IdCSRT > 0 && !CSRT.trimmed().isEmpty()) {
        // hashCSRT: Base64 of the SHA-1 of the token immediately followed by the access key.
        r.idCSRT = IdCSRT;
        // The key is part of the hashed text, so m_chave must already hold the final access key
        // when this runs. The token is trimmed first, since a stray space would give a different
        // hash.
        r.hashCSRT = QString::fromLatin1(
            QCryptographicHash::hash((CSRT.trimmed() + m_chave).toUtf8(), QCryptographicHash::Sha1)
                .toBase64());
    }
    // A document read back keeps its stored token hash even where no token is configured.
    if (r.idCSRT > 0 && !r.hashCSRT.isEmpty()) {
        no.AppendChild(
            AddNode(tcInt, "ZD08", "idCSRT", 2, 2, 1, r.idCSRT, "Identificador do CSRT"));
        // The fixed length of 28 follows from the algorithm: SHA-1 gives 20 bytes, and Base64
        // turns them into 7 blocks of 4 characters, the last one padded.
        no.AppendChild(
            AddNode(tcStr, "ZD09", "hashCSRT", 28, 28, 1, r.hashCSRT, "Hash do CSRT", false));
    }
    return no;
}

TFxXmlNode TNFeXmlWriter::Gerar_InfSolicNFF() {
    if (m_nfe.infSolicNFF.xSolic.trimmed().isEmpty())
        return {};
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("infSolicNFF"));
    no.AppendChild(AddNode(tcStr, "ZE02", "xSolic", 2, 5000, 1, m_nfe.infSolicNFF.xSolic,
                           "Solicitação do pedido"));
    return no;
}

// The layout allows either pesticides or a transit guide, not both. When the list has items it
// wins, and a guide that is also filled in is not written.
TFxXmlNode TNFeXmlWriter::Gerar_Agropecuario() {
    const TAgropecuario &a = m_nfe.agropecuario;
    if (a.defensivo.Count() == 0 && a.guiaTransito.tpGuia == tgNenhum)
        return {};
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("agropecuario"));
    if (a.defensivo.Count() > 0) {
        for (const auto &d : a.defensivo) {
            TFxXmlNode g = no.AppendChild(m_document.CreateElement(QStringLiteral("defensivo")));
            g.AppendChild(AddNode(tcStr, "ZF04", "nReceituario", 1, 30, 1, d.nReceituario,
                                  "Número do receituário"));
            g.AppendChild(AddNode(tcStr, "ZF05", "CPFRespTec", 11, 11, 1, digits(d.CPFRespTec),
                                  "CPF do responsável técnico"));
        }
        if (a.defensivo.Count() > 20)
            AlertaMaximo("ZF03", "defensivo", "Defensivos", 20);
    } else {
        // Reaching this branch means the list is empty, and the early return has already excluded
        // tgNenhum, so the guide type is known to be set.
        const TguiaTransito &g = a.guiaTransito;
        TFxXmlNode n = no.AppendChild(m_document.CreateElement(QStringLiteral("guiaTransito")));
        n.AppendChild(
            AddNode(tcStr, "ZF07", "tpGuia", 1, 1, 1, EnumToStr(g.tpGuia), "Tipo da guia"));
        n.AppendChild(AddNode(tcStr, "ZF08", "UFGuia", 2, 2, 1, g.UFGuia, "UF da guia"));
        n.AppendChild(AddNode(tcStr, "ZF09", "serieGuia", 1, 9, 0, g.serieGuia, "Série da guia"));
        n.AppendChild(AddNode(tcStr, "ZF10", "nGuia", 1, 9, 1, g.nGuia, "Número da guia"));
    }
    return no;
}

// There is no test for missing data: qrCode and urlChave are both attempted whatever they hold.
// The caller decides whether the document needs the supplement.
TFxXmlNode TNFeXmlWriter::Gerar_InfNFeSupl() {
    const TinfNFeSupl &s = m_nfe.infNFeSupl;
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("infNFeSupl"));
    TFxXmlNode qr = no.AppendChild(m_document.CreateElement(QStringLiteral("qrCode")));
    // An address carrying its data in a single p parameter is stored as ordinary text. Other forms
    // go into a CDATA section, where characters such as the & between query parameters stand
    // unescaped.
    if (s.qrCode.contains(QLatin1String("?p=")))
        qr.SetContent(s.qrCode.trimmed());
    else
        qr.AddCData(s.qrCode.trimmed());
    no.AppendChild(AddNode(tcStr, "ZX03", "urlChave", 21, 85, 1, s.urlChave,
                           "URL de consulta por chave", false));
    return no;
}

// Tries the stored protocol text first and composes the group from the model only when that gives
// a null node: no stored text, text that does not parse, a root other than protNFe, or a protocol
// number or key that differs from the model. Those two fields are the only ones compared.
TFxXmlNode TNFeXmlWriter::Gerar_ProtNFe() {
    const TProcNFe &p = m_nfe.procNFe;
    // The protocol is the authority's (signed) text: as read, it goes back unchanged.
    if (const TFxXmlNode lido = Gerar_ProtNFeLido(); !lido.isNull())
        return lido;
    TFxXmlNode no = m_document.CreateElement(QStringLiteral("protNFe"));
    no.SetAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
    // The fields are added with AddChild instead of AddNode, so no id, length limit or required
    // flag is declared for them. Each is written even when its model value is empty.
    TFxXmlNode inf = no.AddChild(QStringLiteral("infProt"));
    inf.AddChild(QStringLiteral("tpAmb"), EnumToStr(p.tpAmb));
    inf.AddChild(QStringLiteral("verAplic"), p.verAplic);
    inf.AddChild(QStringLiteral("chNFe"), p.chNFe);
    inf.AddChild(QStringLiteral("dhRecbto"), DataHora(p.dhRecbto));
    inf.AddChild(QStringLiteral("nProt"), p.nProt);
    inf.AddChild(QStringLiteral("digVal"), p.digVal);
    inf.AddChild(QStringLiteral("cStat"), QString::number(p.cStat));
    inf.AddChild(QStringLiteral("xMotivo"), p.xMotivo);
    // The authority's message to the taxpayer, when it sent one, stays with the protocol.
    if (p.cMsg > 0) {
        // The code and its text form a pair governed by cMsg alone; an xMsg with cMsg at zero is
        // not written.
        inf.AddChild(QStringLiteral("cMsg"), QString::number(p.cMsg));
        inf.AddChild(QStringLiteral("xMsg"), p.xMsg);
    }
    return no;
}
