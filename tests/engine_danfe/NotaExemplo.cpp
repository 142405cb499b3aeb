/*
 * Builds the sample notes that tests print or read, together with their XML forms. Rica and
 * Simples both start with cabecalho and then protocolo, add lines through item and sum the stored
 * values into the totals, so the figures agree with each other. Rica fills nearly every block
 * once, while Simples takes the number of items and leaves the rest out. XmlProcessado and
 * XmlCartaCorrecao turn a note already filled this way into XML, both relying on the key in
 * infNFe.ID. Tests compare against these literals, so a changed value can break expectations
 * elsewhere.
 */
#include "NotaExemplo.h"

#include "TDetEvento.h"
#include "TNFe.h"
#include "TNFeXmlWriter.h"

#include <QDateTime>

namespace {

// The date has no explicit zone, so it is read as local time.
TDateTime quando(int ano, int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0) {
    return DateTimeUtil::fromQDateTime(
        QDateTime(QDate(ano, mes, dia), QTime(hora, minuto, segundo)));
}

void cabecalho(TNFe &nfe) {
    // The prefix NFe is followed by the 44-digit key, which repeats fields set below: state 35,
    // 2501 for the month of issue, the issuer's CNPJ, model 55, series 001 and number 000001234.
    // Change a field and its digits together.
    nfe.infNFe.ID = QStringLiteral("NFe35250112345678000195550010000012341123456787");
    nfe.infNFe.Versao = 4.0;
    TIde &ide = nfe.Ide;
    ide.cUF = 35;
    ide.natOp = QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS");
    ide.modelo = 55;
    ide.serie = 1;
    ide.nNF = 1234;
    ide.dEmi = quando(2025, 1, 15, 9, 30);
    ide.dSaiEnt = quando(2025, 1, 15, 14, 5, 30);
    ide.tpNF = tnSaida;
    ide.tpEmis = teNormal;
    ide.tpAmb = taProducao;

    TEmit &e = nfe.Emit;
    e.CNPJCPF = QStringLiteral("12345678000195");
    e.xNome = QStringLiteral("DISTRIBUIDORA PAULISTA DE ALIMENTOS E BEBIDAS LTDA");
    e.xFant = QStringLiteral("DISTRIBUIDORA PAULISTA");
    e.IE = QStringLiteral("111222333444");
    e.CRT = crtRegimeNormal;
    e.enderEmit.xLgr = QStringLiteral("AVENIDA DOS BANDEIRANTES");
    e.enderEmit.nro = QStringLiteral("1500");
    e.enderEmit.xCpl = QStringLiteral("GALPÃO 3");
    e.enderEmit.xBairro = QStringLiteral("VILA OLÍMPIA");
    e.enderEmit.cMun = 3550308;
    e.enderEmit.xMun = QStringLiteral("SÃO PAULO");
    e.enderEmit.UF = QStringLiteral("SP");
    // Postal codes are numbers here, so the leading zero of 04553-000 is lost and has to be
    // restored when printing.
    e.enderEmit.CEP = 4553000;
    e.enderEmit.fone = QStringLiteral("1130456789");

    TDest &d = nfe.Dest;
    d.CNPJCPF = QStringLiteral("98765432000110");
    d.xNome = QStringLiteral("SUPERMERCADO BOA ESPERANÇA LTDA");
    d.IE = QStringLiteral("123456789");
    d.EnderDest.xLgr = QStringLiteral("RUA DAS ACÁCIAS");
    d.EnderDest.nro = QStringLiteral("250");
    d.EnderDest.xCpl = QStringLiteral("LOJA 2");
    d.EnderDest.xBairro = QStringLiteral("CENTRO");
    d.EnderDest.cMun = 3509502;
    d.EnderDest.xMun = QStringLiteral("CAMPINAS");
    d.EnderDest.UF = QStringLiteral("SP");
    d.EnderDest.CEP = 13010050;
    d.EnderDest.fone = QStringLiteral("19987654321");
}

// Must run after cabecalho, since the protocol's key is cut from infNFe.ID, without the three
// letters of its prefix.
void protocolo(TNFe &nfe) {
    nfe.procNFe.cStat = 100;
    nfe.procNFe.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    nfe.procNFe.nProt = QStringLiteral("135250000123456");
    nfe.procNFe.dhRecbto = quando(2025, 1, 15, 9, 31, 12);
    nfe.procNFe.chNFe = nfe.infNFe.ID.mid(3);
}

// Appends one line whose amounts all derive from quantity and unit value. The caller supplies n,
// which is one more than the index of the line in nfe.Det when lines are added in order.
void item(TNFe &nfe, int n, const QString &codigo, const QString &descricao, double quantidade,
          double unitario, double aliquota) {
    TDetCollectionItem &det = nfe.Det.Add();
    TProd &p = det.Prod;
    p.nItem = n;
    p.cProd = codigo;
    p.cEAN = QStringLiteral("SEM GTIN");
    p.xProd = descricao;
    p.NCM = QStringLiteral("21069090");
    p.CFOP = QStringLiteral("5102");
    p.uCom = QStringLiteral("CX");
    p.qCom = quantidade;
    p.vUnCom = unitario;
    p.vProd = quantidade * unitario;
    // Taxable unit, quantity and value repeat the commercial ones, so this item does not exercise
    // any difference between them.
    p.uTrib = QStringLiteral("CX");
    p.qTrib = quantidade;
    p.vUnTrib = unitario;
    TICMS &icms = det.Imposto.ICMS;
    icms.orig = oeNacional;
    icms.CST = cst00;
    icms.vBC = double(p.vProd);
    icms.pICMS = aliquota;
    // The rate is a percentage: the first item of Rica has 10 * 12.5 = 125.00 and, at 12, a tax of
    // 15.00.
    icms.vICMS = double(p.vProd) * aliquota / 100;
    det.Imposto.vTotTrib = double(p.vProd) * 0.3145;
}

} // namespace

namespace NotaExemplo {

void Rica(TNFe &nfe) {
    cabecalho(nfe);
    protocolo(nfe);
    const char *produtos[] = {"ARROZ TIPO 1 LONGO FINO 5KG",
                              "FEIJÃO CARIOCA TIPO 1 1KG",
                              "AÇÚCAR REFINADO 1KG",
                              "CAFÉ TORRADO E MOÍDO 500G",
                              "ÓLEO DE SOJA REFINADO 900ML",
                              "MACARRÃO ESPAGUETE Nº 8 500G",
                              "FARINHA DE TRIGO ESPECIAL 1KG",
                              "LEITE INTEGRAL UHT 1L",
                              "MOLHO DE TOMATE TRADICIONAL 340G",
                              "SARDINHA EM ÓLEO 125G",
                              "BISCOITO CREAM CRACKER 200G",
                              "SABÃO EM PÓ MULTIAÇÃO 1KG"};
    double total = 0, icms = 0, tributos = 0;
    for (int i = 0; i < 12; ++i) {
        item(nfe, i + 1, QStringLiteral("%1").arg(1001 + i * 7), QString::fromUtf8(produtos[i]),
             10 + i * 3, 12.5 + i * 1.75, i % 3 == 0 ? 12 : 18);
        // The sums read the stored line back instead of repeating the formulas, so the totals
        // follow any change made in item. Det[i] is the line just added only because the note came
        // in without items.
        const TDetCollectionItem &det = nfe.Det[i];
        total += det.Prod.vProd;
        icms += det.Imposto.ICMS.vICMS;
        tributos += det.Imposto.vTotTrib;
    }
    // Extras go to separate lines: index 1 gets a text with the break character, index 2 an order
    // reference and index 4 a discount.
    nfe.Det[1].infAdProd = QStringLiteral("LOTE 2025-01|VALIDADE 12/2025");
    nfe.Det[2].Prod.xPed = QStringLiteral("PC-7781");
    nfe.Det[2].Prod.nItemPed = QStringLiteral("3");
    nfe.Det[4].Prod.vDesc = 15.0;

    TICMSTot &t = nfe.Total.ICMSTot;
    t.vBC = total;
    t.vICMS = icms;
    t.vProd = total;
    t.vFrete = 120.0;
    t.vSeg = 35.5;
    // Equals the discount of the one discounted line, so both places must change together.
    t.vDesc = 15.0;
    t.vOutro = 10.0;
    // The products add up to 7786.50; with freight, insurance and other costs added and the
    // discount taken off, the note is worth 7937.00.
    t.vNF = total + 120.0 + 35.5 - 15.0 + 10.0;
    t.vTotTrib = tributos;

    nfe.Transp.modFrete = mfContaEmitente;
    nfe.Transp.Transporta.CNPJCPF = QStringLiteral("11222333000181");
    nfe.Transp.Transporta.xNome = QStringLiteral("TRANSPORTADORA RODOVIÁRIA VALE DO PARAÍBA LTDA");
    nfe.Transp.Transporta.IE = QStringLiteral("555666777888");
    nfe.Transp.Transporta.xEnder = QStringLiteral("RODOVIA PRESIDENTE DUTRA, KM 150");
    nfe.Transp.Transporta.xMun = QStringLiteral("SÃO JOSÉ DOS CAMPOS");
    nfe.Transp.Transporta.UF = QStringLiteral("SP");
    nfe.Transp.veicTransp.placa = QStringLiteral("ABC1D23");
    nfe.Transp.veicTransp.UF = QStringLiteral("SP");
    nfe.Transp.veicTransp.RNTC = QStringLiteral("12345678");
    const char *especies[] = {"CAIXA", "FARDO", "PALLET"};
    for (int i = 0; i < 3; ++i) {
        TVolCollectionItem &v = nfe.Transp.Vol.Add();
        // The volumes fall in steps: 40, 25 and 10 pieces, with gross weights 350.75, 250.75 and
        // 150.75. The first gross weight and the mark DPA are quoted in kCorrecao.
        v.qVol = 40 - i * 15;
        v.esp = QString::fromUtf8(especies[i]);
        v.marca = QStringLiteral("DPA");
        v.nVol = QStringLiteral("%1").arg(i + 1);
        v.pesoB = 350.75 - i * 100;
        v.pesoL = 330.5 - i * 100;
    }

    for (int i = 0; i < 5; ++i) {
        TDupCollectionItem &dup = nfe.Cobr.Dup.Add();
        // Pads the number to three digits, 001 to 005. The instalments fall due on the 15th of
        // each month from February to June.
        dup.nDup = QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        dup.dVenc = quando(2025, 2 + i, 15);
        // 7937.00 / 5 = 1587.40 exactly, so the instalments add up to the invoice without a
        // leftover cent.
        dup.vDup = double(t.vNF) / 5;
    }
    nfe.Cobr.Fat.nFat = QStringLiteral("1234");
    nfe.Cobr.Fat.vOrig = double(t.vNF);
    nfe.Cobr.Fat.vLiq = double(t.vNF);
    TpagCollectionItem &pag = nfe.pag.Add();
    pag.tPag = fpBoletoBancario;
    pag.vPag = double(t.vNF);

    // The delivery place shares the first eight CNPJ digits with the recipient but has branch
    // 0002, so the two addresses can be told apart in print.
    nfe.Entrega.CNPJCPF = QStringLiteral("98765432000200");
    nfe.Entrega.xNome = QStringLiteral("SUPERMERCADO BOA ESPERANÇA - FILIAL");
    nfe.Entrega.xLgr = QStringLiteral("AVENIDA JOHN BOYD DUNLOP");
    nfe.Entrega.nro = QStringLiteral("3900");
    nfe.Entrega.xBairro = QStringLiteral("JARDIM IPAUSSURAMA");
    nfe.Entrega.xMun = QStringLiteral("CAMPINAS");
    nfe.Entrega.UF = QStringLiteral("SP");
    nfe.Entrega.CEP = 13060904;

    TNFrefCollectionItem &ref = nfe.Ide.NFref.Add();
    ref.refNFe = QStringLiteral("35241212345678000195550010000011111000011110");
    nfe.InfAdic.infAdFisco = QStringLiteral("ICMS RECOLHIDO CONFORME RICMS/SP");
    TobsContCollectionItem &obs = nfe.InfAdic.obsCont.Add();
    obs.xCampo = QStringLiteral("Vendedor");
    obs.xTexto = QStringLiteral("JOÃO DA SILVA");
    // The break characters split this text into three lines.
    nfe.InfAdic.infCpl = QStringLiteral(
        "PEDIDO DE COMPRA 7781 - ENTREGA AGENDADA PARA 16/01/2025 NO PERÍODO DA MANHÃ|"
        "VALOR APROXIMADO DOS TRIBUTOS CONFORME LEI 12.741/2012, FONTE IBPT|"
        "NÃO ACEITAMOS DEVOLUÇÃO DE MERCADORIAS SEM PRÉVIO AVISO");
    nfe.procNFe.xMsg = QStringLiteral("Mensagem da SEFAZ para o contribuinte.");
}

// Makes a note of any length, for instance to fill several pages. With zero items the note keeps
// its header and protocol and the totals are zero.
void Simples(TNFe &nfe, int itens) {
    cabecalho(nfe);
    protocolo(nfe);
    double total = 0;
    for (int i = 0; i < itens; ++i) {
        // Quantity cycles through 1 to 7 and price through 9.90 to 21.90, so neighbouring lines
        // differ. For i = 7 the line is P00008 with quantity 1 and price 16.90.
        item(nfe, i + 1, QStringLiteral("P%1").arg(i + 1, 5, 10, QLatin1Char('0')),
             QStringLiteral("PRODUTO DE TESTE NÚMERO %1").arg(i + 1), 1 + i % 7, 9.9 + i % 13, 18);
        total += nfe.Det[i].Prod.vProd;
    }
    // Only these two totals are filled. The ICMS total stays unset although each item carries tax,
    // so a test that needs it must set it.
    nfe.Total.ICMSTot.vProd = total;
    nfe.Total.ICMSTot.vNF = total;
}

} // namespace NotaExemplo

namespace NotaExemplo {

// XmlCartaCorrecao inserts this text without escaping, so it must not contain an ampersand or a
// less-than sign.
const QString kCorrecao = QStringLiteral(
    "Onde se lê PESO BRUTO 350,750 KG leia-se PESO BRUTO 352,100 KG. Onde se lê MARCA DPA "
    "leia-se MARCA DPA ALIMENTOS.");

// Changes the note it is given as well as returning its XML. The note needs its key and protocol
// filled beforehand, as Rica and Simples do.
QByteArray XmlProcessado(TNFe &nfe) {
    // A fixed code keeps the key of the model; the writer would draw a new one for a blank code.
    if (nfe.Ide.cNF <= 0)
        nfe.Ide.cNF = nfe.infNFe.ID.mid(3 + 35, 8).toInt();
    nfe.procNFe.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    nfe.procNFe.digVal = QStringLiteral("bWFpcyB1bSBkaWdlc3QgZGUgdGVzdGU=");
    // With a protocol number the writer wraps the document and its protocol in nfeProc.
    TNFeXmlWriter writer(nfe);
    // Accented names survive, so that the prints show what the reader read.
    writer.Opcoes().RetirarAcentos = false;
    writer.GerarXml();
    // Copied again after generation, so that the protocol in memory names the key infNFe.ID holds
    // by then.
    nfe.procNFe.chNFe = nfe.infNFe.ID.mid(3);
    return writer.Xml();
}

QByteArray XmlCartaCorrecao(const TNFe &nfe) {
    const QString chave = nfe.infNFe.ID.mid(3);
    // The state, the environment, the dates and the event protocol are fixed in the template; the
    // state 35 matches the one set by cabecalho. The key, %1, appears both in the event and in its
    // reply.
    const QString texto = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe "
        "xmlns=\"http://www.portalfiscal.inf.br/"
        "nfe\" versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"%5\"><cOrgao>35"
        "</cOrgao><tpAmb>1</tpAmb><CNPJ>%2</CNPJ><chNFe>%1</"
        "chNFe><dhEvento>2025-01-20T10:15:00-03:00"
        "</dhEvento><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento><verEvento>1.00</"
        "verEvento>"
        "<detEvento versao=\"1.00\"><descEvento>Carta de Correcao</descEvento><xCorrecao>%3"
        "</xCorrecao><xCondUso>%4</xCondUso></detEvento></infEvento></evento><retEvento "
        "versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><verAplic>SP_EVENTOS_PL_100</"
        "verAplic><cOrgao>35"
        "</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a "
        "NF-e</xMotivo><chNFe>%1"
        "</chNFe><tpEvento>110110</tpEvento><xEvento>Carta de Correção registrada</xEvento>"
        "<nSeqEvento>1</nSeqEvento><dhRegEvento>2025-01-20T10:15:03-03:00</dhRegEvento><nProt>"
        "135250000987654</nProt></infEvento></retEvento></procEventoNFe>");
    // One call replaces all the markers in a single pass, so a percent sign inside a value is not
    // taken for another marker. The Id joins the event type 110110, the key and the sequence 01,
    // which must agree with tpEvento and nSeqEvento in the template.
    return texto
        .arg(chave, nfe.Emit.CNPJCPF, kCorrecao, TDetEvento::CondicaoDeUsoPadrao,
             QStringLiteral("ID110110") + chave + QStringLiteral("01"))
        .toUtf8();
}

} // namespace NotaExemplo
