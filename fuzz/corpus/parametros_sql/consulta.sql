select nfcod, 'a:b' as x, nfdtemi::date from nf -- :comentario
 where nfcod = :0 and nfnum > :1 /* :nao */ and texto = E'it\'s :x' and y = $$ :z $$ and :nome_longo = 1