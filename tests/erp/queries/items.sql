select
nfinfcod,
ROW_NUMBER() OVER (ORDER BY nfinfcod, case when certnfeorditem='N' then prodes end,case when certnfeorditem='C' and certnfecodref='R' then proref end,case when certnfeorditem='C' and certnfecodref='C' then procod end) as nItem,
case when nfipedcli > 0 then nfipedcli else nfiseq end as nItemPed,
nfiprocod as cProd,
proref as cRef,
case when (select confnfenviaeanprincipal from conf where confempparcod = $2) = 'S' then (select uvecodbar from uve where uveprocod = nfiprocod and uvetipo = 'P') else
case when (select confenviarcodbarsefaz from conf where confempparcod = $2) = 'N' or uvecodbar is null or trim(uvecodbar)='' then 'SEM GTIN' else uvecodbar end end as cEAN, 
prodes||' '||uvedes as xProd,
proncm as NCM,
procest as CEST,
'' as EXTIPI,
nficfopcod as CFOP,
uCom,
qCom,
case when qCom > 0 then
case	when confimprdescnf = 'S' or opnftopnfcod = 'DF'
then case when round(nfivltabunit - nfivlunit,2)>0 then round(nfivltabunit*nfiqtde,2) else round(nfivl,2) end
else round(nfivl,2)
end/qCom
else 0 end as vUnCom,
case	when confimprdescnf = 'S' or opnftopnfcod = 'DF'
then case when round(nfivltabunit - nfivlunit,2)>0 then round(nfivltabunit*nfiqtde,2) else round(nfivl,2) end
else round(nfivl,2)
end as vProd,
case	when confimprdescnf = 'S' 
then
case when round(nfivltabunit - nfivlunit,2)>0
then round((nfivltabunit * nfiqtde) - nfivl,2)
else (	case when round(nfivltabunit - nfivlunit,2)<=0 then nfivldesc else 0 end )
end
else case when opnftopnfcod = 'DF' then round(case when nfivldesc > 0 then nfivldesc else 0 end ,2)
end end as vDesc,
case when (select confnfenviaeanprincipal from conf where confempparcod = $2) = 'S' then (select uvecodbar from uve where uveprocod = nfiprocod and uvetipo = 'P') else
case when (select confenviarcodbarsefaz from conf where confempparcod = $2) = 'N' or uvecodbar is null or trim(uvecodbar)='' then 'SEM GTIN' else uvecodbar end end as cEANTrib, 
uTrib,
qTrib,
case when qTrib > 0 then
case	when confimprdescnf = 'S' or opnftopnfcod = 'DF'
then case when round(nfivltabunit - nfivlunit,2)>0 then round(nfivltabunit*nfiqtde,2) else round(nfivl,2) end
else round(nfivl,2)
end/qTrib
else 0 end as vUnTrib,
trunc(nfivloutrasdesp,2) as vOutro,
nfivlfrete as vFrete,
nfivlseguro as vSeg,
--ii
nfiimpdecimportnum as decimp_nDi,
nfiimpdecimportdt as decimp_dDi,
nfiimplocaldesembaraco as decimp_xLocDesemb,
nfiimpufdesembaraco as decimp_UFDesemb,
nfiimpdtdesembaraco as decimp_dDesemb,
nfiimpcodexportador as decimp_cExportador,
nfiimpvlsiscomex as decimp_vlsiscomex,
nfiimpbcii as ii_bcii,                                  
nfiimpvlii as ii_vlii,                                  
nfiimpvliof as ii_vliof,                                
nfivldespaduaneira as ii_vldespaduaneira,               
nfiimpnumadicao as ii_numadicao,                        
--icms
case when nficstcod = '' or nficstcod is null then '00' else cast(substr(coalesce(nficstcod,'00'),2,2) as integer) end as ICMS_CST,
case when nficstcod = '' or nficstcod is null then '0' else cast(substr(coalesce(nficstcod,'0'),1,1) as integer) end as ICMS_orig,
nficsosncod as CSOSN,
3 as ICMS_modBC,
round(case when (coalesce(nficsosncod,0) in (101,102,103,201,202,203,300,400,500) or (coalesce(nficsosncod,0) = 0 and substr(coalesce(nullif(nficstcod,''),'000'),2,2) not in ('00','10','20','51','70','90'))) then 0 else nfibcicms end,2) as ICMS_vBC,
round(case when (coalesce(nficsosncod,0) in (101,102,103,201,202,203,300,400,500) or (coalesce(nficsosncod,0) = 0 and substr(coalesce(nullif(nficstcod,''),'000'),2,2) not in ('00','10','20','51','70','90'))) then 0 else nfialiqicms end,2) as ICMS_pICMS,
round(case when (coalesce(nficsosncod,0) in (101,102,103,201,202,203,300,400,500) or (coalesce(nficsosncod,0) = 0 and substr(coalesce(nullif(nficstcod,''),'000'),2,2) not in ('00','10','20','51','70','90'))) then 0 else nfivlicms end,2) as ICMS_vICMS,
round(case when (coalesce(nficsosncod,0) in (101,102,103,201,202,203,300,400,500) or (coalesce(nficsosncod,0) = 0 and substr(coalesce(nullif(nficstcod,''),'000'),2,2) not in ('00','10','20','51','70','90'))) then 0 else nfipercredbcicms end,2) as ICMS_pRedBC,
--fcp
round(case when (coalesce(nficsosncod,0) in (101,102,103,201,202,203,300,400,500) or (coalesce(nficsosncod,0) = 0 and substr(coalesce(nullif(nficstcod,''),'000'),2,2) not in ('00','10','20','51','70','90'))) then 0 else nfibcfcp end,2) as ICMS_vBCFCP,
round(case when (coalesce(nficsosncod,0) in (101,102,103,201,202,203,300,400,500) or (coalesce(nficsosncod,0) = 0 and substr(coalesce(nullif(nficstcod,''),'000'),2,2) not in ('00','10','20','51','70','90'))) then 0 else nfifcpaliqicms end,2) as ICMS_pFCP,
round(case when (coalesce(nficsosncod,0) in (101,102,103,201,202,203,300,400,500) or (coalesce(nficsosncod,0) = 0 and substr(coalesce(nullif(nficstcod,''),'000'),2,2) not in ('00','10','20','51','70','90'))) then 0 else nfifcpvlqicms end,2) as ICMS_vFCP,
--st
3 as ICMS_modBCST,
nfialiqiva as ICMS_pMVAST,
round(nfibcicmsst,2) as ICMS_vBCST,
nfialiqicmsst as ICMS_pICMSST,
(round(nfivlicmsst,2)) as ICMS_vICMSST,
round(case when coalesce(nficsosncod,0) in (101,102,202,201) then 0 else nfipercredbcicmsst end,2) as ICMS_pRedBCST,
--fcp st
round(nfibcfcpst,2) as ICMS_vBCFCPST,
nfifcpaliqicmsst as ICMS_pFCPST,
round(nfifcpvlqicmsst,2) as ICMS_vFCPST,
case when nficstcod = '060' and estperccredicmsultentr > 0 then estvlnfultentr else 0 end as vBCSTRet,
case when nficstcod = '060' then estperccredicmsultentr else 0 end as pST,
0 as vICMSSubstituto,
case when nficstcod = '060' then (estvlnfultentr*estperccredicmsultentr)/100 else 0 end as vICMSSTRet,
--pis
coalesce(nficstpiscofinscod,'0')::integer as PIS_CST,
nfibcpis as PIS_vBC,
nfialiqpis as PIS_pPIS,
round(nfivlpis,2) as PIS_vPIS,
--cofins
coalesce(nficstpiscofinscod,'0')::integer as COFINS_CST,
nfibccofins as COFINS_vBC,
nfialiqcofins as COFINS_pPIS,
round(nfivlcofins,2) as COFINS_vPIS,
--ipi
nfibcipi as IPI_vBC,
case when nficstipicod='' or nficstipicod is null then '49' else nficstipicod end as IPI_CST,
nfialiqipi as IPI_pIPI,
nfivlipi as IPI_vIPI,
nfibcicms as difal_vBCUFDest,
nfidifalbcfcpdest as difal_vBCFCPUFDest,
nfidifalpercfcpdest as difal_pFCPUFDest,
nfidifalpercicmsdest as difal_pICMSUFDest,
nfialiqicms as difal_pICMSInter,
nfidifalpercpartdest as difal_pICMSInterPart,
nfidifalvlfcpdest as difal_vFCPUFDest,
nfidifalvlicmsdest as difal_vICMSUFDest,
nfidifalvlicms as difal_vICMSUFRemet,
coalesce(nfiinfadprod,'') as infAdProd,
nficlasstribcod as cClassTrib, 
nfiibsbcuf as IBSCBS_vBC, 
nfiibsaliqmun as pIBSMun, 
nfiibspercredmun as IBSMUN_pRedAliq, 
nfiibsvlmun as vIBSMun, 
nfiibsaliquf as pIBSUF, 
nfiibspercreduf as IBSUF_pRedAliq, 
nfiibsvluf as vIBSUF, 
nficbsaliq as pCBS, 
nficbspercred as CBS_pRedAliq, 
nficbsvl as vCBS, 
substr(array_to_string(
ARRAY(
select 'PART.'||lotepartida||' FAB.'||to_char(lotedtfab, 'MM/YY')||' VENC.'||to_char(lotedtvenc, 'MM/YY')||' QT:'||round(nfiloteqtde)
from nfilote
join lote on nfilotelotecod=lotecod
where nfilotenfcod = nfinfcod
and nfiloteprocod = nfiprocod
and nfiuvecod = case when nfiloteuvenf = 'V'
then nfiloteuvecod
else nfilotepuvecod
end
ORDER BY LOWER(prodes)
), chr(10)
),1,120) AS prodeslote,
SUM(round(case when (coalesce(nficsosncod,0) in (101,102,103,201,202,203,300,400,500) or (coalesce(nficsosncod,0) = 0 and substr(coalesce(nullif(nficstcod,''),'000'),2,2) not in ('00','10','20','51','70','90'))) then 0 else nfibcicms end,2)) OVER (ORDER BY 1) as ICMSTot_vBC,
SUM(round(case when (coalesce(nficsosncod,0) in (101,102,103,201,202,203,300,400,500) or (coalesce(nficsosncod,0) = 0 and substr(coalesce(nullif(nficstcod,''),'000'),2,2) not in ('00','10','20','51','70','90'))) then 0 else nfivlicms end,2)) OVER (ORDER BY 1) as ICMSTot_vICMS,
SUM(round(case when (coalesce(nficsosncod,0) in (101,102,103,201,202,203,300,400,500) or (coalesce(nficsosncod,0) = 0 and substr(coalesce(nullif(nficstcod,''),'000'),2,2) not in ('00','10','20','51','70','90'))) then 0 else nfibcfcp end,2)) OVER (ORDER BY 1) as ICMSTot_vBCFCP,
SUM(round(case when (coalesce(nficsosncod,0) in (101,102,103,201,202,203,300,400,500) or (coalesce(nficsosncod,0) = 0 and substr(coalesce(nullif(nficstcod,''),'000'),2,2) not in ('00','10','20','51','70','90'))) then 0 else nfifcpvlqicms end,2)) OVER (ORDER BY 1) as ICMSTot_vFCP,
SUM(round(coalesce(nfibcicmsst,0),2)) OVER (ORDER BY 1) as ICMSTot_vBCST,
SUM(round(coalesce(nfivlicmsst,0),2)) OVER (ORDER BY 1) as ICMSTot_vST,
SUM(round(coalesce(nfibcfcpst,0),2)) OVER (ORDER BY 1) as ICMSTot_vBCFCPST,
SUM(round(coalesce(nfifcpvlqicmsst,0),2)) OVER (ORDER BY 1) as ICMSTot_vFCPST,
SUM(case	when confimprdescnf = 'S' or opnftopnfcod = 'DF'
then case when round(nfivltabunit - nfivlunit,2)>0 then round(nfivltabunit*nfiqtde,2) else round(nfivl,2) end
else round(nfivl,2)
end) OVER (ORDER BY 1) as ICMSTot_vProd,
SUM(coalesce(case	when confimprdescnf = 'S' 
then
case when round(nfivltabunit - nfivlunit,2)>0
then round((nfivltabunit * nfiqtde) - nfivl,2)
else (	case when round(nfivltabunit - nfivlunit,2)<=0 then nfivldesc else 0 end )
end
else case when opnftopnfcod = 'DF' then round(case when nfivldesc > 0 then nfivldesc else 0 end ,2)
end end,0)) OVER (ORDER BY 1) as ICMSTot_vDesc,
SUM(coalesce(nfivlfrete,0)) OVER (ORDER BY 1) as ICMSTot_vFrete,
SUM(coalesce(nfivlseguro,0)) OVER (ORDER BY 1) as ICMSTot_vSeg,
SUM(coalesce(nfiimpvlii,0)) OVER (ORDER BY 1) as ICMSTot_vII,
SUM(round(coalesce(nfivlipi,0),2)) OVER (ORDER BY 1) as ICMSTot_vIPI,
SUM(case when coalesce(nficstpiscofinscod,'01') in ('04','05','06','07','08','09') then 0 else round(coalesce(nfivlpis,0),2) end) OVER (ORDER BY 1) as ICMSTot_vPIS,
SUM(case when coalesce(nficstpiscofinscod,'01') in ('04','05','06','07','08','09') then 0 else round(coalesce(nfivlcofins,0),2) end) OVER (ORDER BY 1) as ICMSTot_vCOFINS,
SUM(trunc(coalesce(nfivloutrasdesp,0),2)) OVER (ORDER BY 1) as ICMSTot_vOutro,
SUM(coalesce(uvepesobruto,0) * coalesce(nfiqtde,0)) OVER (ORDER BY 1) as tnfi_pesobruto,
SUM(coalesce(uvepesoliq,0) * coalesce(nfiqtde,0)) OVER (ORDER BY 1) as tnfi_pesoliq,
SUM(coalesce(nfidifalvlicmsdest,0)) OVER (ORDER BY 1) as ICMSTot_vICMSUFDest,
SUM(coalesce(nfidifalbcfcpdest,0)) OVER (ORDER BY 1) as ICMSTot_vBCFCPUFDest,
SUM(coalesce(nfidifalvlfcpdest,0)) OVER (ORDER BY 1) as ICMSTot_vFCPUFDest,
SUM(coalesce(nfidifalvlicms,0)) OVER (ORDER BY 1) as ICMSTot_vICMSUFRemet,
SUM(coalesce(nficbsbc,0)) OVER (ORDER BY 1) as ICMSTot_vBCIBSCBS,
SUM(coalesce(nfiibsvluf,0)) OVER (ORDER BY 1) as ICMSTot_vIBSUF,
SUM(coalesce(nfiibsvlmun,0)) OVER (ORDER BY 1) as ICMSTot_vIBSMun,
SUM(coalesce(nficbsvl,0)) OVER (ORDER BY 1) as ICMSTot_vCBS,
SUM(coalesce(uvelargura,0) * coalesce(uvealtura,0) * coalesce(uveprofundidade,0) * coalesce(nfiqtde,0)) OVER (ORDER BY 1) as xTexto_m3,
nficbenef as cBenef 
from nfi
join (
select 
nfinfempparcod as ud_nfinfempparcod,nfinfcod as ud_nfinfcod,nfiprocod as ud_nfiprocod,nfiseq as ud_nfiseq,
case when coalesce(nfiuvenf,'V') = 'V' then nfiuveun else nfipuveun end as uCom,
case when coalesce(nfiuvenf,'V') = 'V' then nfiqtde else nfipqtde end as qCom,
case when coalesce(nfiuvenf,'V') = 'V' then nfivlunit else nfipvlunit end as vUnCom,
case when coalesce(nfiuvenf,'V') = 'V' then nfiuveun else nfipuveun end as uTrib,
case when coalesce(nfiuvenf,'V') = 'V' then nfiqtde else nfipqtde end as qTrib,
case when coalesce(nfiuvenf,'V') = 'V' then nfivlunit else nfipvlunit end as vUnTrib
from nfi
) as ud_ on nfinfcod=ud_nfinfcod and nfiprocod=ud_nfiprocod and nfiseq=ud_nfiseq and nfinfempparcod=ud_nfinfempparcod
join nf on nfinfcod=nfcod
join opnf on nfopnfcod=opnfcod
join pro on nfiprocod=procod
join uve on nfiprocod = uveprocod and case when prouvenf = 'P' then nfipuvecod else nfiuvecod end = uvecod
join est on estprocod = nfiprocod and estempparcod = nfinfempparcod
left join cert on nfinfempparcod=certempparcod
left join conf on nfinfempparcod=confempparcod
where nfinfcod=$1
order by case when certnfeorditem='N' then prodes end,
case when certnfeorditem='C' and certnfecodref='R' then proref end,
case when certnfeorditem='C' and certnfecodref='C' then procod end,
case when certnfeorditem='L' then (case when nfipedcli > 0 then nfipedcli else nfiseq end) end
