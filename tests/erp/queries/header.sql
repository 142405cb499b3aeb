select
nfcod,
nfnum,
nfserie,
nfdtemi as nfdtemi,
nfdtsai as nfdtsai,
nfcarcod,
nfhrsai,
opnfdes,
ue.ufcodibge as Ide_cUF,
me.muncod as Ide_cMunFG,
pe.parcod as empcod,
pe.parcnpjcpf as Emit_CNPJCPF,
pe.parierg as Emit_IE,
substr(pe.pardes,1,60) as Emit_xNome,
substr(pe.parfan,1,60) as Emit_xFant,
'('||pe.pardddfone||') '||pe.parfone as Emit_EnderEmit_fone,
translate(pe.parcep,'.-','') as Emit_EnderEmit_CEP,
pe.parrua as Emit_EnderEmit_xLgr,
1 as Emit_EnderEmit_nro,
'' as Emit_EnderEmit_xCpl,
pe.parbai as Emit_EnderEmit_xBairro,
me.muncod as Emit_EnderEmit_cMun,
me.mundes as Emit_EnderEmit_xMun,
ue.ufsigla as Emit_EnderEmit_UF,
empregtribcod as Emit_CRT,
empcnpjauth as autXML,
1058 as Emit_cPais,
'BRASIL' as Emit_xPais,
pc.parcod as Dest_Cod,
pc.parcnpjcpf as Dest_CNPJCPF,
pc.parierg as Dest_IE,
substr(pc.pardes,1,60) as Dest_xNome,
substr(pc.parfan,1,60) as Dest_xFant,
'('||pc.pardddfone||') '||pc.parfone as Dest_EnderDest_Fone,
translate(pc.parcep,'.-','') as Dest_EnderDest_CEP,
pc.parrua as Dest_EnderDest_xLgr,
pc.parnro as Dest_EnderDest_nro,
'' as Dest_EnderDest_xCpl,
pc.parbai as Dest_EnderDest_xBairro,
mc.muncod as Dest_EnderDest_cMun,
mc.mundes as Dest_EnderDest_xMun,
uc.ufsigla as Dest_EnderDest_UF,
pc.parcontricms as Dest_indIEDest,
pc.parconsfinal as indFinal,
cast(pc.paremail as varchar(120)) as Dest_Email,
paiscodibge as Dest_cPais,
paisdes as Dest_xPais,
case when nfobs is null or trim(nfobs)='' then '.' else nfobs end as nfobs,
clisuframa as ISUF,
pvcliendcod ,
cliendrua  as entrega_xLgr,
cliendnro as entrega_nro,
'*' as entrega_xCpl,
cliendbai  as entrega_xBairro,
entrega_mun.muncodibge as entrega_cMun,
entrega_mun.mundes as entrega_xMun,
entrega_uf.ufsigla as entrega_UF,
case 
when nftipofrete='C' then 0 
when nftipofrete='F' then 1 
else cast(nftipofrete as integer) 
end as modFrete,
case when transp_par.parcnpjcpf is null or transp_par.parcnpjcpf='' then '0' else transp_par.parcnpjcpf end as transp_CNPJ,
case when transp_par.parierg is null or transp_par.parierg='' then '' else transp_par.parierg end as transp_IE,
case when transp_par.pardes is null or transp_par.pardes='' then '.' else transp_par.pardes end as transp_xNome,
case when transp_par.parfan is null or transp_par.parfan='' then '.' else transp_par.parfan end as transp_xFan,
case when transp_par.parrua is null or transp_par.parrua='' then '.' else transp_par.parrua end as transp_xEnder,
case when transp_par.parbai is null or transp_par.parbai='' then '.' else transp_par.parbai end as transp_xBairro,
case when transp_mun.mundes is null or transp_mun.mundes='' then '.' else transp_mun.mundes end as transp_xMun,
case when transp_uf.ufsigla is null or transp_uf.ufsigla='' then '.' else transp_uf.ufsigla end as transp_UF,
case when mot_par.parcnpjcpf is null or mot_par.parcnpjcpf='' then '0' else mot_par.parcnpjcpf end as mot_CPF,
case when mot_par.parierg is null or mot_par.parierg='' then '0' else mot_par.parierg end as mot_RG,
case when mot_par.pardes is null or mot_par.pardes='' then '.' else mot_par.pardes end as mot_xNome,
case when mot_par.parfan is null or mot_par.parfan='' then '.' else mot_par.parfan end as mot_xFan,
case when mot_par.parrua is null or mot_par.parrua='' then '.' else mot_par.parrua end as mot_xEnder,
case when mot_par.parbai is null or mot_par.parbai='' then '.' else mot_par.parbai end as mot_xBairro,
case when mot_mun.mundes is null or mot_mun.mundes='' then '.' else mot_mun.mundes end as mot_xMun,
case when mot_uf.ufsigla is null or mot_uf.ufsigla='' then '.' else mot_uf.ufsigla end as mot_UF,
veiplaca as vei_placa,
veiufplaca as vei_UF,
vei_rntc,
round(coalesce(nfpesobruto,0),2) as nfpesobruto,
round(coalesce(nfpesoliq,0),2)  as nfpesoliq,
case when coalesce(nfvol,0)>0 then round(nfvol,0) else case when coalesce(nfnumvol,0)=0 then 1 else round(nfnumvol,0) end end as nfvol, 
nfespecievolume as vol_esp, 
nfnumeracaovolume as vol_numeracaovol,
opnfdes as natOp,
opnftopnfcod,
case when opnfnat='E' then 0 else 1 end as tpNF,
nfdevolnum,nfdevolserie,nfdevolnfcod,
nfvl as ICMSTot_vNF,
nfvlpro,
pvpedcli as xPed, 
nfrefnfcod as NFref, 
nfibsvlmun as vIBSMun, 
nfibsvluf as vIBSUF, 
nfcbsvl as vCBS 
from nf
join opnf on nfopnfcod=opnfcod
join par pe on nfempparcod=pe.parcod
join mun me on parmuncod=me.muncod
join uf ue on me.munufsigla=ue.ufsigla
join emp on pe.parcod=empparcod
join regtrib on empregtribcod=regtribcod
join par pc on nfparcod=pc.parcod
join (
select climuncodent,cliparcod
from cli
union
(
select parmuncod,p.parcod
from par as p
join (
select parcod
from par
except
select cliparcod
from cli
) as p2 on p.parcod=p2.parcod
)
) as m on nfparcod=m.cliparcod
join mun mc on climuncodent=mc.muncod
join uf uc on mc.munufsigla=uc.ufsigla
join pais on pc.parpaiscod=paiscod
left join cli on nfparcod=cli.cliparcod
left join pv on nfpvcod = pvcod
left join cliend on pvcliendcod = cliendcod
left join mun entrega_mun on cliendmuncod = entrega_mun.muncod 
left join uf entrega_uf on entrega_mun.munufsigla = entrega_uf.ufsigla 
left join par as transp_par on nftranspcod=transp_par.parcod
left join mun transp_mun on transp_par.parmuncod=transp_mun.muncod
left join uf transp_uf on transp_mun.munufsigla=transp_uf.ufsigla
left join par as mot_par on nfmotparcod = mot_par.parcod
left join mun mot_mun on mot_par.parmuncod=mot_mun.muncod
left join uf mot_uf on mot_mun.munufsigla=mot_uf.ufsigla
left join vei on nfveicod=veicod
where nftipoemissao='P' and nfcod=$1