"""Business rules an authority applies to an NF-e once its schema and signature hold: the references, the
homologation recipient, the tax-reform class against its situation, the totals against the items and the payment
against the total. The first rule broken refuses the document with that rule's code."""

from decimal import Decimal, InvalidOperation

from . import codes
from .context import nfe, text
from .keys import parse_key

HOMOLOGATION_NAME = "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"

TEXTS = {
    531: "Rejeição: Total da BC ICMS difere do somatório dos itens",
    532: "Rejeição: Total do ICMS difere do somatório dos itens",
    547: "Rejeição: Dígito Verificador da Chave de Acesso da NF-e Referenciada inválido",
    564: "Rejeição: Total do Produto / Serviço difere do somatório dos itens",
    598: "Rejeição: NF-e emitida em ambiente de homologação com Razão Social do destinatário diferente de "
         "NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
    602: "Rejeição: Total do PIS difere do somatório dos itens sujeitos ao ICMS",
    603: "Rejeição: Total da COFINS difere do somatório dos itens sujeitos ao ICMS",
    610: "Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF.",
    865: "Rejeição: Total dos pagamentos menor que o total da nota",
    1024: "Rejeição: Código de Classificação Tributária do IBS/CBS incompatível com o CST informado",
}

# Payment kind "no payment": a document paid this way alone has nothing to cover.
_NO_PAYMENT = "90"
# Adjustment and return documents carry no payment of their own.
_NO_PAYMENT_PURPOSES = ("3", "4")


def _money(value):
    try:
        return Decimal(value or "0")
    except InvalidOperation:
        return Decimal(0)


def _shown(value):
    return format(value, ".2f")


def _path(*parts):
    return "/".join(nfe(p) if p != "*" else "*" for p in parts)


def _sum(elements, *parts):
    return sum((_money(e.text) for el in elements for e in el.findall(_path(*parts))), Decimal(0))


def _refusal(code, detail=""):
    return code, codes.clean_text("%s %s" % (TEXTS[code], detail) if detail else TEXTS[code])


def _references(inf):
    for ref in inf.findall(_path("ide", "NFref", "refNFe")):
        key = parse_key(ref.text)
        if key is None or not key.check_digit_ok():
            return _refusal(547, "[chNFe:%s]" % (ref.text or "").strip())
    return None


def _recipient(inf):
    dest = inf.find(nfe("dest"))
    if text(inf, "ide/tpAmb") == "2" and dest is not None and text(dest, "xNome") != HOMOLOGATION_NAME:
        return _refusal(598)
    return None


def _reform_class(items):
    for det in items:
        group = det.find(_path("imposto", "IBSCBS"))
        if group is None:
            continue
        # The class's first three digits are the situation it belongs to.
        if text(group, "cClassTrib")[:3] != text(group, "CST"):
            return _refusal(1024, "[nItem:%s]" % det.get("nItem"))
    return None


def _deductible_relief(items):
    total = Decimal(0)
    for group in (g for det in items for g in det.findall(_path("imposto", "ICMS", "*"))):
        if text(group, "indDeduzDeson") == "1":
            total += _money(text(group, "vICMSDeson"))
    return total


def _totals(inf, items):
    tot = inf.find(_path("total", "ICMSTot"))
    if tot is None:
        return None

    def total(tag):
        return _money(text(tot, tag))

    in_total = [det for det in items if text(det, "prod/indTot") != "0"]
    checks = (
        (531, total("vBC"), _sum(items, "imposto", "ICMS", "*", "vBC")),
        (532, total("vICMS"), _sum(items, "imposto", "ICMS", "*", "vICMS")),
        (564, total("vProd"), _sum(in_total, "prod", "vProd")),
        (602, total("vPIS"), _sum(items, "imposto", "PIS", "*", "vPIS")),
        (603, total("vCOFINS"), _sum(items, "imposto", "COFINS", "*", "vCOFINS")),
    )
    for code, declared, summed in checks:
        if declared != summed:
            return _refusal(code, "[%s x %s]" % (_shown(declared), _shown(summed)))
    services = _money(text(inf, "total/ISSQNtot/vServ"))
    expected = (total("vProd") - total("vDesc") - _deductible_relief(items) + total("vST") + total("vFCPST")
                + total("vFrete") + total("vSeg") + total("vOutro") + total("vII") + total("vIPI")
                + total("vIPIDevol") + services)
    if total("vNF") != expected:
        return _refusal(610, "[vNF:%s x %s]" % (_shown(total("vNF")), _shown(expected)))
    return None


def _payment(inf):
    payments = inf.findall(_path("pag", "detPag"))
    if not payments or text(inf, "ide/finNFe") in _NO_PAYMENT_PURPOSES:
        return None
    if all(text(p, "tPag") == _NO_PAYMENT for p in payments):
        return None
    paid = sum((_money(text(p, "vPag")) for p in payments), Decimal(0))
    if paid < _money(text(inf, "total/ICMSTot/vNF")):
        return _refusal(865)
    return None


def refusal(ctx, inf):
    """(cStat, xMotivo) of the first business rule the document breaks, else None (or when the knob is off)."""
    if not ctx.knobs.rules:
        return None
    items = inf.findall(nfe("det"))
    for check in (lambda: _references(inf), lambda: _recipient(inf), lambda: _reform_class(items),
                  lambda: _totals(inf, items), lambda: _payment(inf)):
        found = check()
        if found:
            return found
    return None
