"""Who serves whom: states, shared and contingency authorities, their services and URL paths."""

from dataclasses import dataclass

NFE_NS = "http://www.portalfiscal.inf.br/nfe"
WSDL_BASE = NFE_NS + "/wsdl/"

UF_CODES = {
    "RO": 11, "AC": 12, "AM": 13, "RR": 14, "PA": 15, "AP": 16, "TO": 17, "MA": 21, "PI": 22,
    "CE": 23, "RN": 24, "PB": 25, "PE": 26, "AL": 27, "SE": 28, "BA": 29, "MG": 31, "ES": 32,
    "RJ": 33, "SP": 35, "PR": 41, "SC": 42, "RS": 43, "MS": 50, "MT": 51, "GO": 52, "DF": 53,
}
UF_BY_CODE = {code: uf for uf, code in UF_CODES.items()}
AN_CODE = 91


@dataclass(frozen=True)
class WebService:
    key: str  # the service's key in the address table
    name: str  # the WSDL's service name, last part of the namespace and of our URL path
    operation: str
    zip_operation: str = ""

    @property
    def namespace(self):
        return WSDL_BASE + self.name


SERVICES = {
    ws.key: ws
    for ws in (
        WebService("NfeStatusServico", "NFeStatusServico4", "nfeStatusServicoNF"),
        WebService("NFeAutorizacao", "NFeAutorizacao4", "nfeAutorizacaoLote", "nfeAutorizacaoLoteZip"),
        WebService("NFeRetAutorizacao", "NFeRetAutorizacao4", "nfeRetAutorizacaoLote"),
        WebService("NfeConsultaProtocolo", "NFeConsultaProtocolo4", "nfeConsultaNF"),
        WebService("NfeInutilizacao", "NFeInutilizacao4", "nfeInutilizacaoNF"),
        WebService("RecepcaoEvento", "NFeRecepcaoEvento4", "nfeRecepcaoEvento"),
        WebService("NfeConsultaCadastro", "CadConsultaCadastro4", "consultaCadastro"),
    )
}
SERVICE_BY_PATH = {ws.name: ws for ws in SERVICES.values()}

# The recipient-event service of AN and the event service of BA publish the operation under another name;
# AN also wraps its answer differently.
EVENT_OPERATION_NF = "nfeRecepcaoEventoNF"
AN_EVENT_RESULT = "nfeRecepcaoEventoNFResult"

_ALL = ("NfeStatusServico", "NFeAutorizacao", "NFeRetAutorizacao", "NfeConsultaProtocolo",
        "NfeInutilizacao", "RecepcaoEvento")
_CONTINGENCY = ("NfeStatusServico", "NFeAutorizacao", "NFeRetAutorizacao", "NfeConsultaProtocolo",
                "RecepcaoEvento")

# Model 55: services per authority, states delegating, contingency assignment. The taxpayer registry
# query is left out: the system never asks it.
NFE_OFFERS = {
    **{auth: _ALL for auth in ("AM", "BA", "GO", "MG", "MS", "MT", "PE", "PR", "RS", "SP", "SVRS", "SVAN")},
    "SVC-AN": _CONTINGENCY, "SVC-RS": _CONTINGENCY, "AN": ("RecepcaoEvento",),
}
NFE_DELEGATION = {
    **{uf: "SVRS" for uf in ("AC", "AL", "AP", "CE", "DF", "ES", "PA", "PB", "PI", "RJ", "RN", "RO",
                             "RR", "SC", "SE", "TO")},
    "MA": "SVAN",
}
CONTINGENCY = {
    "SVC-AN": ("AC", "AL", "AP", "CE", "DF", "ES", "MG", "PA", "PB", "PI", "RJ", "RN", "RO", "RR", "RS",
               "SC", "SE", "SP", "TO"),
    "SVC-RS": ("AM", "BA", "GO", "MA", "MS", "MT", "PE", "PR"),
}
# Model 65.
NFCE_OFFERS = {auth: _ALL for auth in ("AM", "GO", "MG", "MS", "MT", "PR", "RS", "SP", "SVRS")}
NFCE_DELEGATION = {
    uf: "SVRS"
    for uf in ("AC", "AL", "AP", "BA", "CE", "DF", "ES", "MA", "PA", "PB", "PE", "PI", "RJ", "RN", "RO",
               "RR", "SC", "SE", "TO")
}

MODELS = {"NFe": (NFE_OFFERS, NFE_DELEGATION), "NFCe": (NFCE_OFFERS, NFCE_DELEGATION)}


def served_states(model, authority):
    """The states whose documents an authority takes (AN takes every state's recipient events)."""
    offers, delegation = MODELS[model]
    if authority == "AN":
        return tuple(UF_CODES)
    if authority in CONTINGENCY:
        return CONTINGENCY[authority]
    own = (authority,) if authority in UF_CODES else ()
    return own + tuple(uf for uf, target in delegation.items() if target == authority)


def serves(model, authority, cuf):
    uf = UF_BY_CODE.get(cuf)
    return uf is not None and uf in served_states(model, authority)


def home_code(model, authority):
    """The state code an authority answers with when the request names none it can use."""
    if authority in UF_CODES:
        return UF_CODES[authority]
    return UF_CODES[served_states(model, authority)[0]]


@dataclass(frozen=True)
class Endpoint:
    """One URL of the stand-in: a model, an authority, an environment and a service."""

    model: str
    authority: str
    env: str  # "P" or "H"
    service: WebService

    @property
    def tp_amb(self):
        return 1 if self.env == "P" else 2

    @property
    def path(self):
        prefix = "" if self.model == "NFe" else "/" + self.model
        return "%s/%s/%s/%s" % (prefix, self.authority, self.env, self.service.name)

    def operations(self):
        """Operation names this URL accepts, the first being the one it publishes."""
        if self.service.key == "RecepcaoEvento" and self.authority == "BA" and self.model == "NFe":
            return (EVENT_OPERATION_NF,)
        if self.service.key == "RecepcaoEvento" and self.authority == "AN":
            # The national environment publishes the NF-suffixed name but takes the common one as well.
            return (EVENT_OPERATION_NF, self.service.operation)
        ops = (self.service.operation,)
        return ops + ((self.service.zip_operation,) if self.service.zip_operation else ())

    @property
    def result_element(self):
        return AN_EVENT_RESULT if self.authority == "AN" else "nfeResultMsg"


def resolve(path):
    """The endpoint for a URL path, or None when the stand-in has no such URL."""
    parts = [p for p in path.split("?")[0].split("/") if p]
    model = "NFe"
    if len(parts) == 4 and parts[0] == "NFCe":
        model = parts.pop(0)
    if len(parts) != 3:
        return None
    authority, env, name = parts
    offers = MODELS[model][0]
    ws = SERVICE_BY_PATH.get(name)
    if env not in ("P", "H") or ws is None or ws.key not in offers.get(authority, ()):
        return None
    return Endpoint(model, authority, env, ws)


def all_endpoints():
    for model, (offers, _) in MODELS.items():
        for authority, keys in offers.items():
            for env in ("P", "H"):
                for key in keys:
                    yield Endpoint(model, authority, env, SERVICES[key])
