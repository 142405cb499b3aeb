select 
creceb_nfnum as fat_nFat, 
SUM(trunc(creceb_vl,2)) OVER (ORDER BY 1) as fat_vOrig, 
SUM(trunc(creceb_vldesc,2)) OVER (ORDER BY 1) as Fat_vDesc, 
SUM(trunc(creceb_vlatual,2)) OVER (ORDER BY 1) as fat_vLiq, 
lpad(cast(row_number() OVER (ORDER BY creceb_dtvenc)as varchar),3,'0') as fat_nDup, 
creceb_dtvenc as fat_dVenc, 
trunc(creceb_vlatual,2) as fat_vDup 
from sd.vw_creceb 
where creceb_sta<>'EX' and creceb_nfnum=$1 and creceb_dev_cod = $2 and creceb_emp_cod = $3 
order by creceb_dtvenc
