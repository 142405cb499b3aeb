"""Authorisation protocols (protNFe): writing them, keeping them, and giving them back in answers."""

import time

from lxml import etree

from .. import xmlparse
from ..context import E, nfe


def prot_nfe(ctx, key, cstat, motivo, nprot="", digest=""):
    inf = E.infProt(E.tpAmb(str(ctx.tp_amb)), E.verAplic(ctx.ver_aplic), E.chNFe(key), E.dhRecbto(ctx.dh))
    if nprot:
        inf.set("Id", "ID" + nprot)
        inf.append(E.nProt(nprot))
    if digest:
        inf.append(E.digVal(digest))
    inf.append(E.cStat(str(cstat)))
    inf.append(E.xMotivo(motivo))
    return E.protNFe(inf, versao="4.00")


def record(ctx, key, status, prot, fields):
    """Keeps an authorised or denied document: its protocol as sent and what later checks need."""
    inf = prot.find(nfe("infProt"))
    ctx.db["nfe"][key] = dict(fields, status=status, cStat=int(inf.findtext(nfe("cStat"))),
                              xMotivo=inf.findtext(nfe("xMotivo")), nProt=inf.findtext(nfe("nProt")),
                              dhRecbto=inf.findtext(nfe("dhRecbto")), digVal=inf.findtext(nfe("digVal")) or "",
                              authorised_at=time.time(), protNFe=etree.tostring(prot, encoding="unicode"))


def for_answer(ctx, prot_text):
    """A stored protNFe as an element for an answer, with its digVal spoiled when the knob says so."""
    prot = xmlparse.parse(prot_text.encode("utf-8"))
    digval = prot.find("%s/%s" % (nfe("infProt"), nfe("digVal")))
    if digval is not None:
        digval.text = ctx.answer_digest(digval.text)
    return prot


def same_number(ctx, issuer, model, serie, number):
    """The key of another document already holding this issuer's model, series and number, else ''."""
    for key, rec in ctx.db["nfe"].items():
        if (rec.get("issuer"), rec.get("mod"), rec.get("serie"), rec.get("nNF")) == (issuer, model, serie, number):
            return key
    return ""


def voided(ctx, cnpj, model, serie, number):
    for rng in ctx.db["voided"]:
        if (rng["cnpj"], rng["mod"], rng["serie"]) == (cnpj, model, serie) and rng["ini"] <= number <= rng["fin"]:
            return rng
    return None
