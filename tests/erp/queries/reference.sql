select ufcodibge,nfdtemi,parcnpjcpf,nfnum,cast(nfserie as varchar(4)) as nfserie,nfechave,nfmodelo
from nf
join nfe on nfenfcod = nfcod
join par on parcod   = nfparcod
join mun on muncod   = parmuncod
join uf  on ufsigla  = munufsigla
where nfcod =$1 and nfempparcod =$2
