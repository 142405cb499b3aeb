"""NFeRetAutorizacao: the result of an asynchronous batch, asked for by its receipt number."""

from .. import codes
from ..context import E, text
from . import protocols
from .common import message_code

_NO_RECEIPT = "0" * 15


def handle(ctx, request):
    nrec = text(request.data, "nRec")
    batch = ctx.db["receipts"].get(nrec)
    cuf = batch["cuf"] if batch else ctx.home_cuf
    prots = []
    refused = message_code(ctx, request, "consReciNFe_v4.00") or ctx.forced_at("batch") or ctx.forced_at("item")
    if refused:
        cstat, motivo = refused
    elif batch is None or batch["authority"] != ctx.endpoint.authority:
        cstat, motivo = 106, codes.motivo(106)
    elif batch["polls_left"] > 0:
        batch["polls_left"] -= 1
        cstat, motivo = 105, codes.motivo(105)
    else:
        cstat, motivo = 104, codes.motivo(104)
        prots = [protocols.for_answer(ctx, p) for p in batch["protocols"]]
    nrec = nrec if len(nrec) == 15 and nrec.isdigit() else _NO_RECEIPT
    return E.retConsReciNFe(E.tpAmb(str(ctx.tp_amb)), E.verAplic(ctx.ver_aplic), E.nRec(nrec), E.cStat(str(cstat)),
                            E.xMotivo(motivo), E.cUF(str(cuf)), E.dhRecbto(ctx.dh), *prots, versao="4.00")
