"""What one request's service handler works with: the endpoint, the database, the knobs and the clock."""

import base64
import datetime
import hashlib
from dataclasses import dataclass, field

from lxml.builder import ElementMaker

from . import codes
from .authorities import AN_CODE, NFE_NS, home_code

E = ElementMaker(namespace=NFE_NS, nsmap={None: NFE_NS})
BRT = datetime.timezone(datetime.timedelta(hours=-3))


def nfe(tag):
    return "{%s}%s" % (NFE_NS, tag)


def text(element, path):
    """The stripped text of a child path in the NF-e namespace ('ide/cUF'), '' when absent."""
    if element is None:
        return ""
    found = element.find("/".join(nfe(p) for p in path.split("/")))
    return (found.text or "").strip() if found is not None else ""


def format_dh(moment):
    return moment.astimezone(BRT).strftime("%Y-%m-%dT%H:%M:%S-03:00")


@dataclass
class Context:
    endpoint: object
    store: object
    knobs: object
    schemas: object
    signatures: object
    answer_signer: object = None
    now: datetime.datetime = field(default_factory=lambda: datetime.datetime.now(BRT))
    forced: dict = None
    _wrong_digest: bool = None
    # Lines for the request log about what the request asked (an event's cOrgao, a voided range).
    notes: list = field(default_factory=list)

    @property
    def service(self):
        return self.endpoint.service.key

    @property
    def tp_amb(self):
        return self.endpoint.tp_amb

    @property
    def db(self):
        return self.store.env(self.tp_amb)

    @property
    def dh(self):
        return format_dh(self.now)

    @property
    def ver_aplic(self):
        return "SIM_%s_NFE_PL010" % self.endpoint.authority

    @property
    def home_cuf(self):
        return home_code(self.endpoint.model, self.endpoint.authority)

    @property
    def at_an(self):
        return self.endpoint.authority == "AN"

    def protocol(self, cuf):
        origin = "%d" % AN_CODE if self.at_an else "1%02d" % cuf
        return self.store.new_protocol(origin.rjust(3, "8"))

    def forced_at(self, level):
        """The forced code for this request at one level ('batch' or 'item'), else None."""
        if self.forced and self.forced["level"] == level:
            return self.forced["code"], self.forced["xMotivo"] or codes.motivo(self.forced["code"])
        return None

    def answer_digest(self, digest):
        """The digVal to put in an answer: the true one, unless the wrong-digest knob is on."""
        if self._wrong_digest is None:
            self._wrong_digest = self.knobs.take_wrong_digest(self.service)
        if not self._wrong_digest:
            return digest
        return base64.b64encode(hashlib.sha1(b"not-the-document" + digest.encode()).digest()).decode()

    def schema_failure(self, element, schema_name):
        """The first schema error text (path and message) for a message, or '' when it is valid."""
        errors = self.schemas.errors(element, schema_name)
        if not errors:
            return ""
        path, message = errors[0]
        return codes.clean_text("[%s] %s" % (path, message) if path else message, 200)
