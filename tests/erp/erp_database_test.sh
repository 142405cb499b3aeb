#!/usr/bin/env bash
# Checks the ERP test database: the demo company and generated volume load on the schema, the demo holds the
# invoices other tests rely on, and the application's own queries and statements run against it unchanged.
# Needs the throwaway cluster of the pgcluster fixture (state in $TREVIX_TEST_PG).
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="${TREVIX_SOURCE_DIR:-$(cd "$HERE/../.." && pwd)}"
Q="$HERE/queries"
state="${TREVIX_TEST_PG:?TREVIX_TEST_PG not set: run through ctest}"
[ -f "$state/port" ] || { echo "test cluster not running ($state)" >&2; exit 1; }
PGHOST="$(cat "$state/host")"
PGPORT="$(cat "$state/port")"
PGUSER="$(cat "$state/user")"
PGPASSWORD="$(cat "$state/password")"
export PGHOST PGPORT PGUSER PGPASSWORD
DB="t_erp_$$"

sql() { psql -X -q -At -v ON_ERROR_STOP=1 -d "$DB" "$@"; }
drop_db() { psql -X -q -d postgres -c "DROP DATABASE IF EXISTS $DB WITH (FORCE)" >/dev/null 2>&1 || true; }
trap drop_db EXIT

failures=0
# expect NAME EXPECTED SQL...: the query's output (rows joined by newlines) must equal EXPECTED.
expect() {
    local name="$1" expected="$2"
    shift 2
    local got
    if ! got="$(sql "$@" 2>&1)"; then
        echo "FAIL $name: $got"
        failures=$((failures + 1))
    elif [ "$got" != "$expected" ]; then
        printf 'FAIL %s\n  expected: %s\n  got:      %s\n' "$name" "${expected//$'\n'/ | }" "${got//$'\n'/ | }"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

psql -X -q -v ON_ERROR_STOP=1 -d postgres -c "CREATE DATABASE $DB TEMPLATE trevix_template"
sql -f "$ROOT/tools/erp/demo.sql" >/dev/null
/usr/bin/python3 "$ROOT/tools/erp/generate.py" --invoices 3 --items 5 | sql >/dev/null

# The invoice list exactly as the application builds it, for company 1, with a situation filter appended.
list() { # $1: extra condition lines
    { cat "$Q/invoice_list.sql"; echo "and nfempparcod=1"; printf '%s\n' "$1"; echo "order by nfnum"; }
}
situation_filter="and case when nfesituacao is null or trim(nfesituacao)='' then 'NAO_ENVIADO' else nfesituacao end in ("

# Invoice counts per situation drift when demo rows change; tests of other folders count on them.
expect "list: every situation of company 1" \
"AUTORIZADO|11
CANCELADO|3
DENEGADO|2
INUTILIZADO|2
NAO_ENVIADO|19
REJEITADO|3" \
    -c "select nfesituacao, count(*) from ($(list "")) l group by 1 order by 1"

# The default filter (not sent + rejected) must treat null, empty and blank situations as not sent.
expect "list: default filter" "22|1018,1019,1020,1021,1022,1023,1024,1025,1026,1027,1028,1029,1030,1031,1032,1033,1034,1035,1036,100001,100002,100003" \
    -c "select count(*), string_agg(nfcod::text, ',' order by nfcod) from ($(list "$situation_filter'','NAO_ENVIADO','REJEITADO')")) l"

# Other companies, other models, third-party invoices, disabled operations and invoices without an nfe row stay out.
expect "list: hidden invoices never listed" "0" \
    -c "select count(*) from ($(list "")) l where nfcod in (1038, 1039, 1101, 1102, 1103, 1104, 1105, 1106)"

expect "list: only the returned invoice is marked devolvido" "1002" \
    -c "select string_agg(nfcod::text, ',') from ($(list "")) l where devolvido = 'S'"

expect "list: cancelled invoice shows the cancellation message and who asked" \
    "1013|Evento registrado e vinculado a NF-e|MARCOS ANTONIO PEREIRA" \
    -c "select nfcod, nfe_infprot_msg, cancpardes from ($(list "")) l where nfcod = 1013"

# A party without a client record takes its own municipality; a client its delivery municipality.
expect "list: recipient municipality" "1005|SÃO BERNARDO DO CAMPO-SP
1026|EXTERIOR-EX
1033|GUARULHOS-SP" \
    -c "select nfcod, mundes from ($(list "")) l where nfcod in (1005, 1026, 1033) order by nfcod"

# Exactly one invoice (1030) has an item without CFOP, and it is its last item.
expect "items: only 1030 lacks a CFOP" "1030|2" \
    -c "select nfinfcod, nfiseq from nfi where coalesce(trim(nficfopcod), '') = ''"
expect "items: every invoice has items" "0" \
    -c "select count(*) from nf where not exists (select 1 from nfi where nfinfcod = nfcod)"

# vNF rule: products less discount plus ST, FCP-ST, IPI, import tax, freight, insurance, other expenses.
expect "totals: nf.nfvl matches its items" "0" \
    -c "select count(*) from nf n where nfvl <> (select sum(nfivl + coalesce(nfivlicmsst,0) + coalesce(nfifcpvlqicmsst,0)
            + coalesce(nfivlipi,0) + coalesce(nfiimpvlii,0) + coalesce(nfivlfrete,0) + coalesce(nfivlseguro,0)
            + trunc(coalesce(nfivloutrasdesp,0),2)) from nfi where nfinfcod = n.nfcod)"
expect "totals: open instalments add up to the invoice" "0" \
    -c "select count(*) from nf n join (select creceb_nfcod, sum(creceb_vl) s from sd.vw_creceb where creceb_sta <> 'EX'
            group by 1) r on r.creceb_nfcod = n.nfcod where r.s <> n.nfvl"

# Stored access keys carry a valid modulo-11 check digit and the invoice's own number and code.
expect "keys: check digit, number and cNF" "0" \
    -c "select count(*) from nfe join nf on nfcod = nfenfcod
        cross join lateral (select substr(nfechave, 4) k) x
        cross join lateral (select sum(substr(x.k, 43 - g, 1)::int * (2 + g % 8)) s from generate_series(0, 42) g) y
        where nfechave is not null and (length(x.k) <> 44
           or substr(x.k, 44, 1)::int <> case when 11 - y.s % 11 >= 10 then 0 else 11 - y.s % 11 end
           or substr(x.k, 26, 9)::int <> nfnum or substr(x.k, 36, 8)::int <> nfcod)"

expect "products: barcodes have valid GTIN check digits" "0" \
    -c "select count(*) from uve cross join lateral (select sum(substr(uvecodbar, length(uvecodbar) - 1 - g, 1)::int
            * case when g % 2 = 0 then 3 else 1 end) s from generate_series(0, length(uvecodbar) - 2) g) x
        where uvecodbar is not null and substr(uvecodbar, length(uvecodbar), 1)::int <> (10 - x.s % 10) % 10"

# Counts the rows of one of the application's parameterised queries (parameters $1 and $2).
rows_of='create function pg_temp.rows_of(q text, a integer, b integer default null) returns bigint
    language plpgsql as $f$
    declare r record; k bigint := 0;
    begin
        for r in execute q using a, b loop k := k + 1; end loop;
        return k;
    end $f$'
prepared() { # $1: statement name, $2: parameter types, $3: query file
    echo "prepare $1($2) as $(cat "$Q/$3")"
}

# The document assembly reads every own invoice through one header row and reaches every item row.
expect "assembly: one header row per own invoice, none for a third party's" "0|0" \
    -c "$rows_of" \
    -c "select count(*) filter (where nftipoemissao = 'P' and pg_temp.rows_of(\$q\$$(cat "$Q/header.sql")\$q\$, nfcod) <> 1),
               count(*) filter (where nftipoemissao <> 'P' and pg_temp.rows_of(\$q\$$(cat "$Q/header.sql")\$q\$, nfcod) <> 0)
        from nf"
expect "assembly: items query returns every item row" "0" \
    -c "$rows_of" \
    -c "select count(*) from nf where pg_temp.rows_of(\$q\$$(cat "$Q/items.sql")\$q\$, nfcod, nfempparcod)
            <> (select count(*) from nfi where nfinfcod = nfcod)"

expect "assembly: items of 1003 with barcodes, ST and lots" \
    "1|109|17891234000085|FD|3290.00|0|0.00|2
2|111|17891234000108|CX|1470.00|10|221.82|2" \
    -c "$(prepared it "integer, integer" items.sql)" -c "create temp table x as execute it(1003, 1)" \
    -c "select nitem, cprod, cean, ucom, vprod, icms_cst, icms_vicmsst,
            array_length(string_to_array(prodeslote, chr(10)), 1) from x order by nitem"
expect "assembly: product without barcode, principal unit, totals of the last row" \
    "SEM GTIN|CT|40.0000|1700.00|35.0000|12.34|85.00" \
    -c "$(prepared it "integer, integer" items.sql)" -c "create temp table x as execute it(1007, 1)" \
    -c "select cean, ucom, qcom, icmstot_vprod, icmstot_vseg, icmstot_voutro, icmstot_vipi from x"
expect "assembly: Simples Nacional items show no own ICMS" "101|0.00|0.00
102|0.00|0.00" \
    -c "$(prepared it "integer, integer" items.sql)" -c "create temp table x as execute it(1101, 3)" \
    -c "select csosn, icms_vbc, icms_vicms from x order by csosn"
expect "assembly: ST retained earlier on a CST 060 item" "312.5000|18.0000|56.25" \
    -c "$(prepared it "integer, integer" items.sql)" -c "create temp table x as execute it(1002, 1)" \
    -c "select vbcstret, pst, round(vicmsstret, 2) from x where cprod = 104"
expect "assembly: import declaration on 1026" "2612345678|PORTO DE SANTOS|1|4320.0000" \
    -c "$(prepared it "integer, integer" items.sql)" -c "create temp table x as execute it(1026, 1)" \
    -c "select decimp_ndi, decimp_xlocdesemb, ii_numadicao, icmstot_vii from x"
expect "assembly: delivery address, freight and vehicle; recipient abroad" "SP|1058|RUA DOS PINHEIROS|0|FTR4E21
EX|8451||0|" \
    -c "$(prepared h integer header.sql)" -c "create temp table a as execute h(1001)" \
    -c "create temp table b as execute h(1010)" \
    -c "select dest_enderdest_uf, dest_cpais, entrega_xlgr, modfrete, vei_placa from a
        union all select dest_enderdest_uf, dest_cpais, entrega_xlgr, modfrete, vei_placa from b"
expect "assembly: the driver stands in when there is no carrier" "0|96385274128|CLÁUDIO ROBERTO MENDES" \
    -c "$(prepared h integer header.sql)" -c "create temp table a as execute h(1034)" \
    -c "select transp_cnpj, mot_cpf, mot_xnome from a"
expect "assembly: referenced invoice of the return 1031" "4502|1|NFe35261211222333000181550010000045021000010024" \
    -c "$(prepared r "integer, integer" reference.sql)" -c "create temp table a as execute r(1002, 1)" \
    -c "select nfnum, nfserie, nfechave from a"

# Billing and payment: three boletos, a card with its NSU, two kinds on one invoice, a kind outside the list.
expect "billing: three instalments of 1021" "001|2027-01-08|1581.43|4744.30
002|2027-02-07|1581.43|4744.30
003|2027-03-09|1581.44|4744.30" \
    -c "$(prepared rc "text, integer, integer" receivables.sql)" -c "create temp table a as execute rc('4521', 10, 1)" \
    -c "select fat_ndup, fat_dvenc, fat_vdup, fat_vliq from a"
expect "billing: excluded instalment left out, discount kept" "2|2037.25
3|5146.07|5.00|5141.07" \
    -c "$(prepared rc "text, integer, integer" receivables.sql)" -c "create temp table a as execute rc('4522', 11, 1)" \
    -c "create temp table b as execute rc('4503', 11, 1)" \
    -c "select count(*)::text, max(fat_vliq)::text from a union all
        select count(*)::text || '|' || max(fat_vorig) || '|' || max(fat_vdesc), max(fat_vliq)::text from b"
expect "payments: card with NSU, two kinds, OUTRO" "CARTAO_CREDITO|004512|1234.5000
BOLETO||659.4000
CARTAO_CREDITO|330245|659.4000
OUTRO||1041.7400" \
    -c "$(prepared pg "text, integer, integer" payments.sql)" \
    -c "create temp table a as execute pg('4523', 13, 1)" -c "create temp table b as execute pg('4534', 12, 1)" \
    -c "create temp table c as execute pg('4535', 12, 1)" \
    -c "select * from a union all select * from b union all select * from c"

# Correction letters: pending ones of goods and service invoices, one row per text line; registered ones left out.
expect "correction letters: pending list" "1|4501|1|1
1|4501|1|2
2|4509|1|1
4|4503|2|1
5|120|1|1" \
    -c "select nfccecod, nfnum, nfcceseq, nfcceiseq from ($(cat "$Q/cce_list.sql")) l order by 1, 4"
expect "correction letters: key without its prefix" "44" \
    -c "select distinct length(nfechave) from ($(cat "$Q/cce_list.sql")) l"

# The search buttons of the invoice list.
expect "lookups: parties skip the inactive one, RCAs, loads, collection types" "0|2|3|9" \
    -c "select (select count(*) from (select parcod as cod, cast(pardes as varchar) as des from par
                 where parsit <> 'I' order by parcod desc) p where cod = 50),
               (select count(*) from (select parcod as cod, cast(pardes as varchar) as des from par
                 join rca on rcaparcod = parcod where parsit <> 'I' order by parcod desc) r),
               (select count(*) from (select carcod as cod, cast(carnum as varchar) as des from car
                 order by carcod desc) c),
               (select count(*) from (select tccod as cod, cast(tcdes as varchar) as des from tc
                 order by tccod desc) t)"
expect "lookups: UF by code and by description" "SÃO PAULO|1" \
    -c "prepare u1(text) as select ufdes from uf where ufsigla =\$1" -c "create temp table a as execute u1('SP')" \
    -c "prepare u2(text) as select ufsigla,ufdes as Descrição from uf where cast(ufdes as varchar(254)) like \$1
            order by ufdes" -c "create temp table b as execute u2('RIO DE%')" \
    -c "select (select ufdes from a), (select count(*) from b where ufsigla = 'RJ')"

# Settings: the company's rows and its state.
expect "settings: cert, conf and the company's UF" "1|2|C|L|127.0.0.1|2525|N|N|SP" \
    -c "select certempparcod, certnfeambiente, certnfecodref, certnfeorditem, conf_email_smtp, conf_email_porta_smtp,
            conf_email_usa_aut, conf_email_usa_ssl,
            (select munufsigla as ufemp from par join mun on parmuncod=muncod where parcod=1)
        from cert join conf on confempparcod = certempparcod where certempparcod = 1"
expect "settings: the branch has no cert row" "0" -c "select count(*) from cert where certempparcod = 4"
expect "privileges: only the operator may cancel" "PERMITIR_CANCELAR_NF|" \
    -c "select coalesce((select privespacao from privesp where privespacao = 'PERMITIR_CANCELAR_NF' and privespusucod = 2),''),
               coalesce((select privespacao from privesp where privespacao = 'PERMITIR_CANCELAR_NF' and privespusucod = 5),'')"

# The application's writes, with the parameter types it binds (texts untyped, integers int4, date-times
# timestamp), run in one transaction that is rolled back.
expect "writes: nfe, correction letter and message statements" "AUTORIZADO|0|1|CANCELADO|INUTILIZADO|1|1" <<'SQL'
begin;
prepare s2 as update nfe set nfesituacao=$1, nfe_texto_xml=$2, nfe_infprot_id=$3, nfe_infprot_nprot=$4,
    nfe_infprot_dhrecbto=$5::timestamp, nfe_infprot_msg=$6, nfe_infprot_tpamb=$7::int4, nfe_infprot_veraplic=$8,
    nfe_infprot_digval=$9, nfe_infprot_cstat=$10::int4, nfe_infprot_recibo=$11, nfe_danfe='S' where nfenfcod=$12::int4;
execute s2('AUTORIZADO', '<NFe/>', 'ID135260000000001', '135260000000001', '2026-12-16 10:00:00', 'Autorizado o uso da NF-e',
    2, 'SP_NFE_PL009_V4', 'abc=', 100, '351000000000001', 1021);
prepare s4 as update nfe set nfesituacao=$1, nfe_texto_xml=$2, nfe_infprot_cstat=$3::int4, nfe_infdeneg_nprot=$4,
    nfe_infdeneg_dhrecbto=$5::timestamp, nfe_infdeneg_msg=$6 where nfenfcod=$7::int4;
execute s4('DENEGADO', '<NFe/>', 302, '1', '2026-12-16 10:00:00', 'Uso Denegado', 1022);
prepare s5 as update nfe set nfesituacao=$1, nfe_texto_xml=$2, nfe_infprot_cstat=$3::int4, nfe_infcanc_nprot=$4,
    nfe_infcanc_dhrecbto=$5::timestamp, nfe_infcanc_msg=$6, nfe_infcanc_xml=$7 where nfenfcod=$8::int4;
execute s5('CANCELADO', '<NFe/>', 135, '1', '2026-12-16 10:00:00', 'Evento registrado', '<retConsSitNFe/>', 1001);
prepare sc as update nfe set nfecancusuparcod = $1::int4, nfecancdthorario = $2::timestamp, nfecancmotivo = $3
    where nfenfcod = $4::int4;
execute sc(2, '2026-12-16 10:00:00', 'Cancelamento por erro de operação', 1001);
prepare si as update nfe set nfesituacao=$1, nfe_infprot_cstat=$2::int4, nfe_infinut_nprot=$3,
    nfe_infinut_dhrecbto=$4::timestamp, nfe_infinut_msg=$5 where nfenfcod=$6::int4;
execute si('INUTILIZADO', 102, '1', '2026-12-16 10:00:00', 'Inutilização de número homologado', 1023);
prepare sx as update nfe set nfe_texto_xml=null
    where (nfesituacao is null or nfesituacao in ('','NAO_ENVIADO','REJEITADO')) and nfenfcod=$1::int4;
prepare sb as update nfe set nfechave=$1, nfe_xml_id=$2, nfe_texto_xml=$3 where nfenfcod=$4::int4;
execute sb('NFe1', 'NFe1', '<NFe/>', 1024);
execute sx(1024);
execute sx(1021);
prepare cc as update nfcce set nfccetpamb=$1::int4, nfcceveraplic=$2, nfccecorgao=$3::int4, nfccecstat=$4::int4,
    nfccexmotivo=$5, nfcceinfevento_id=$6, nfccechnfe=$7, nfccetpevento=$8, nfccexevento=$9, nfccenseqevento=$10::int4,
    nfccedhregevento=$11::timestamp, nfccenprot=$12, nfcce_texto_xml=$13 where nfccecod=$14::int4;
execute cc(2, 'SP_EVENTOS_PL_100', 35, 135, 'Lote de evento processado', 'ID1101101', '3526', '110110',
    'Carta de Correção', 1, '2026-12-16 10:00:00', '135260000000001', '<procEventoNFe/>', 1);
select nextval('mensagem_mens_cod_seq') as mens_cod \gset
prepare m1 as insert into mensagem (mens_cod,mens_dtlan,mens_de,mens_assunto,mens_texto1,mens_texto2)
    values ($1::int4,now(),$2::int4,$3,$4,$5);
execute m1(:mens_cod, 2, 'PROCESSAMENTO NFE', '--> NFe: 4521 com situação (AUTORIZADO)',
    'Cliente: SUPERMERCADO BOM PREÇO LTDA (10)');
prepare m2 as insert into mens_para (menspara_mens_cod,menspara_para,menspara_dtreceb,menspara_dtexc)
    values ($1::int4,$2::int4,null,null);
execute m2(:mens_cod, 30);
select (select nfesituacao from nfe where nfenfcod = 1021),
       (select count(*) from nfe where nfenfcod = 1021 and nfe_texto_xml is null),
       (select count(*) from nfe where nfenfcod = 1024 and nfe_texto_xml is null and nfechave = 'NFe1'),
       (select nfesituacao from nfe where nfenfcod = 1001),
       (select nfesituacao from nfe where nfenfcod = 1023),
       (select count(*) from nfcce where nfccecod = 1 and nfccecstat = 135),
       (select count(*) from mens_para where menspara_para = 30);
rollback;
SQL

# The ERP's undo function: excludes the instalments, puts the stock back, marks the invoice 'EX' and logs each call;
# a second call only logs.
stock_before="$(sql -c "select estqtde from est where estprocod = 101 and estempparcod = 1")"
sql -c "select * from f_cancelar_nf(1021, 2)" -c "select * from f_cancelar_nf(1021, 2)" >/dev/null
expect "f_cancelar_nf: undoes the invoice and logs each call" "SA|3|3|
EX|0|0|Nota já estava cancelada no ERP
EX|3|12.0000" \
    -c "select nfsta_anterior, parcelas_excluidas, itens_estornados, coalesce(observacao, '') from f_cancelar_nf_log
        where nfcod = 1021 and parcod = 2 and quando is not null order by logcod" \
    -c "select nfsta, (select count(*) from crec where crecnfcod = 1021 and crecsta = 'EX'),
            (select estqtde from est where estprocod = 101 and estempparcod = 1) - $stock_before from nf where nfcod = 1021"
expect "f_cancelar_nf: the ERP follow-up now skips the invoice" "" \
    -c "select nfcod from nf where nfsta<>'EX' and nfcod=1021"
expect "f_cancelar_nf: an unknown invoice is refused" "refused" \
    -c "do \$\$ begin perform f_cancelar_nf(999999, 2); raise exception 'accepted';
        exception when others then if sqlerrm not like '%999999%' then raise; end if; end \$\$" \
    -c "select 'refused'"

# The volume generator: the asked number of invoices and items, listed and consistent.
expect "generator: 3 invoices of 5 items, not sent, billed" "3|15|3|3" \
    -c "select count(distinct nfcod), count(*), count(distinct creceb_nfcod), count(distinct nfenfcod)
        from nf join nfi on nfinfcod = nfcod join nfe on nfenfcod = nfcod
        left join sd.vw_creceb on creceb_nfcod = nfcod where nfcod > 100000 and nfesituacao = 'NAO_ENVIADO'"
expect "generator: same arguments, same SQL" "same" \
    -c "select case when '$(/usr/bin/python3 "$ROOT/tools/erp/generate.py" --invoices 7 --items 3 | md5sum)'
            = '$(/usr/bin/python3 "$ROOT/tools/erp/generate.py" --invoices 7 --items 3 | md5sum)' then 'same' end"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all checks passed"
