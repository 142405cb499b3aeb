"""NfeConsultaProtocolo: what the authority holds about one access key."""

from .. import codes, xmlparse
from ..context import E, text
from ..keys import parse_key
from . import protocols
from .common import message_code, served, state_code


def handle(ctx, request):
    key = parse_key(text(request.data, "chNFe"))
    cuf = state_code(key.cuf) if key else 0
    cuf = cuf or ctx.home_cuf
    refused = message_code(ctx, request, "consSitNFe_v4.00")
    if refused is None and not key.check_digit_ok():
        refused = 236, codes.motivo(236)
    if refused is None and not served(ctx, key.cuf):
        refused = 226, codes.motivo(226)
    if refused is None:
        refused = ctx.forced_at("batch") or ctx.forced_at("item")
    rec = ctx.db["nfe"].get(key.digits) if refused is None else None
    extra = []
    if refused:
        cstat, motivo = refused
    elif rec is None:
        cstat, motivo = 217, codes.motivo(217)
    else:
        if rec["status"] == "cancelled":
            cstat = 151 if rec.get("cancel_cStat") == 155 else 101
            motivo = codes.motivo(cstat)
        else:
            cstat, motivo = rec["cStat"], rec["xMotivo"]
        extra.append(protocols.for_answer(ctx, rec["protNFe"]))
        extra.extend(xmlparse.parse(ev["proc"].encode("utf-8")) for ev in ctx.db["events"].get(key.digits, []))
    return E.retConsSitNFe(E.tpAmb(str(ctx.tp_amb)), E.verAplic(ctx.ver_aplic), E.cStat(str(cstat)),
                           E.xMotivo(motivo), E.cUF(str(cuf)), E.dhRecbto(ctx.dh),
                           E.chNFe(key.digits if key else "0" * 44), *extra, versao="4.00")
