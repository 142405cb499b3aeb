select uf.ufcodibge,nfdtemi,par.parcnpjcpf,nfnum,cast(nfserie as varchar(4)) as nfserie,nfechave,nfmodelo,
case when nftipoemissao='P' then pe.parcnpjcpf else par.parcnpjcpf end as emit_cnpjcpf,
case when nftipoemissao='P' then ue.ufcodibge else uf.ufcodibge end as emit_cuf
from nf
join nfe on nfenfcod = nfcod
join par on par.parcod   = nfparcod
join mun on mun.muncod   = par.parmuncod
join uf  on uf.ufsigla  = mun.munufsigla
join par pe on pe.parcod = nfempparcod
join mun me on me.muncod = pe.parmuncod
join uf ue on ue.ufsigla = me.munufsigla
where nfcod =$1 and nfempparcod =$2
