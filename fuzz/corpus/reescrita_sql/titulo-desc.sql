select parcod, parnome
from par
where upper(parnome) like :valor
order by parnome DESC 
