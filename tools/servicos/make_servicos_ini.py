#!/usr/bin/env python3
"""Writes the engine's service-address table (FxNFeServicos.ini) from the published address lists.

usage: make_servicos_ini.py ENDPOINTS_TSV DELEGATION_TSV > resources/FxNFeServicos.ini

ENDPOINTS_TSV: model, authority, environment (P/H), service, version, url.
DELEGATION_TSV: model, state, environment, authority used instead ('#' lines are comments).
"""
import csv
import sys

MODELS = {"55": "NFe", "65": "NFCe"}

# Service namespace (WSDL) and SOAP operation per service of layout 4.00.
SERVICES = {
    "NfeStatusServico": ("NFeStatusServico4", "nfeStatusServicoNF"),
    "NFeAutorizacao": ("NFeAutorizacao4", "nfeAutorizacaoLote"),
    "NFeRetAutorizacao": ("NFeRetAutorizacao4", "nfeRetAutorizacaoLote"),
    "NfeConsultaProtocolo": ("NFeConsultaProtocolo4", "nfeConsultaNF"),
    "NfeInutilizacao": ("NFeInutilizacao4", "nfeInutilizacaoNF"),
    "RecepcaoEvento": ("NFeRecepcaoEvento4", "nfeRecepcaoEvento"),
    "NfeConsultaCadastro": ("CadConsultaCadastro4", "consultaCadastro"),
}
NS = "http://www.portalfiscal.inf.br/nfe/wsdl/"
# Authorities whose event service answers to another operation name.
EVENT_OPERATION_DEVIATIONS = {"AN": "SOAP_V4_AN", "BA": "SOAP_V4_BA"}


def rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        lines = [l for l in f if l.strip() and not l.startswith("#")]
    return list(csv.DictReader(lines, delimiter="\t"))


def main(endpoints_path, delegation_path):
    sections = {}
    for r in rows(endpoints_path):
        name = f"{MODELS[r['model']]}_{r['authority']}_{r['environment']}"
        sections.setdefault(name, []).append((f"{r['service']}_{r['version']}", r["url"]))
    delegations = {}
    for r in rows(delegation_path):
        delegations[f"{MODELS[r['model']]}_{r['state']}_{r['environment']}"] = \
            f"{MODELS[r['model']]}_{r['uses']}_{r['environment']}"

    out = sys.stdout
    out.write("; Service addresses of the NF-e/NFC-e web services, layout 4.00.\n")
    out.write("; Sections: <model>_<authority>_<P|H>. Usar = section used instead. WSDL/SoapAction = sections\n")
    out.write("; that give the service namespace and the SOAP action. A file of this name beside the executable\n")
    out.write("; replaces this table.\n\n")
    for name in sorted(set(sections) | set(delegations)):
        out.write(f"[{name}]\n")
        if name in delegations:
            out.write(f"Usar={delegations[name]}\n")
        authority = name.split("_")[1]
        if name.startswith("NFe_") and authority in EVENT_OPERATION_DEVIATIONS:
            out.write(f"SoapAction={EVENT_OPERATION_DEVIATIONS[authority]}\n")
        for key, url in sections.get(name, []):
            out.write(f"{key}={url}\n")
        out.write("\n")

    out.write("[WSDL_V4]\n")
    for service, (ws, _) in SERVICES.items():
        out.write(f"{service}_4.00={NS}{ws}\n")
    out.write("\n[SOAP_V4]\n")
    for service, (ws, op) in SERVICES.items():
        out.write(f"{service}_4.00={NS}{ws}/{op}\n")
    for section in EVENT_OPERATION_DEVIATIONS.values():
        out.write(f"\n[{section}]\n")
        out.write(f"RecepcaoEvento_4.00={NS}NFeRecepcaoEvento4/nfeRecepcaoEventoNF\n")
    out.write("\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
