"""NfeStatusServico: is the service running."""

from .. import codes
from ..context import E, text
from .common import message_code, served, state_code


def handle(ctx, request):
    cuf = state_code(text(request.data, "cUF")) or ctx.home_cuf
    refused = message_code(ctx, request, "consStatServ_v4.00")
    if refused is None and not served(ctx, cuf):
        refused = 226, codes.motivo(226)
    if refused is None:
        refused = ctx.forced_at("batch") or ctx.forced_at("item")
    cstat, motivo = refused or (107, codes.motivo(107))
    ret = E.retConsStatServ(E.tpAmb(str(ctx.tp_amb)), E.verAplic(ctx.ver_aplic), E.cStat(str(cstat)),
                            E.xMotivo(motivo), E.cUF(str(cuf)), E.dhRecbto(ctx.dh), versao="4.00")
    if cstat == 107:
        ret.append(E.tMed("1"))
    return ret
