#!/usr/bin/python3
"""Prints SQL that adds N invoices of K items each to a database holding the demo company (demo.sql), for
benchmarks. The output is deterministic (the same arguments always give the same SQL) and loads fast: one
transaction of multi-row INSERTs, with units taken from the demo's product units by a join.

    generate.py --invoices N --items K [--first-nfcod X] [--situacao S]

Invoice codes run from X (default 100001); the invoice number is the code plus 1,000,000 so that it never
equals the access key's numeric code. Invoices belong to company 1, model 55, own issue, dated 2026-12-01 to
2026-12-16, and are spread over the demo's clients; items cycle over products 101 to 111 with the demo's tax
rules (ICMS 18 % in the state, 12 % outside it, ST products with CST 060). Each invoice has one boleto instalment.
Without --situacao, six in ten invoices are not sent, two authorised, one rejected and one cancelled (by the
invoice's position, so the first three are always not sent); with it, every invoice gets that situation.
"""

import argparse
import datetime
import hashlib
import base64
import sys
from decimal import Decimal, ROUND_HALF_UP

COMPANY = 1
COMPANY_CNPJ = "11222333000181"
COMPANY_UF_CODE = "35"
BASE_DATE = datetime.date(2026, 12, 1)
DAYS = 16
SITUATIONS = ("NAO_ENVIADO", "AUTORIZADO", "REJEITADO", "CANCELADO", "DENEGADO", "INUTILIZADO")
MIX = ("NAO_ENVIADO",) * 6 + ("AUTORIZADO",) * 2 + ("REJEITADO", "CANCELADO")
BATCH = 1000

# Demo clients: (parcod, in the company's state, RCA)
CLIENTS = [(10, True, 30), (11, False, 31), (12, True, 31), (13, True, 30), (14, False, 31), (17, False, 30),
           (18, False, 30), (19, True, None)]
# Demo products: (procod, sale-unit price); ST products are sold with CST 060.
PRODUCTS = [(101, "158.40"), (102, "79.90"), (103, "142.00"), (104, "41.88"), (105, "47.94"), (106, "239.00"),
            (107, "52.80"), (108, "205.75"), (109, "329.00"), (110, "18.00"), (111, "98.00")]
ST_PRODUCTS = {104, 105, 110}

CENT = Decimal("0.01")


def money(value):
    # PostgreSQL's round(numeric, 2) rounds halves away from zero; the ERP's totals are built the same way.
    return value.quantize(CENT, rounding=ROUND_HALF_UP)


def sql_text(value):
    if value is None:
        return "null"
    return "'" + str(value).replace("'", "''") + "'"


def access_id(nfnum, nfcod, issued):
    digits = (COMPANY_UF_CODE + issued.strftime("%y%m") + COMPANY_CNPJ + "55" + "001" + f"{nfnum:09d}" + "1"
              + f"{nfcod:08d}")
    total = sum(int(d) * (2 + i % 8) for i, d in enumerate(reversed(digits)))
    check = 11 - total % 11
    return "NFe" + digits + str(0 if check >= 10 else check)


def protocol(nfcod, kind):
    return f"{kind}3526{nfcod * 37 + kind:010d}"


def digest(nfcod):
    return base64.b64encode(hashlib.sha256(f"gen-{nfcod}".encode()).digest()[:20]).decode()


def batched(rows):
    for start in range(0, len(rows), BATCH):
        yield rows[start:start + BATCH]


def emit_values(out, head, rows, tail=""):
    for chunk in batched(rows):
        out.write(head)
        out.write(",\n".join(chunk))
        out.write(tail + ";\n")


def generate(out, invoices, items, first, forced):
    nf_rows, nfi_rows, nfe_rows, crec_rows = [], [], [], []
    for i in range(invoices):
        nfcod = first + i
        nfnum = nfcod + 1_000_000
        issued = BASE_DATE + datetime.timedelta(days=i % DAYS)
        client, in_state, rca = CLIENTS[i % len(CLIENTS)]
        situation = forced or MIX[i % len(MIX)]
        total = Decimal(0)
        for j in range(items):
            procod, price = PRODUCTS[(i * 3 + j) % len(PRODUCTS)]
            price = Decimal(price)
            qty = Decimal(1 + (i * 7 + j * 3) % 20)
            value = money(qty * price)
            if procod in ST_PRODUCTS:
                cst, rate, cstpis, pis, cofins = "060", Decimal(0), "04", Decimal(0), Decimal(0)
                cfop = "5405" if in_state else "6404"
            else:
                cst, rate, cstpis, pis, cofins = "000", Decimal(18 if in_state else 12), "01", Decimal("0.65"), \
                    Decimal("3.00")
                cfop = "5102" if in_state else "6102"
            base = value if rate else Decimal(0)
            pis_base = value if cstpis == "01" else Decimal(0)
            nfi_rows.append(
                f"({nfcod},{j + 1},{procod},{qty},{price},{value},'{cfop}','{cst}',{base},{rate},"
                f"{money(base * rate / 100)},'{cstpis}',{pis_base},{pis},{money(pis_base * pis / 100)},{cofins},"
                f"{money(pis_base * cofins / 100)},{value},{money(value * Decimal('0.001'))},"
                f"{money(value * Decimal('0.009'))})")
            total += value
        nf_rows.append(
            f"({nfcod},{COMPANY},{nfnum},'1','55','P','{issued}','{issued}','08:00',1,{client},"
            f"{'null' if rca is None else rca},4,'{'EX' if situation in ('CANCELADO', 'DENEGADO', 'INUTILIZADO') else 'SA'}',"
            f"{total},{total},'9')")
        crec_rows.append(
            f"({nfcod * 10 + 1},{COMPANY},{client},{nfcod},'{nfnum}',1,4,'{issued}',"
            f"'{issued + datetime.timedelta(days=30)}',{total},"
            f"'{'EX' if situation in ('CANCELADO', 'DENEGADO', 'INUTILIZADO') else 'AB'}')")
        key = access_id(nfnum, nfcod, issued)
        received = f"'{issued} 08:02'"
        if situation == "NAO_ENVIADO":
            nfe_rows.append(f"({nfcod},'NAO_ENVIADO',null,null,null,null,null,null,null,null,null)")
        elif situation == "REJEITADO":
            nfe_rows.append(f"({nfcod},'REJEITADO',{sql_text(key)},null,null,{received},"
                            f"'Rejeição: IE do destinatário não cadastrada',233,null,null,null)")
        elif situation == "INUTILIZADO":
            nfe_rows.append(f"({nfcod},'INUTILIZADO',null,null,null,null,null,102,null,null,null)")
        else:
            message = {"AUTORIZADO": "Autorizado o uso da NF-e", "CANCELADO": "Autorizado o uso da NF-e",
                       "DENEGADO": "Uso Denegado: Irregularidade fiscal do destinatário"}[situation]
            status = {"AUTORIZADO": 100, "CANCELADO": 135, "DENEGADO": 302}[situation]
            cancel = ("null,null,null" if situation != "CANCELADO" else
                      f"'{protocol(nfcod, 2)}','Evento registrado e vinculado a NF-e',"
                      f"'Cancelamento por erro na digitação do pedido'")
            nfe_rows.append(f"({nfcod},'{situation}',{sql_text(key)},'{protocol(nfcod, 1)}','{digest(nfcod)}',"
                            f"{received},'{message}',{status},{cancel})")

    out.write("-- generate.py --invoices %d --items %d --first-nfcod %d%s\n"
              % (invoices, items, first, f" --situacao {forced}" if forced else ""))
    out.write("begin;\n")
    emit_values(out, "insert into nf (nfcod, nfempparcod, nfnum, nfserie, nfmodelo, nftipoemissao, nfdtemi, nfdtsai, "
                     "nfhrsai, nfopnfcod, nfparcod, nfrcaparcod, nftccod, nfsta, nfvl, nfvlpro, nftipofrete) values\n",
                nf_rows)
    emit_values(out,
                "insert into nfi (nfinfcod, nfiseq, nfinfempparcod, nfiprocod, nfiuvenf, nfiuvecod, nfiuveun, "
                "nfiqtde, nfivlunit, nfipuvecod, nfipuveun, nfipqtde, nfipvlunit, nfivltabunit, nfivl, nfivldesc, "
                "nfivloutrasdesp, nfivlfrete, nfivlseguro, nficfopcod, nficstcod, nfibcicms, nfialiqicms, nfivlicms, "
                "nfipercredbcicms, nficstpiscofinscod, nfibcpis, nfialiqpis, nfivlpis, nfibccofins, nfialiqcofins, "
                "nfivlcofins, nficstipicod, nficlasstribcod, nfiibsbcuf, nfiibsaliquf, nfiibspercreduf, nfiibsvluf, "
                "nfiibsaliqmun, nfiibspercredmun, nfiibsvlmun, nficbsbc, nficbsaliq, nficbspercred, nficbsvl)\n"
                "select v.nfcod, v.seq, " + str(COMPANY) + ", v.procod, 'V', s.uvecod, s.uvesigla, v.qtde, v.vlunit, "
                "p.uvecod, p.uvesigla, v.qtde * s.uvefator, round(v.vlunit / s.uvefator, 4), v.vlunit, v.vl, 0, 0, 0, "
                "0, v.cfop, v.cst, v.bc, v.aliq, v.vicms, 0, v.cstpis, v.bcpis, v.pis, v.vpis, v.bcpis, v.cofins, "
                "v.vcofins, '53', '000001', v.ibsbc, 0.1, 0, v.ibs, 0, 0, 0, v.ibsbc, 0.9, 0, v.cbs\n"
                "from (values\n",
                nfi_rows,
                ") v(nfcod, seq, procod, qtde, vlunit, vl, cfop, cst, bc, aliq, vicms, cstpis, bcpis, pis, vpis, "
                "cofins, vcofins, ibsbc, ibs, cbs)\n"
                "join uve s on s.uvecod = v.procod * 10 + 2\n"
                "join uve p on p.uvecod = v.procod * 10 + 1")
    emit_values(out, "insert into nfe (nfenfcod, nfesituacao, nfechave, nfe_xml_id, nfe_infprot_nprot, "
                     "nfe_infprot_digval, nfe_infprot_dhrecbto, nfe_infprot_msg, nfe_infprot_cstat, nfe_infcanc_nprot, "
                     "nfe_infcanc_msg, nfecancmotivo)\n"
                     "select v.nfenfcod, v.nfesituacao, v.chave, v.chave, v.nprot, v.digval, v.dhrecbto::timestamp, "
                     "v.msg, v.cstat::integer, v.cancprot, v.cancmsg, v.cancmotivo from (values\n",
                nfe_rows,
                ") v(nfenfcod, nfesituacao, chave, nprot, digval, dhrecbto, msg, cstat, cancprot, cancmsg, "
                "cancmotivo)")
    emit_values(out, "insert into crec (creccod, crecempparcod, crecparcod, crecnfcod, crecnfnum, crecparcela, "
                     "crectccod, crecdtemi, crecdtvenc, crecvl, crecsta) values\n", crec_rows)
    out.write("commit;\n")


def main():
    parser = argparse.ArgumentParser(description="Volume data for the demo ERP database (prints SQL).")
    parser.add_argument("--invoices", type=int, required=True, help="number of invoices")
    parser.add_argument("--items", type=int, required=True, help="items per invoice")
    parser.add_argument("--first-nfcod", type=int, default=100001, help="code of the first invoice")
    parser.add_argument("--situacao", choices=SITUATIONS, help="give every invoice this NF-e situation")
    args = parser.parse_args()
    if args.invoices < 0 or args.items < 0:
        parser.error("--invoices and --items must not be negative")
    if args.first_nfcod < 1 or args.first_nfcod + args.invoices + 1_000_000 > 999_999_999:
        parser.error("--first-nfcod out of range: codes must stay between 1 and 998999999")
    generate(sys.stdout, args.invoices, args.items, args.first_nfcod, args.situacao)


if __name__ == "__main__":
    main()
