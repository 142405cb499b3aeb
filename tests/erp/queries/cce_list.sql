select * from ( 
select
cast(translate(nfechave,'NFe','') as varchar) as nfechave
,e.parcnpjcpf as  parcnpjcpf
,c.pardes as clienterazao
,nfnum,nfccecod,nfccenfcod,nfcceseq,cast(nfcceidescricao as character(254)) as nfcceidescricao,nfcceiseq,ufcodibge
from nfcce
left join nfccei on nfccecod=nfcceinfccecod
join nfe on nfccenfcod=nfenfcod
join nf on nfenfcod=nfcod
join par e on nfempparcod=e.parcod
join par c on nfparcod = c.parcod
join mun on e.parmuncod=muncod
join uf on munufsigla = ufsigla
where nfccecstat is null
union
select
cast(translate(nfeservchave,'NFe','') as varchar) as nfechave
,e.parcnpjcpf as  parcnpjcpf
,c.pardes as clienterazao
,nfeservnfnum,nfccecod,nfeservservcod,nfcceseq,cast(nfcceidescricao as character(254)) as nfcceidescricao,nfcceiseq,ufcodibge
from nfcce
left join nfccei on nfccecod=nfcceinfccecod
join nfeserv on nfcceservcod=nfeservservcod
join par e on nfeservnfempparcod=e.parcod
join par c on nfeservnfparcod = c.parcod
join mun on e.parmuncod=muncod
join uf on munufsigla = ufsigla
where nfccecstat is null
) as a
order by a.nfccecod
