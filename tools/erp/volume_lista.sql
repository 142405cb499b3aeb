-- Invoice-list volume for tests and benchmarks: volume_lista(N, X) adds N invoices with codes from X to a database
-- holding the demo company (demo.sql), in one statement per table (generate_series), in a few seconds for 100 000.
-- Seven in ten are listed by the window's starting boxes (not sent or rejected, company 1, model 55, own issue, an
-- operation in use); the others are authorised, cancelled, denied or voided, and some of those belong to another
-- company, another model, a third party's issue or an operation out of use. Recipients cycle over clients and
-- parties that are not clients; some invoices are returned by one or by two own invoices; every sent invoice
-- carries a stored XML of about 2 KB. Invoice numbers are the codes plus 1 000 000.
create or replace function volume_lista(notas integer, primeira integer) returns void language sql as $$
insert into nf (nfcod, nfempparcod, nfnum, nfserie, nfmodelo, nftipoemissao, nfdtemi, nfdtsai, nfopnfcod, nfparcod,
                nfrcaparcod, nfcarcod, nftccod, nfvl, nfvlpro, nfsta, nfdevolnfcod, nftipofrete)
select primeira + i,
       case when i % 10 = 6 and (i / 10) % 4 = 0 then 3 else 1 end,
       primeira + i + 1000000,
       '1',
       case when i % 10 = 7 and (i / 10) % 5 = 0 then '65' else '55' end,
       case when i % 10 = 9 and (i / 10) % 6 = 0 then 'E' else 'P' end,
       date '2026-12-01' + (i % 16),
       date '2026-12-01' + (i % 16),
       case when i % 10 = 6 and (i / 10) % 4 = 1 then 11 else (array[1, 2, 3, 5, 6, 13])[1 + i % 6] end,
       (array[10, 11, 12, 13, 14, 15, 17, 18, 19, 16, 20, 60, 50])[1 + i % 13],
       (array[30, 31, null])[1 + i % 3],
       case when i % 7 = 0 then 1 + i % 3 end,
       1 + i % 9,
       round((i % 5000) * 3.17 + 10, 2),
       round((i % 5000) * 3.17 + 10, 2),
       'SA',
       -- Two own invoices return the same earlier invoice; a third party's invoice names one too (not a return).
       case when i >= 100 and i % 100 in (0, 1) then primeira + i - 37 - i % 100
            when i >= 100 and i % 100 = 59 then primeira + i - 40 end,
       '9'
from generate_series(0, notas - 1) as i;

insert into nfe (nfenfcod, nfesituacao, nfechave, nfe_xml_id, nfe_texto_xml, nfe_infprot_nprot, nfe_infprot_digval,
                 nfe_infprot_dhrecbto, nfe_infprot_msg, nfe_infprot_cstat, nfe_infcanc_nprot, nfe_infcanc_msg,
                 nfecancusuparcod, nfecancdthorario, nfecancmotivo)
select primeira + i,
       s.situacao,
       case when s.situacao is distinct from 'NAO_ENVIADO' or i % 10 = 2 then s.chave end,
       case when s.situacao is distinct from 'NAO_ENVIADO' or i % 10 = 2 then s.chave end,
       case when s.situacao in ('AUTORIZADO', 'CANCELADO', 'REJEITADO', 'DENEGADO') or i % 10 = 2 then
           '<nfeProc versao="4.00"><NFe><infNFe Id="' || s.chave || '">' || repeat(md5(i::text), 60) ||
           '</infNFe></NFe></nfeProc>' end,
       case when s.situacao in ('AUTORIZADO', 'CANCELADO', 'DENEGADO') then '1352600' || lpad(i::text, 8, '0') end,
       case when s.situacao in ('AUTORIZADO', 'CANCELADO') then substr(md5(i::text), 1, 28) end,
       case when s.situacao is distinct from 'NAO_ENVIADO' then timestamp '2026-12-01 08:02' + (i % 16) * interval '1 day' end,
       case s.situacao when 'AUTORIZADO' then 'Autorizado o uso da NF-e'
                       when 'CANCELADO' then 'Autorizado o uso da NF-e'
                       when 'REJEITADO' then 'Rejeição: IE do destinatário não cadastrada'
                       when 'DENEGADO' then 'Uso Denegado: Irregularidade fiscal do destinatário' end,
       case s.situacao when 'AUTORIZADO' then 100 when 'CANCELADO' then 135 when 'REJEITADO' then 233
                       when 'DENEGADO' then 302 when 'INUTILIZADO' then 102 end,
       case when s.situacao = 'CANCELADO' then '2352600' || lpad(i::text, 8, '0') end,
       case when s.situacao = 'CANCELADO' then 'Evento registrado e vinculado a NF-e' end,
       case when s.situacao = 'CANCELADO' then (array[2, 5, null])[1 + i % 3] end,
       case when s.situacao = 'CANCELADO' then timestamp '2026-12-02 10:00' + (i % 16) * interval '1 day' end,
       case when s.situacao = 'CANCELADO' then 'Cancelamento por erro na digitação do pedido' end
from generate_series(0, notas - 1) as i
cross join lateral (
    select case when i % 10 = 0 then null
                when i % 10 = 1 then (array['', ' '])[1 + i % 2]
                when i % 10 <= 5 then 'NAO_ENVIADO'
                when i % 10 = 6 then 'AUTORIZADO'
                when i % 10 = 7 then (array['AUTORIZADO', 'DENEGADO', 'INUTILIZADO'])[1 + (i / 10) % 3]
                when i % 10 = 8 then 'REJEITADO'
                else 'CANCELADO' end as situacao,
           'NFe3526121122233300018155001' || lpad((primeira + i + 1000000)::text, 9, '0') || '1' ||
               lpad((primeira + i)::text, 8, '0') || (i % 10)::text as chave
) as s;
$$;
