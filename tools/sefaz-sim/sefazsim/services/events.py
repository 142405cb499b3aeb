"""RecepcaoEvento: cancellation and correction letters at the states, recipient manifestation at AN."""

import copy
import time

from lxml import etree

from .. import codes
from ..authorities import AN_CODE
from ..context import E, nfe, text
from ..keys import parse_key
from .common import message_code, served, state_code

CANCELLATION = "110111"
CORRECTION = "110110"
CONFIRMATION = "210200"
MANIFESTATIONS = (CONFIRMATION, "210210", "210220", "210240")
DETAIL_SCHEMA = {t: "e%s_v1.00" % t for t in (CORRECTION, CANCELLATION) + MANIFESTATIONS}

# Cancellation deadlines, in hours after the authorisation: in time, then late but accepted.
IN_TIME_HOURS = 24
LATE_HOURS = 168


def handle(ctx, request):
    data = request.data
    events = data.findall(nfe("evento")) if data is not None else []
    first_key = parse_key(text(events[0], "infEvento/chNFe")) if events else None
    corgao = AN_CODE if ctx.at_an else (state_code(first_key.cuf) if first_key else 0) or ctx.home_cuf
    refused = message_code(ctx, request, "envEvento_v1.00", amb_path=None) or ctx.forced_at("batch")
    idlote = text(data, "idLote") if refused is None else ""
    ret = E.retEnvEvento(E.idLote(idlote if idlote.isdigit() and len(idlote) <= 15 else "0"),
                         E.tpAmb(str(ctx.tp_amb)), E.verAplic(ctx.ver_aplic), E.cOrgao(str(corgao)), versao="1.00")
    cstat, motivo = refused or (128, codes.motivo(128))
    ret.extend([E.cStat(str(cstat)), E.xMotivo(motivo)])
    if refused is None:
        ret.extend(_event(ctx, ev) for ev in events)
    return ret


class _Event:
    """The fields of one sent event that the rules look at."""

    def __init__(self, ev):
        self.element = ev
        self.inf = ev.find(nfe("infEvento"))
        self.type = text(self.inf, "tpEvento")
        self.key = parse_key(text(self.inf, "chNFe"))
        self.seq = int(text(self.inf, "nSeqEvento"))
        cnpj = text(self.inf, "CNPJ")
        self.author = cnpj if cnpj else "000" + text(self.inf, "CPF")
        self.corgao = int(text(self.inf, "cOrgao"))
        self.dh = text(self.inf, "dhEvento")
        self.desc = text(self.inf, "detEvento/descEvento")


def _answer(ctx, ev, cstat, motivo, nprot="", dest=""):
    inf = E.infEvento(E.tpAmb(str(ctx.tp_amb)), E.verAplic(ctx.ver_aplic),
                      E.cOrgao(str(AN_CODE if ctx.at_an else ev.key.cuf)), E.cStat(str(cstat)), E.xMotivo(motivo),
                      E.chNFe(ev.key.digits), E.tpEvento(ev.type))
    if nprot:
        inf.set("Id", "ID" + nprot)
        inf.append(E.xEvento(ev.desc))
    inf.append(E.nSeqEvento(str(ev.seq)))
    if nprot and len(dest) == 14:
        inf.append(E.CNPJDest(dest))
    elif nprot and len(dest) == 11:
        inf.append(E.CPFDest(dest))
    inf.append(E.dhRegEvento(ctx.dh))
    if nprot:
        inf.append(E.nProt(nprot))
    return E.retEvento(inf, versao="1.00")


def _event(ctx, element):
    ev = _Event(element)
    cstat, detail = _decide(ctx, ev)
    ctx.notes.append("evento tpEvento=%s cOrgao=%d chNFe=%s autor=%s -> %d"
                     % (ev.type, ev.corgao, ev.key.digits, ev.author, cstat))
    if cstat not in codes.EVENT_REGISTERED:
        return _answer(ctx, ev, cstat, detail or codes.motivo(cstat))
    return _register(ctx, ev, cstat, detail or codes.motivo(cstat))


def _decide(ctx, ev):
    """(cStat, xMotivo or '') for one event, in the order the authorities check."""
    if int(text(ev.inf, "tpAmb")) != ctx.tp_amb:
        return 252, ""
    at_an = ev.type in MANIFESTATIONS
    if ev.type not in DETAIL_SCHEMA or at_an != ctx.at_an:
        return 491, ""
    detail = copy.deepcopy(ev.inf.find(nfe("detEvento")))
    failure = ctx.schema_failure(detail, DETAIL_SCHEMA[ev.type])
    if failure:
        return 493, codes.motivo(493, failure)
    if not ev.key.check_digit_ok():
        return 236, ""
    if not served(ctx, ev.key.cuf) or ev.corgao not in ((ev.key.cuf, AN_CODE) if at_an else (ev.key.cuf,)):
        return 226, ""
    sig = ctx.signatures.check(ev.element, "infEvento")
    if not sig.ok:
        return sig.code, ""
    forced = ctx.forced_at("item")
    if forced:
        return forced
    rec = ctx.db["nfe"].get(ev.key.digits)
    registered = ctx.db["events"].get(ev.key.digits, [])
    duplicate = next((r for r in registered if r["tpEvento"] == ev.type and r["nSeqEvento"] == ev.seq), None)
    if at_an:
        if duplicate:
            return 573, ""
        if rec is None:
            return 136, ""
        # Only the invoice's recipient manifests about it.
        return (575, "") if ev.author != rec.get("dest", "").rjust(14, "0") else (135, "")
    if rec is None:
        return 494, ""
    if ev.author != rec["issuer"]:
        return 574, ""
    if ev.type == CANCELLATION:
        return _cancellation(ctx, ev, rec, registered, duplicate)
    if rec["status"] == "denied":
        return 205, codes.motivo(205, "[nProt:%s]" % rec["nProt"])
    if rec["status"] == "cancelled":
        return 218, codes.motivo(218, "[nProt:%s]" % rec["cancel_nProt"])
    return (573, "") if duplicate else (135, "")


def _cancellation(ctx, ev, rec, registered, duplicate):
    if duplicate and duplicate["dhEvento"] == ev.dh:
        return 573, ""  # the same request sent again
    if rec["status"] == "cancelled":
        return 218, codes.motivo(218, "[nProt:%s]" % rec["cancel_nProt"])
    if rec["status"] == "denied":
        return 205, codes.motivo(205, "[nProt:%s]" % rec["nProt"])
    if text(ev.inf, "detEvento/nProt") != rec["nProt"]:
        return 222, ""
    if ev.key.digits in ctx.knobs.transport_links:
        return 690, ""
    if any(r["tpEvento"] == CONFIRMATION for r in registered):
        return 221, ""
    hours = (time.time() - rec["authorised_at"]) / 3600
    if hours <= IN_TIME_HOURS:
        return 135, ""
    return (155, "") if hours <= LATE_HOURS else (501, "")


def _register(ctx, ev, cstat, motivo):
    rec = ctx.db["nfe"].get(ev.key.digits)
    nprot = ctx.protocol(ev.key.cuf)
    # The authority signs the registration it answers.
    answer = ctx.answer_signer.sign(_answer(ctx, ev, cstat, motivo, nprot, rec.get("dest", "") if rec else ""),
                                    "infEvento")
    proc = E.procEventoNFe(copy.deepcopy(ev.element), copy.deepcopy(answer), versao="1.00")
    ctx.db["events"].setdefault(ev.key.digits, []).append(
        {"tpEvento": ev.type, "nSeqEvento": ev.seq, "dhEvento": ev.dh, "nProt": nprot, "cStat": cstat,
         "dhRegEvento": ctx.dh, "author": ev.author, "proc": etree.tostring(proc, encoding="unicode")})
    if ev.type == CANCELLATION and rec is not None:
        rec.update(status="cancelled", cancel_nProt=nprot, cancel_cStat=cstat)
    return answer
