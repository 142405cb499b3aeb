select 
case when tctipo in ('DINHEIRO','CHEQUE','CARTAO_CREDITO','CARTAO_DEBITO','DUPLICATA','BOLETO', 'PIX', 'DEPOSITO_EM_CONTA') then tctipo else 'OUTRO' end as tPag, 
creceb_nsu as cAut, 
sum(creceb_vlatual) as vPag 
from sd.vw_creceb 
join tc on creceb_tc_cod = tccod 
where creceb_sta<>'EX' and creceb_nfnum=$1 and creceb_dev_cod = $2 and creceb_emp_cod = $3 
group by tPag, cAut 
order by tPag 
