/*
 * Builds the strings printed for one item row, reading the component's settings at the moment of
 * each call. Descricao starts from the product name and appends optional parts in a fixed order:
 * additional text, approximate taxes, specific details, then the order reference. Those parts
 * begin with the text from Separador, so they can be joined without checking what came before.
 * Valores formats through Quantidade and ValorUnitario, which choose between decimals and a mask.
 * The settings are held by reference, so the component must outlive this object.
 */
#include "DANFeTextoItem.h"

#include "DANFeFormato.h"
#include "TFxNFeDANFeRL.h"
#include "TNFe.h"

namespace {

// The separator goes in front of the label, so the result can be glued straight onto existing
// text. A blank value adds nothing, which keeps labels without content off the print.
void acrescentar(QString &texto, const QString &separador, const QString &rotulo,
                 const QString &valor) {
    if (!valor.trimmed().isEmpty())
        texto += separador + rotulo + QStringLiteral(": ") + valor.trimmed();
}

} // namespace

DANFeTextoItem::DANFeTextoItem(const TFxNFeDANFeRL &config, const QString &quebraLinha)
    : m_config(config), m_quebraLinha(quebraLinha) {}

QString DANFeTextoItem::Separador() const {
    return m_config.QuebraLinhaEmDetalhamentos ? QStringLiteral("\n") : QStringLiteral(" - ");
}

QString DANFeTextoItem::Codigo(const TProd &prod) const {
    const QString ean = prod.cEAN.trimmed();
    // The literal "SEM GTIN", in any letter case, marks a product without a barcode, so it falls
    // back to the internal code just as an empty EAN does.
    if (m_config.ImprimeCodigoEan && !ean.isEmpty() &&
        ean.compare(QLatin1String("SEM GTIN"), Qt::CaseInsensitive) != 0)
        return ean;
    return prod.cProd.trimmed();
}

QString DANFeTextoItem::Descricao(const TDetCollectionItem &det) const {
    const QString separador = Separador();
    QString texto = det.Prod.xProd;
    if (m_config.ExibeInforAdicProduto == infDescricao) {
        QString adicional = det.infAdProd.trimmed();
        // An empty search string would match at every position and scatter separators through the
        // text, hence the guard.
        if (!m_quebraLinha.isEmpty())
            adicional.replace(m_quebraLinha, separador, Qt::CaseInsensitive);
        if (!adicional.isEmpty())
            texto += separador + adicional;
    }
    if (m_config.ExibeTotalTributosItem && det.Imposto.vTotTrib.count() != 0)
        texto += separador + tributos(det);
    if (m_config.ImprimeDetalhamentoEspecifico)
        texto += detalhamentoEspecifico(det.Prod);
    if (m_config.ImprimeXPedNItemPed &&
        (!det.Prod.xPed.isEmpty() || !det.Prod.nItemPed.isEmpty())) {
        // The leading semicolon is a placeholder that becomes the separator below. With " - ",
        // order 4500 and item 10 give " - N.Pedido = 4500  N.Item = 10". Semicolons inside the
        // order fields are replaced as well.
        QString pedido = QStringLiteral(";N.Pedido = ") + det.Prod.xPed +
                         QStringLiteral("  N.Item = ") + det.Prod.nItemPed;
        pedido.replace(QLatin1Char(';'), separador);
        texto += pedido;
    }
    return texto;
}

// The percentage is taken over the product value, or over product plus freight, other costs,
// insurance, IPI and ICMS-ST under ptValorNF. Taxes of 30 over a base of 200 give 30 * 100 / 200 =
// 15. A zero base drops the percentage and leaves just the amount, avoiding a division by zero.
QString DANFeTextoItem::tributos(const TDetCollectionItem &det) const {
    const TProd &p = det.Prod;
    double base = p.vProd;
    if (m_config.TributosPercentual == ptValorNF)
        base = double(p.vProd) + double(p.vFrete) + double(p.vOutro) + double(p.vSeg) +
               double(det.Imposto.IPI.vIPI) + double(det.Imposto.ICMS.vICMSST);
    QString texto =
        QStringLiteral("Val Aprox Tributos: ") + DANFeFormato::Valor(det.Imposto.vTotTrib);
    if (base != 0)
        texto += QStringLiteral(" (") +
                 DANFeFormato::Valor(double(det.Imposto.vTotTrib) * 100.0 / base) +
                 QStringLiteral("%)");
    return texto;
}

// Vehicle and fuel are single records, so a filled chassis or ANP code decides whether their group
// prints. Medicines, batches and weapons are lists, and an empty list adds nothing.
QString DANFeTextoItem::detalhamentoEspecifico(const TProd &prod) const {
    const QString s = Separador();
    QString texto;
    const TveicProd &v = prod.veicProd;
    if (!v.chassi.trimmed().isEmpty()) {
        acrescentar(texto, s, QStringLiteral("CHASSI"), v.chassi);
        acrescentar(texto, s, QStringLiteral("COR"), v.xCor);
        acrescentar(texto, s, QStringLiteral("POTÊNCIA"), v.pot);
        acrescentar(texto, s, QStringLiteral("CILINDRADAS"), v.cilin);
        acrescentar(texto, s, QStringLiteral("Nº DO MOTOR"), v.nMotor);
        acrescentar(texto, s, QStringLiteral("Nº DE SÉRIE"), v.nSerie);
        acrescentar(texto, s, QStringLiteral("COMBUSTÍVEL"), v.tpComb);
        acrescentar(texto, s, QStringLiteral("MODELO"), v.cMod);
        // A year of 0 would become the non-blank text "0" and slip past the blank check in
        // acrescentar, so unset years are filtered here.
        if (v.anoMod > 0)
            acrescentar(texto, s, QStringLiteral("ANO MODELO"), QString::number(v.anoMod));
        if (v.anoFab > 0)
            acrescentar(texto, s, QStringLiteral("ANO FABRICAÇÃO"), QString::number(v.anoFab));
    }
    for (const TMedCollectionItem &m : prod.med) {
        acrescentar(texto, s, QStringLiteral("CÓDIGO ANVISA"), m.cProdANVISA);
        acrescentar(texto, s, QStringLiteral("MOTIVO ISENÇÃO"), m.xMotivoIsencao);
        if (m.vPMC.count() != 0)
            acrescentar(texto, s, QStringLiteral("PMC R$"), DANFeFormato::Valor(m.vPMC));
    }
    for (const TrastroCollectionItem &r : prod.Rastro) {
        acrescentar(texto, s, QStringLiteral("LOTE"), r.nLote);
        // The batch quantity follows the same decimals or mask as the item's own quantity.
        acrescentar(texto, s, QStringLiteral("QTDE"), Quantidade(r.qLote));
        acrescentar(texto, s, QStringLiteral("FABRICAÇÃO"), DANFeFormato::Data(r.dFab));
        acrescentar(texto, s, QStringLiteral("VALIDADE"), DANFeFormato::Data(r.dVal));
        acrescentar(texto, s, QStringLiteral("CÓD. AGREGAÇÃO"), r.cAgreg);
    }
    for (const TArmaCollectionItem &a : prod.arma) {
        acrescentar(texto, s, QStringLiteral("TIPO DA ARMA"),
                    a.tpArma == taUsoPermitido ? QStringLiteral("USO PERMITIDO")
                                               : QStringLiteral("USO RESTRITO"));
        acrescentar(texto, s, QStringLiteral("Nº DE SÉRIE DA ARMA"), a.nSerie);
        acrescentar(texto, s, QStringLiteral("Nº DE SÉRIE DO CANO"), a.nCano);
        acrescentar(texto, s, QStringLiteral("DESCRIÇÃO DA ARMA"), a.descr);
    }
    const Tcomb &c = prod.comb;
    if (!c.cProdANP.trimmed().isEmpty()) {
        acrescentar(texto, s, QStringLiteral("CÓDIGO ANP"), c.cProdANP);
        acrescentar(texto, s, QStringLiteral("DESCRIÇÃO ANP"), c.descANP);
        acrescentar(texto, s, QStringLiteral("CODIF"), c.CODIF);
        if (c.qTemp.count() != 0)
            acrescentar(texto, s, QStringLiteral("QTDE. À TEMPERATURA AMBIENTE"),
                        DANFeFormato::Valor(c.qTemp, 4));
        acrescentar(texto, s, QStringLiteral("UF DE CONSUMO"), c.UFCons);
    }
    return texto;
}

QString DANFeTextoItem::InfAdicional(const TDetCollectionItem &det) const {
    QString texto = det.infAdProd.trimmed();
    if (!m_quebraLinha.isEmpty())
        texto.replace(m_quebraLinha, QStringLiteral("\n"), Qt::CaseInsensitive);
    return texto;
}

// Service items, recognised by a filled cListServ, print no code. The others print the origin
// followed by the CST, or by the CSOSN when the issuer's regime is Simples Nacional or MEI. CST
// 02, 15, 53 and 61 are printed as CST even for those regimes. Origin 0 with CSOSN 102 reads 0102.
QString DANFeTextoItem::CST(const TNFe &nfe, const TDetCollectionItem &det) const {
    if (!det.Imposto.ISSQN.cListServ.trimmed().isEmpty())
        return {};
    const TICMS &icms = det.Imposto.ICMS;
    const bool simples = nfe.Emit.CRT == crtSimplesNacional || nfe.Emit.CRT == crtMEI;
    const bool monofasico =
        icms.CST == cst02 || icms.CST == cst15 || icms.CST == cst53 || icms.CST == cst61;
    const QString origem = EnumToStr(icms.orig);
    if (!simples || monofasico)
        return origem + EnumToStr(icms.CST);
    return origem + EnumToStr(icms.CSOSN);
}

QString DANFeTextoItem::Quantidade(double quantidade) const {
    const TCasasDecimais &c = m_config.CasasDecimais;
    return c.Formato == tdetMascara ? DANFeFormato::Mascara(quantidade, c.MaskqCom)
                                    : DANFeFormato::Valor(quantidade, c.qCom);
}

QString DANFeTextoItem::ValorUnitario(double valor) const {
    const TCasasDecimais &c = m_config.CasasDecimais;
    return c.Formato == tdetMascara ? DANFeFormato::Mascara(valor, c.MaskvUnCom)
                                    : DANFeFormato::Valor(valor, c.vUnCom);
}

QString DANFeTextoItem::Aliquota(double aliquota) const {
    const TCasasDecimais &c = m_config.CasasDecimais;
    return c.Formato == tdetMascara ? DANFeFormato::Mascara(aliquota, c.MaskAliquota)
                                    : DANFeFormato::Valor(aliquota, c.Aliquota);
}

// The three texts are separate columns of the row, so when both units are shown the taxable
// figures go on a second line within each column: units CX and UN give "CX", a line break, then
// "UN". A blank unit or a non-positive figure leaves its second line out.
DANFeTextoItem::UnidadeQuantidadeValor DANFeTextoItem::Valores(const TProd &prod) const {
    switch (m_config.ImprimeValor) {
    case iuTributavel:
        return {prod.uTrib, Quantidade(prod.qTrib), ValorUnitario(prod.vUnTrib)};
    case iuComercialETributavel:
        if (prod.uCom != prod.uTrib) {
            UnidadeQuantidadeValor v{prod.uCom, Quantidade(prod.qCom), ValorUnitario(prod.vUnCom)};
            if (!prod.uTrib.trimmed().isEmpty())
                v.unidade += QLatin1Char('\n') + prod.uTrib.trimmed();
            if (prod.qTrib.count() > 0)
                v.quantidade += QLatin1Char('\n') + Quantidade(prod.qTrib);
            if (prod.vUnTrib > 0)
                v.valorUnitario += QLatin1Char('\n') + ValorUnitario(prod.vUnTrib);
            return v;
        }
        // Equal units would only repeat the same data, so this case ends up as the commercial one.
        [[fallthrough]];
    case iuComercial:
        break;
    }
    return {prod.uCom, Quantidade(prod.qCom), ValorUnitario(prod.vUnCom)};
}
