"""NfeInutilizacao: voiding a range of numbers that will never be used."""

from .. import codes
from ..context import E, nfe, text
from .common import message_code, served, state_code


def _range_fields(inf):
    cnpj = text(inf, "CNPJ")
    return {"cnpj": cnpj or "000" + text(inf, "CPF"), "mod": int(text(inf, "mod")), "serie": int(text(inf, "serie")),
            "ini": int(text(inf, "nNFIni")), "fin": int(text(inf, "nNFFin")), "ano": int(text(inf, "ano"))}


def _range_refusal(ctx, rng):
    """A range the authority cannot void however it stands in the database: a year after the current
    one or before NF-e existed (2006), or the last number before the first. The published answer
    tables give the reversed range no code of its own, so it comes as the uncatalogued refusal."""
    if rng["ano"] > ctx.now.year % 100:
        return 453, codes.motivo(453), ""
    if rng["ano"] < 6:
        return 454, codes.motivo(454), ""
    if rng["fin"] < rng["ini"]:
        return 999, "Rejeição: Erro não catalogado (número final da faixa menor que o inicial)", ""
    return None


def _decide(ctx, data, inf, cuf):
    """(cStat, xMotivo, protocol of the range) for a schema-valid request."""
    if not served(ctx, cuf):
        return 226, codes.motivo(226), ""
    sig = ctx.signatures.check(data, "infInut")
    if not sig.ok:
        return sig.code, codes.motivo(sig.code), ""
    rng = _range_fields(inf)
    if not rng["cnpj"].startswith("000") and sig.holder.cnpj and sig.holder.cnpj[:8] != rng["cnpj"][:8]:
        return 213, codes.motivo(213), ""
    forced = ctx.forced_at("batch") or ctx.forced_at("item")
    if forced:
        return forced + ("",)
    refused = _range_refusal(ctx, rng)
    if refused:
        return refused
    same = lambda r: (r["cnpj"], r["mod"], r["serie"]) == (rng["cnpj"], rng["mod"], rng["serie"])  # noqa: E731
    for r in ctx.db["voided"]:
        if same(r) and (r["ini"], r["fin"]) == (rng["ini"], rng["fin"]):
            return 563, codes.motivo(563), r["nProt"]
    for r in ctx.db["voided"]:
        if same(r) and r["ini"] <= rng["fin"] and rng["ini"] <= r["fin"]:
            return 256, codes.motivo(256), ""
    for rec in ctx.db["nfe"].values():
        if ((rec["issuer"], rec["mod"], rec["serie"]) == (rng["cnpj"], rng["mod"], rng["serie"])
                and rng["ini"] <= rec["nNF"] <= rng["fin"]):
            return 241, codes.motivo(241), ""
    nprot = ctx.protocol(cuf)
    ctx.db["voided"].append(dict(rng, nProt=nprot, dhRecbto=ctx.dh, cuf=cuf))
    return 102, codes.motivo(102), nprot


def handle(ctx, request):
    data = request.data
    inf = data.find(nfe("infInut")) if data is not None else None
    cuf = state_code(text(inf, "cUF")) or ctx.home_cuf
    schema = "MT_inutNFe_v4.00" if ctx.endpoint.authority == "MT" else "inutNFe_v4.00"
    refused = message_code(ctx, request, schema, amb_path="infInut/tpAmb")
    cstat, motivo, nprot = refused + ("",) if refused else _decide(ctx, data, inf, cuf)
    if refused is None:
        ctx.notes.append("inutilizacao ano=%s CNPJ=%s mod=%s serie=%s nNFIni=%s nNFFin=%s -> %d" % tuple(
            [text(inf, f) for f in ("ano", "CNPJ", "mod", "serie", "nNFIni", "nNFFin")] + [cstat]))
    out = E.infInut(E.tpAmb(str(ctx.tp_amb)), E.verAplic(ctx.ver_aplic), E.cStat(str(cstat)), E.xMotivo(motivo),
                    E.cUF(str(cuf)))
    if refused is None:
        out.append(E.ano(text(inf, "ano")))
        if text(inf, "CNPJ"):
            out.append(E.CNPJ(text(inf, "CNPJ")))
        out.extend([E.mod(text(inf, "mod")), E.serie(text(inf, "serie")), E.nNFIni(text(inf, "nNFIni")),
                    E.nNFFin(text(inf, "nNFFin"))])
    out.append(E.dhRecbto(ctx.dh))
    if nprot:
        out.append(E.nProt(nprot))
        if cstat == 102:
            out.set("Id", "ID" + nprot)
    return E.retInutNFe(out, versao="4.00")
