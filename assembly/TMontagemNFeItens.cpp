/*
 * Runs the items query and turns each row into one item of the document, product data first and
 * taxes second. abrirItens has to come before preencherItens, which also needs the header query
 * open for the customer's order number. The loop moves the cursor of run.itens, and the methods it
 * calls read whichever row is current. Amounts are mostly settled in the SQL, where an item's
 * column and its document total use matching expressions, so a change to one has to be made in the
 * other. Texts longer than the layout allows pass through textoNoLimite.
 */
#include "FloatText.h"
#include "MontagemExecucao_p.h"
#include "TConfiguracoesNFe.h"
#include "TFDConnection.h"
#include "TFxNFe.h"
#include "TMontagemNFe.h"
#include "TNFe.h"
#include "TextosNFe.h"
#include "XmlTextFilter.h"

using namespace Montagem;

namespace {
// Items whose ICMS group carries no own base, rate or value (every Simples Nacional group but 900;
// under the normal regime every CST but 00, 10, 20, 51, 70, 90): their ERP values would reach the
// totals without any item showing them.
#define SEM_BASE_ICMS                                                                              \
    "(coalesce(nficsosncod,0) in (101,102,103,201,202,203,300,400,500) or "                        \
    "(coalesce(nficsosncod,0) = 0 and substr(coalesce(nullif(nficstcod,''),'000'),2,2) not in "    \
    "('00','10','20','51','70','90')))"
// PIS/COFINS situations whose group (PISNT, COFINSNT) carries no value; every other item's value
// counts in the totals, whatever its situation.
#define SEM_VALOR_PIS_COFINS "coalesce(nficstpiscofinscod,'01') in ('04','05','06','07','08','09')"

// The items query: one row per item in the company's item order, with the product, the invoiced
// unit, the prices, the taxes the ERP computed, the lots and (as window sums on every row) the
// document's totals. "%1" marks where the logged company's code is written into the text.
const char *const kItens[] = {
    "select",
    "nfinfcod,",
    "ROW_NUMBER() OVER (ORDER BY nfinfcod, case when certnfeorditem='N' then prodes end,case when "
    "certnfeorditem='C' and certnfecodref='R' then proref end,case when certnfeorditem='C' and "
    "certnfecodref='C' then procod end) as nItem,",
    "case when nfipedcli > 0 then nfipedcli else nfiseq end as nItemPed,",
    "nfiprocod as cProd,",
    "proref as cRef,",
    "case when (select confnfenviaeanprincipal from conf where confempparcod = %1) = 'S' then "
    "(select uvecodbar from uve where uveprocod = nfiprocod and uvetipo = 'P') else",
    "case when (select confenviarcodbarsefaz from conf where confempparcod = %1) = 'N' or "
    "uvecodbar is null or trim(uvecodbar)='' then 'SEM GTIN' else uvecodbar end end as cEAN, ",
    "prodes||' '||uvedes as xProd,",
    "proncm as NCM,",
    "procest as CEST,",
    "'' as EXTIPI,",
    "nficfopcod as CFOP,",
    "uCom,",
    "qCom,",
    "case when qCom > 0 then",
    "case\twhen confimprdescnf = 'S' or opnftopnfcod = 'DF'",
    "then case when round(nfivltabunit - nfivlunit,2)>0 then round(nfivltabunit*nfiqtde,2) else "
    "round(nfivl,2) end",
    "else round(nfivl,2)",
    "end/qCom",
    "else 0 end as vUnCom,",
    "case\twhen confimprdescnf = 'S' or opnftopnfcod = 'DF'",
    "then case when round(nfivltabunit - nfivlunit,2)>0 then round(nfivltabunit*nfiqtde,2) else "
    "round(nfivl,2) end",
    "else round(nfivl,2)",
    "end as vProd,",
    "case\twhen confimprdescnf = 'S' ",
    "then",
    "case when round(nfivltabunit - nfivlunit,2)>0",
    "then round((nfivltabunit * nfiqtde) - nfivl,2)",
    "else (\tcase when round(nfivltabunit - nfivlunit,2)<=0 then nfivldesc else 0 end )",
    "end",
    "else case when opnftopnfcod = 'DF' then round(case when nfivldesc > 0 then nfivldesc else 0 "
    "end ,2)",
    "end end as vDesc,",
    "case when (select confnfenviaeanprincipal from conf where confempparcod = %1) = 'S' then "
    "(select uvecodbar from uve where uveprocod = nfiprocod and uvetipo = 'P') else",
    "case when (select confenviarcodbarsefaz from conf where confempparcod = %1) = 'N' or "
    "uvecodbar is null or trim(uvecodbar)='' then 'SEM GTIN' else uvecodbar end end as cEANTrib, ",
    "uTrib,",
    "qTrib,",
    "case when qTrib > 0 then",
    "case\twhen confimprdescnf = 'S' or opnftopnfcod = 'DF'",
    "then case when round(nfivltabunit - nfivlunit,2)>0 then round(nfivltabunit*nfiqtde,2) else "
    "round(nfivl,2) end",
    "else round(nfivl,2)",
    "end/qTrib",
    "else 0 end as vUnTrib,",
    "trunc(nfivloutrasdesp,2) as vOutro,",
    "nfivlfrete as vFrete,",
    "nfivlseguro as vSeg,",
    "--ii",
    "nfiimpdecimportnum as decimp_nDi,",
    "nfiimpdecimportdt as decimp_dDi,",
    "nfiimplocaldesembaraco as decimp_xLocDesemb,",
    "nfiimpufdesembaraco as decimp_UFDesemb,",
    "nfiimpdtdesembaraco as decimp_dDesemb,",
    "nfiimpcodexportador as decimp_cExportador,",
    "nfiimpvlsiscomex as decimp_vlsiscomex,",
    "nfiimpbcii as ii_bcii,                                  ",
    "nfiimpvlii as ii_vlii,                                  ",
    "nfiimpvliof as ii_vliof,                                ",
    "nfivldespaduaneira as ii_vldespaduaneira,               ",
    "nfiimpnumadicao as ii_numadicao,                        ",
    "--icms",
    "case when nficstcod = '' or nficstcod is null then '00' else "
    "cast(substr(coalesce(nficstcod,'00'),2,2) as integer) end as ICMS_CST,",
    "case when nficstcod = '' or nficstcod is null then '0' else "
    "cast(substr(coalesce(nficstcod,'0'),1,1) as integer) end as ICMS_orig,",
    "nficsosncod as CSOSN,",
    "3 as ICMS_modBC,",
    "round(case when " SEM_BASE_ICMS " then 0 else nfibcicms end,2) as "
    "ICMS_vBC,",
    "round(case when " SEM_BASE_ICMS " then 0 else nfialiqicms end,2) "
    "as ICMS_pICMS,",
    "round(case when " SEM_BASE_ICMS " then 0 else nfivlicms end,2) as "
    "ICMS_vICMS,",
    "round(case when " SEM_BASE_ICMS " then 0 else nfipercredbcicms "
    "end,2) as ICMS_pRedBC,",
    "--fcp",
    "round(case when " SEM_BASE_ICMS " then 0 else nfibcfcp end,2) as "
    "ICMS_vBCFCP,",
    "round(case when " SEM_BASE_ICMS " then 0 else nfifcpaliqicms "
    "end,2) as ICMS_pFCP,",
    "round(case when " SEM_BASE_ICMS " then 0 else nfifcpvlqicms end,2) "
    "as ICMS_vFCP,",
    "--st",
    "3 as ICMS_modBCST,",
    "nfialiqiva as ICMS_pMVAST,",
    "round(nfibcicmsst,2) as ICMS_vBCST,",
    "nfialiqicmsst as ICMS_pICMSST,",
    "(round(nfivlicmsst,2)) as ICMS_vICMSST,",
    "round(case when coalesce(nficsosncod,0) in (101,102,202,201) then 0 else nfipercredbcicmsst "
    "end,2) as ICMS_pRedBCST,",
    "--fcp st",
    "round(nfibcfcpst,2) as ICMS_vBCFCPST,",
    "nfifcpaliqicmsst as ICMS_pFCPST,",
    "round(nfifcpvlqicmsst,2) as ICMS_vFCPST,",
    "case when nficstcod = '060' and estperccredicmsultentr > 0 then estvlnfultentr else 0 end as "
    "vBCSTRet,",
    "case when nficstcod = '060' then estperccredicmsultentr else 0 end as pST,",
    "0 as vICMSSubstituto,",
    "case when nficstcod = '060' then (estvlnfultentr*estperccredicmsultentr)/100 else 0 end as "
    "vICMSSTRet,",
    "--pis",
    "coalesce(nficstpiscofinscod,'0')::integer as PIS_CST,",
    "nfibcpis as PIS_vBC,",
    "nfialiqpis as PIS_pPIS,",
    "round(nfivlpis,2) as PIS_vPIS,",
    "--cofins",
    "coalesce(nficstpiscofinscod,'0')::integer as COFINS_CST,",
    "nfibccofins as COFINS_vBC,",
    "nfialiqcofins as COFINS_pPIS,",
    "round(nfivlcofins,2) as COFINS_vPIS,",
    "--ipi",
    "nfibcipi as IPI_vBC,",
    "case when nficstipicod='' or nficstipicod is null then '49' else nficstipicod end as IPI_CST,",
    "nfialiqipi as IPI_pIPI,",
    "nfivlipi as IPI_vIPI,",
    "nfibcicms as difal_vBCUFDest,",
    "nfidifalbcfcpdest as difal_vBCFCPUFDest,",
    "nfidifalpercfcpdest as difal_pFCPUFDest,",
    "nfidifalpercicmsdest as difal_pICMSUFDest,",
    "nfialiqicms as difal_pICMSInter,",
    "nfidifalpercpartdest as difal_pICMSInterPart,",
    "nfidifalvlfcpdest as difal_vFCPUFDest,",
    "nfidifalvlicmsdest as difal_vICMSUFDest,",
    "nfidifalvlicms as difal_vICMSUFRemet,",
    "coalesce(nfiinfadprod,'') as infAdProd,",
    "nficlasstribcod as cClassTrib, ",
    "nfiibsbcuf as IBSCBS_vBC, ",
    "nfiibsaliqmun as pIBSMun, ",
    "nfiibspercredmun as IBSMUN_pRedAliq, ",
    "nfiibsvlmun as vIBSMun, ",
    "nfiibsaliquf as pIBSUF, ",
    "nfiibspercreduf as IBSUF_pRedAliq, ",
    "nfiibsvluf as vIBSUF, ",
    "nficbsaliq as pCBS, ",
    "nficbspercred as CBS_pRedAliq, ",
    "nficbsvl as vCBS, ",
    "substr(array_to_string(",
    "ARRAY(",
    "select 'PART.'||lotepartida||' FAB.'||to_char(lotedtfab, 'MM/YY')||' "
    "VENC.'||to_char(lotedtvenc, 'MM/YY')||' QT:'||round(nfiloteqtde)",
    "from nfilote",
    "join lote on nfilotelotecod=lotecod",
    "where nfilotenfcod = nfinfcod",
    "and nfiloteprocod = nfiprocod",
    "and nfiuvecod = case when nfiloteuvenf = 'V'",
    "then nfiloteuvecod",
    "else nfilotepuvecod",
    "end",
    "ORDER BY LOWER(prodes)",
    "), chr(10)",
    "),1,120) AS prodeslote,",
    "SUM(round(case when " SEM_BASE_ICMS " then 0 else nfibcicms "
    "end,2)) OVER (ORDER BY 1) as ICMSTot_vBC,",
    "SUM(round(case when " SEM_BASE_ICMS " then 0 else nfivlicms "
    "end,2)) OVER (ORDER BY 1) as ICMSTot_vICMS,",
    "SUM(round(case when " SEM_BASE_ICMS " then 0 else nfibcfcp end,2)) "
    "OVER (ORDER BY 1) as ICMSTot_vBCFCP,",
    "SUM(round(case when " SEM_BASE_ICMS " then 0 else nfifcpvlqicms "
    "end,2)) OVER (ORDER BY 1) as ICMSTot_vFCP,",
    "SUM(round(coalesce(nfibcicmsst,0),2)) OVER (ORDER BY 1) as ICMSTot_vBCST,",
    "SUM(round(coalesce(nfivlicmsst,0),2)) OVER (ORDER BY 1) as ICMSTot_vST,",
    "SUM(round(coalesce(nfibcfcpst,0),2)) OVER (ORDER BY 1) as ICMSTot_vBCFCPST,",
    "SUM(round(coalesce(nfifcpvlqicmsst,0),2)) OVER (ORDER BY 1) as ICMSTot_vFCPST,",
    "SUM(case\twhen confimprdescnf = 'S' or opnftopnfcod = 'DF'",
    "then case when round(nfivltabunit - nfivlunit,2)>0 then round(nfivltabunit*nfiqtde,2) else "
    "round(nfivl,2) end",
    "else round(nfivl,2)",
    "end) OVER (ORDER BY 1) as ICMSTot_vProd,",
    "SUM(coalesce(case\twhen confimprdescnf = 'S' ",
    "then",
    "case when round(nfivltabunit - nfivlunit,2)>0",
    "then round((nfivltabunit * nfiqtde) - nfivl,2)",
    "else (\tcase when round(nfivltabunit - nfivlunit,2)<=0 then nfivldesc else 0 end )",
    "end",
    "else case when opnftopnfcod = 'DF' then round(case when nfivldesc > 0 then nfivldesc else 0 "
    "end ,2)",
    "end end,0)) OVER (ORDER BY 1) as ICMSTot_vDesc,",
    "SUM(coalesce(nfivlfrete,0)) OVER (ORDER BY 1) as ICMSTot_vFrete,",
    "SUM(coalesce(nfivlseguro,0)) OVER (ORDER BY 1) as ICMSTot_vSeg,",
    "SUM(coalesce(nfiimpvlii,0)) OVER (ORDER BY 1) as ICMSTot_vII,",
    "SUM(round(coalesce(nfivlipi,0),2)) OVER (ORDER BY 1) as ICMSTot_vIPI,",
    "SUM(case when " SEM_VALOR_PIS_COFINS " then 0 else round(coalesce(nfivlpis,0),2) end) "
    "OVER (ORDER BY 1) as ICMSTot_vPIS,",
    "SUM(case when " SEM_VALOR_PIS_COFINS " then 0 else round(coalesce(nfivlcofins,0),2) end) "
    "OVER (ORDER BY 1) as ICMSTot_vCOFINS,",
    "SUM(trunc(coalesce(nfivloutrasdesp,0),2)) OVER (ORDER BY 1) as ICMSTot_vOutro,",
    "SUM(coalesce(uvepesobruto,0) * coalesce(nfiqtde,0)) OVER (ORDER BY 1) as tnfi_pesobruto,",
    "SUM(coalesce(uvepesoliq,0) * coalesce(nfiqtde,0)) OVER (ORDER BY 1) as tnfi_pesoliq,",
    "SUM(coalesce(nfidifalvlicmsdest,0)) OVER (ORDER BY 1) as ICMSTot_vICMSUFDest,",
    "SUM(coalesce(nfidifalbcfcpdest,0)) OVER (ORDER BY 1) as ICMSTot_vBCFCPUFDest,",
    "SUM(coalesce(nfidifalvlfcpdest,0)) OVER (ORDER BY 1) as ICMSTot_vFCPUFDest,",
    "SUM(coalesce(nfidifalvlicms,0)) OVER (ORDER BY 1) as ICMSTot_vICMSUFRemet,",
    "SUM(coalesce(nficbsbc,0)) OVER (ORDER BY 1) as ICMSTot_vBCIBSCBS,",
    "SUM(coalesce(nfiibsvluf,0)) OVER (ORDER BY 1) as ICMSTot_vIBSUF,",
    "SUM(coalesce(nfiibsvlmun,0)) OVER (ORDER BY 1) as ICMSTot_vIBSMun,",
    "SUM(coalesce(nficbsvl,0)) OVER (ORDER BY 1) as ICMSTot_vCBS,",
    "SUM(coalesce(uvelargura,0) * coalesce(uvealtura,0) * coalesce(uveprofundidade,0) * "
    "coalesce(nfiqtde,0)) OVER (ORDER BY 1) as xTexto_m3,",
    "nficbenef as cBenef ",
    "from nfi",
    "join (",
    "select ",
    "nfinfempparcod as ud_nfinfempparcod,nfinfcod as ud_nfinfcod,nfiprocod as ud_nfiprocod,nfiseq "
    "as ud_nfiseq,",
    "case when coalesce(nfiuvenf,'V') = 'V' then nfiuveun else nfipuveun end as uCom,",
    "case when coalesce(nfiuvenf,'V') = 'V' then nfiqtde else nfipqtde end as qCom,",
    "case when coalesce(nfiuvenf,'V') = 'V' then nfivlunit else nfipvlunit end as vUnCom,",
    "case when coalesce(nfiuvenf,'V') = 'V' then nfiuveun else nfipuveun end as uTrib,",
    "case when coalesce(nfiuvenf,'V') = 'V' then nfiqtde else nfipqtde end as qTrib,",
    "case when coalesce(nfiuvenf,'V') = 'V' then nfivlunit else nfipvlunit end as vUnTrib",
    "from nfi",
    ") as ud_ on nfinfcod=ud_nfinfcod and nfiprocod=ud_nfiprocod and nfiseq=ud_nfiseq and "
    "nfinfempparcod=ud_nfinfempparcod",
    "join nf on nfinfcod=nfcod",
    "join opnf on nfopnfcod=opnfcod",
    "join pro on nfiprocod=procod",
    "join uve on nfiprocod = uveprocod and case when prouvenf = 'P' then nfipuvecod else nfiuvecod "
    "end = uvecod",
    "join est on estprocod = nfiprocod and estempparcod = nfinfempparcod",
    "left join cert on nfinfempparcod=certempparcod",
    "left join conf on nfinfempparcod=confempparcod",
    "where nfinfcod=:0",
    "order by case when certnfeorditem='N' then prodes end,",
    "case when certnfeorditem='C' and certnfecodref='R' then proref end,",
    "case when certnfeorditem='C' and certnfecodref='C' then procod end,",
    "case when certnfeorditem='L' then (case when nfipedcli > 0 then nfipedcli else nfiseq end) "
    "end",
};
#undef SEM_BASE_ICMS
#undef SEM_VALOR_PIS_COFINS

// The layout's sizes of the item texts the ERP may make longer.
constexpr int kMaxXProd = 120;
constexpr int kMaxXPed = 15;
} // namespace

// Measures the text as the writer will emit it, but returns the original when it fits, since the
// writer applies its filter anyway. Just an oversized text comes back filtered and cut, with a
// message naming the field.
QString TMontagemNFe::textoNoLimite(Execucao &run, const QString &texto, int limite,
                                    const QString &campo) {
    // The size the schema counts is the one after the writer's own text filter.
    const TConfiguracoesNFe &conf = m_ctx.FxNFe.Configuracoes;
    // These have to be the settings the writer uses. With different ones, the length measured here
    // would not be the length that ends up in the XML.
    const QString filtrado =
        XmlTextFilter::filtrar(texto, conf.Geral.RetirarAcentos, conf.Geral.RetirarEspacos,
                               conf.WebServices.QuebradeLinha);
    // A text of exactly the limit passes: with 120, a filtered length of 120 is returned untouched
    // and 121 is cut.
    if (filtrado.size() <= limite)
        return texto;
    // The message callback is optional; without one the text is cut all the same.
    if (m_ctx.Mensagem)
        m_ctx.Mensagem(QStringLiteral("--> %1: %2 cortado em %3 caracteres.")
                           .arg(numeroNota(run), campo)
                           .arg(limite));
    // The cut is made on the filtered text because that is the one measured. Cut raw, the text
    // could have a different length once the writer had filtered it.
    return CortarNoLimite(filtrado, limite);
}

// Builds the query text, binds the invoice and leaves the query open in run. An invoice without
// items gives an open query with no rows.
void TMontagemNFe::abrirItens(Execucao &run, int nfcod) {
    // The items get a query of their own, separate from the header's, because both are read while
    // the items are being built.
    run.itens = std::make_unique<TFDQuery>(&m_ctx.Conexao);
    TFDQuery &q = *run.itens;
    // The code is written into the text instead of being bound, so the invoice code remains the
    // single parameter. QString::number gives plain digits without grouping, which SQL reads as a
    // number.
    const QString empresa = QString::number(m_ctx.CodigoEmpresaLogada);
    for (const char *linha : kItens) {
        // Inside this loop the local name hides the column reader texto() used elsewhere in the
        // file.
        QString texto = QString::fromUtf8(linha);
        // Just the fragments with the marker go through arg(), which prints a warning for a string
        // that has no place for its argument. For company 3, "confempparcod = %1" becomes
        // "confempparcod = 3". A literal "%1" for another purpose cannot be put into the query.
        if (texto.contains(QLatin1String("%1")))
            texto = texto.arg(empresa);
        // The fragments have to stay on separate lines: some are SQL comments, such as "--icms",
        // which run to the end of the line and would swallow the columns after them if the text
        // were joined with blanks.
        q.SQL.Add(texto);
    }
    q.Params(0).setValue(nfcod);
    q.Open();
}

// Adds one item per row, in the order of the query. The issuer has to be filled already, because
// the taxes depend on its regime and state. An exception in one item leaves the items added before
// it in the document.
void TMontagemNFe::preencherItens(Execucao &run) {
    TFDQuery &q = *run.itens;
    // The order number is the header's, the same on every item.
    run.xPed = textoNoLimite(run, texto(*run.cabecalho, "xPed"), kMaxXPed, QStringLiteral("xPed"));
    // Items are numbered by the loop, not by the query's nItem column. The ROW_NUMBER behind that
    // column lacks the 'L' ordering of the final "order by", so the two could disagree for a
    // company that sorts by order line.
    int nItem = 0;
    // First() puts the cursor at the start whatever was read before. With no rows the body does
    // not run, and the query stays open afterwards.
    for (q.First(); !q.Eof(); q.Next()) {
        TDetCollectionItem &det = run.nfe->Det.Add();
        // Has to precede the taxes: their error messages name the item by the number and product
        // code stored here.
        preencherProduto(run, det, ++nItem);
        preencherImpostos(run, det);
    }
}

// Copies the current row into the product group and does not move the cursor. nItem is the item's
// position in the document, starting at 1.
void TMontagemNFe::preencherProduto(Execucao &run, TDetCollectionItem &det, int nItem) {
    const TFDQuery &q = *run.itens;
    TProd &p = det.Prod;
    p.nItem = nItem;
    // The company's setting chooses which code is shown: "R" gives the product's reference
    // (proref), anything else the internal code.
    p.cProd = run.certnfecodref == QLatin1String("R") ? texto(q, "cRef") : texto(q, "cProd");
    // The query takes the barcode of the product's main unit (uvetipo 'P') or that of the invoiced
    // unit, according to the company's settings. In the second case a blank code, or sending
    // switched off, gives "SEM GTIN". cEANTrib repeats the expression, so both fields carry the
    // same code.
    p.cEAN = texto(q, "cEAN");
    p.cEANTrib = texto(q, "cEANTrib");
    // The text is the product's description followed by the unit's, so two acceptable descriptions
    // can exceed the limit together. The label tells the user which item was shortened, for
    // example "item 7: xProd".
    p.xProd = textoNoLimite(run, texto(q, "xProd"), kMaxXProd,
                            QStringLiteral("item %1: xProd").arg(nItem));
    p.NCM = texto(q, "NCM");
    p.EXTIPI.clear();
    p.CFOP = texto(q, "CFOP");
    // Unit and quantity switch together on nfiuvenf: 'V' or null takes nfiuveun with nfiqtde,
    // anything else nfipuveun with nfipqtde. The taxable pair follows the same rule and therefore
    // equals the commercial one.
    p.uCom = texto(q, "uCom");
    p.uTrib = texto(q, "uTrib");
    p.qCom = numero(q, "qCom");
    p.qTrib = numero(q, "qTrib");
    // When discounts are shown (confimprdescnf 'S', or operation type DF) and the table price is
    // above the price charged, this is the gross value; otherwise it is the net nfivl. With a
    // table price of 12.00, a price of 10.00 and 5 units, it is 60.00 instead of 50.00.
    p.vProd = numero(q, "vProd");
    // Derived in the query as the item value divided by the quantity, not read from a price
    // column, so that price times quantity leads back to vProd: 60.00 over 5 units gives 12.00. A
    // quantity that is not positive gives 0 and avoids the division. vUnTrib does the same with
    // qTrib.
    p.vUnCom = numero(q, "vUnCom");
    p.vUnTrib = numero(q, "vUnTrib");
    // The counterpart of a gross vProd. With confimprdescnf 'S' and the figures 12.00, 10.00 and 5
    // units, it is 60.00 - 50.00 = 10.00, which brings the item back to its net value; if the
    // table price is not higher, nfivldesc is used. For type DF without that setting it is
    // nfivldesc when positive.
    p.vDesc = numero(q, "vDesc");
    // Truncated to two places, not rounded: 3.999 becomes 3.99. The document total adds up the
    // same truncated values, so the items and the total match to the cent.
    p.vOutro = numero(q, "vOutro");
    p.vFrete = numero(q, "vFrete");
    p.vSeg = numero(q, "vSeg");
    p.CEST = texto(q, "CEST");
    p.cBenef = texto(q, "cBenef");

    // Already cut to the limit by preencherItens, once for the document, so a long order number is
    // reported a single time and not for each item.
    p.xPed = run.xPed;
    // The item's position in the customer's order has no meaning without an order number. The
    // query supplies nfipedcli when it is positive and the item's own nfiseq otherwise.
    if (!p.xPed.isEmpty())
        p.nItemPed = QString::number(inteiro(q, "nItemPed"));

    QString adicional;
    // The lots come as one text, a line feed between them, and the query has already limited it to
    // 120 characters, so with many lots the last one shown may be incomplete.
    const QString lotes = texto(q, "prodeslote");
    if (!lotes.trimmed().isEmpty())
        adicional = lotes;
    // The query zeroes this value for items whose ICMS group carries no own base, so the note does
    // not appear on an item that shows no FCP in its taxes.
    if (numero(q, "ICMS_vFCP") > 0)
        adicional += QStringLiteral(" ; FCP: R$") + FloatText::FloatToStr(numero(q, "ICMS_vFCP"));
    if (numero(q, "ICMS_pFCPST") > 0)
        adicional +=
            QStringLiteral(" ; FCP ST: R$") + FloatText::FloatToStr(numero(q, "ICMS_vFCPST"));
    // Assigned even when nothing was collected, so the field always reflects the current row.
    det.infAdProd = adicional;

    // The declaration's number decides whether the item counts as imported; when it is blank, the
    // other import columns of the row are ignored.
    const QString nDi = texto(q, "decimp_nDi");
    if (!nDi.trimmed().isEmpty()) {
        // An item row has a single set of import columns, hence at most one declaration per item.
        TDICollectionItem &di = p.DI.Add();
        di.nDi = nDi;
        di.dDi = dataHora(q, "decimp_dDi");
        di.xLocDesemb = texto(q, "decimp_xLocDesemb");
        di.UFDesemb = texto(q, "decimp_UFDesemb");
        di.dDesemb = dataHora(q, "decimp_dDesemb");
        di.cExportador = texto(q, "decimp_cExportador");
        const int adicao = inteiro(q, "ii_numadicao");
        // Without a positive addition number the declaration goes in with no addition under it.
        if (adicao > 0) {
            TAdiCollectionItem &adi = di.adi.Add();
            adi.nAdicao = adicao;
            // One addition per declaration is built, so its sequence number is the constant 1. The
            // manufacturer code is also fixed and does not come from the row.
            adi.nSeqAdi = 1;
            adi.cFabricante = QStringLiteral("1");
        }
    }
}
