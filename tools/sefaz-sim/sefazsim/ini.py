"""Writes the engine's service-address table (FxNFeServicos.ini) pointing at a running stand-in."""

import os

from . import authorities as A

_VERSION = "4.00"


def _key(service_key):
    return "%s_%s" % (service_key, _VERSION)


def _endpoint_lines(base_url, model, authority, env, offers):
    for key in A.SERVICES:
        if key in offers:
            yield "%s=%s%s" % (_key(key), base_url, A.Endpoint(model, authority, env, A.SERVICES[key]).path)


def render(base_url):
    """The whole table as text; base_url is like https://127.0.0.1:PORT (no trailing slash)."""
    sections = []
    for model, (offers, delegation) in A.MODELS.items():
        names = sorted(set(A.UF_CODES) | set(offers))
        for authority in names:
            for env in ("P", "H"):
                lines = []
                if authority in delegation:
                    lines.append("Usar=%s_%s_%s" % (model, delegation[authority], env))
                elif authority in offers:
                    if model == "NFe" and authority == "BA":
                        lines.append("SoapAction=SOAP_V4_BA")
                    lines.extend(_endpoint_lines(base_url, model, authority, env, offers[authority]))
                else:
                    continue
                sections.append(("%s_%s_%s" % (model, authority, env), lines))
    sections.extend(_namespace_sections())
    out = []
    for name, lines in sections:
        out.append("[%s]" % name)
        out.extend(lines)
        out.append("")
    return "\n".join(out)


def _namespace_sections():
    """The namespace and action sections; only BA's sections point at one of them."""
    wsdl = ["%s=%s" % (_key(k), ws.namespace) for k, ws in A.SERVICES.items()]
    soap = ["%s=%s/%s" % (_key(k), ws.namespace, ws.operation) for k, ws in A.SERVICES.items()]
    soap_ba = [
        line if not line.startswith(_key("RecepcaoEvento") + "=")
        else "%s=%s/%s" % (_key("RecepcaoEvento"), A.SERVICES["RecepcaoEvento"].namespace,
                           A.EVENT_OPERATION_NF)
        for line in soap
    ]
    return [("WSDL_V4", wsdl), ("SOAP_V4", soap), ("WSDL_V4_SP", list(wsdl)), ("SOAP_V4_SP", list(soap)),
            ("SOAP_V4_BA", soap_ba)]


def write(path, base_url):
    """Writes the table through a temporary name, so a reader never sees half a file."""
    tmp = "%s.tmp%d" % (path, os.getpid())
    with open(tmp, "w", encoding="utf-8", newline="") as f:
        f.write(render(base_url))
    os.replace(tmp, path)
