select distinct
cast(1 as integer) as ativo,
nfcarcod,
nf.nfcod,
cast (nfdtemi as date) as nfdtemi,
nfpvcod,
nfnum,
nfserie,
nfopnfcod,
opnftopnfcod,
nfvl,
nfparcod as clicod,
c.pardes as clides,
c.parcnpjcpf as clicnpj,
cast(mundes||'-'||munufsigla as varchar(80)) as mundes,
nfechave,munufsigla,
case when nfesituacao is null or trim(nfesituacao)='' then 'NAO_ENVIADO' else nfesituacao end as nfesituacao,
case when nfesituacao='CANCELADO' then nfe_infcanc_msg else nfe_infprot_msg end as nfe_infprot_msg,
nfe_texto_xml,
cast(c.paremail as varchar(120)) as email_cliente,
nfmodelo,
e.parcnpjcpf as empcnpj,
nfrcaparcod,nfe_infprot_digval,nfecancusuparcod,canc.pardes as cancpardes,nfecancdthorario,nfecancmotivo,
case when coalesce(n2.nfcod) > 0 then 'S' else 'N' end as devolvido 
from nf
join opnf on nfopnfcod=opnfcod
join par e on nfempparcod=e.parcod
join par c on nfparcod=c.parcod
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
join mun on climuncodent=muncod
join nfe on nfcod=nfenfcod
left join par canc on nfecancusuparcod = canc.parcod
left join 
( 
select nfcod,nfdevolnfcod 
from nf 
where nfdevolnfcod >0 
and nftipoemissao = 'P' 
)as n2 on n2.nfdevolnfcod = nf.nfcod 
where nfmodelo='55' and nftipoemissao='P' and opnfsta in ('C','GC')
