"""NFeAutorizacao: a batch of signed NF-e, answered at once (indSinc 1) or with a receipt (indSinc 0)."""

import re

from lxml import etree

from .. import codes, rules
from ..context import E, nfe, text
from ..keys import compose_key, parse_key
from . import protocols
from .common import message_code, served, state_code

# The authorities refuse data messages above 500 KB.
_MAX_MESSAGE = 500 * 1024
_POSITION = re.compile(r"^/\*/\*\[(\d+)\]")


def _batch(ctx, cuf, cstat, motivo, *extra):
    return E.retEnviNFe(E.tpAmb(str(ctx.tp_amb)), E.verAplic(ctx.ver_aplic), E.cStat(str(cstat)),
                        E.xMotivo(motivo), E.cUF(str(cuf)), E.dhRecbto(ctx.dh), *extra, versao="4.00")


def _schema_code(ctx, data):
    """215 for a fault in the batch itself, 225 when every fault lies inside the documents."""
    errors = ctx.schemas.errors(data, "enviNFe_v4.00")
    if not errors:
        return None
    children = [c for c in data if isinstance(c.tag, str)]

    def inside_document(path):
        m = _POSITION.match(path)
        index = int(m.group(1)) - 1 if m else -1
        return 0 <= index < len(children) and children[index].tag == nfe("NFe")

    code = 225 if all(inside_document(p) for p, _ in errors) else 215
    path, message = errors[0]
    return code, codes.motivo(code, codes.clean_text("[%s] %s" % (path, message), 200))


def handle(ctx, request):
    data = request.data
    cuf = state_code(text(data, "NFe/infNFe/ide/cUF")) or ctx.home_cuf
    if data is None:
        return _batch(ctx, cuf, *message_code(ctx, request, "enviNFe_v4.00", amb_path=None))
    if len(etree.tostring(data)) > _MAX_MESSAGE:
        return _batch(ctx, cuf, 214, codes.motivo(214))
    refused = _schema_code(ctx, data) or ctx.forced_at("batch")
    if refused:
        return _batch(ctx, cuf, *refused)
    docs = data.findall(nfe("NFe"))
    sync = text(data, "indSinc") == "1"
    if sync and len(docs) > 1:
        return _batch(ctx, cuf, 452, codes.motivo(452))
    receipt = ctx.store.new_receipt(cuf)
    prots = [_authorise(ctx, doc, receipt) for doc in docs]
    kept = [etree.tostring(p, encoding="unicode") for p in prots]
    if sync:
        return _batch(ctx, cuf, 104, codes.motivo(104), protocols.for_answer(ctx, kept[0]))
    ctx.db["receipts"][receipt] = {"cuf": cuf, "authority": ctx.endpoint.authority, "polls_left": ctx.knobs.pending,
                                   "protocols": kept}
    return _batch(ctx, cuf, 103, codes.motivo(103), E.infRec(E.nRec(receipt), E.tMed("1")))


def _issuer(inf):
    cnpj = text(inf, "emit/CNPJ")
    return cnpj if cnpj else "000" + text(inf, "emit/CPF")


def _key_matches(inf, key):
    ide = inf.find(nfe("ide"))
    dh = text(ide, "dhEmi")
    try:
        composed = compose_key(text(ide, "cUF"), dh[2:4] + dh[5:7], _issuer(inf), text(ide, "mod"),
                               text(ide, "serie"), text(ide, "nNF"), text(ide, "tpEmis"), text(ide, "cNF"))
    except ValueError:
        return False
    return key.digits[:43] == composed and key.check_digit_ok() and text(ide, "cDV") == key.digits[43]


def _authorise(ctx, doc, receipt):
    """Decides one document of the batch, keeps the outcome, and returns its protNFe."""
    inf = doc.find(nfe("infNFe"))
    key = parse_key((inf.get("Id") or "")[3:])
    digest = (doc.findtext(".//{http://www.w3.org/2000/09/xmldsig#}DigestValue") or "").strip()
    cuf = int(text(inf, "ide/cUF"))
    issuer = _issuer(inf)
    fields = {"issuer": issuer, "mod": int(text(inf, "ide/mod")), "serie": int(text(inf, "ide/serie")),
              "nNF": int(text(inf, "ide/nNF")), "cuf": cuf, "nRec": receipt, "authority": ctx.endpoint.authority,
              "dest": text(inf, "dest/CNPJ") or text(inf, "dest/CPF") or text(inf, "dest/idEstrangeiro")}

    def reject(code, detail=""):
        return protocols.prot_nfe(ctx, key.digits, code, codes.motivo(code, detail), digest=digest)

    if int(text(inf, "ide/tpAmb")) != ctx.tp_amb:
        return reject(252)
    if not served(ctx, cuf):
        return reject(226)
    if not _key_matches(inf, key):
        return reject(502)
    sig = ctx.signatures.check(doc, "infNFe")
    if not sig.ok:
        return reject(sig.code)
    if len(issuer) == 14 and not issuer.startswith("000") and sig.holder.cnpj and sig.holder.cnpj[:8] != issuer[:8]:
        return reject(213)
    ruled = rules.refusal(ctx, inf)
    if ruled:
        return protocols.prot_nfe(ctx, key.digits, *ruled, digest=digest)
    known = ctx.db["nfe"].get(key.digits)
    if known:
        if known["status"] == "authorised":
            return reject(204, "[nRec:%s]" % known["nRec"])
        if known["status"] == "denied":
            return reject(205, "[nProt:%s]" % known["nProt"])
        return reject(218, "[nProt:%s]" % known["nProt"])
    if protocols.voided(ctx, issuer, fields["mod"], fields["serie"], fields["nNF"]):
        return reject(206)
    other = protocols.same_number(ctx, issuer, fields["mod"], fields["serie"], fields["nNF"])
    if other:
        return reject(539, "[chNFe:%s][nRec:%s]" % (other, ctx.db["nfe"][other]["nRec"]))
    outcome = ctx.forced_at("item")
    if outcome is None and fields["dest"] in ctx.knobs.deny:
        code = ctx.knobs.deny[fields["dest"]]
        outcome = code, codes.motivo(code)
    cstat, motivo = outcome or (100, codes.motivo(100))
    if cstat not in codes.AUTHORISED + codes.DENIED:
        return protocols.prot_nfe(ctx, key.digits, cstat, motivo, digest=digest)
    prot = protocols.prot_nfe(ctx, key.digits, cstat, motivo, ctx.protocol(cuf), digest)
    protocols.record(ctx, key.digits, "authorised" if cstat in codes.AUTHORISED else "denied", prot, fields)
    return prot
