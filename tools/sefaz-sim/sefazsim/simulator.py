"""The stand-in's request processing, apart from the network: SOAP in, SOAP out, state and knobs."""

import os
import sys
import time
import traceback
from dataclasses import dataclass

from . import soap
from .context import Context, nfe
from .answersig import AnswerSigner
from .knobs import Knobs
from .schemas import SchemaSet
from .services import authorisation, consultation, events, receipt, status, voiding
from .signature import SignatureChecker
from .state import Store

HANDLERS = {
    "NfeStatusServico": status.handle,
    "NFeAutorizacao": authorisation.handle,
    "NFeRetAutorizacao": receipt.handle,
    "NfeConsultaProtocolo": consultation.handle,
    "NfeInutilizacao": voiding.handle,
    "RecepcaoEvento": events.handle,
}
# The services that never change the database need not rewrite the state file.
READ_ONLY = ("NfeStatusServico", "NfeConsultaProtocolo")
SOAP_CONTENT_TYPE = "application/soap+xml; charset=utf-8"


@dataclass
class Reply:
    status: int
    content_type: str
    body: bytes
    summary: str  # for the log: the cStat or what went wrong
    notes: tuple = ()  # further log lines about the request's content


class Simulator:
    def __init__(self, schemas_dir, pki_dir, state_path=None, knobs=None, log=sys.stderr):
        self.schemas = SchemaSet(schemas_dir)
        self.signatures = SignatureChecker(os.path.join(pki_dir, "ca.crt"))
        self.answer_signer = AnswerSigner(pki_dir)
        self.store = Store(state_path)
        self.knobs = Knobs(knobs)
        self.log = log

    def process(self, endpoint, content_type, soap_action, body):
        try:
            request = soap.parse_request(endpoint, content_type, soap_action, body)
        except soap.UnsupportedMediaType as e:
            return Reply(415, "text/plain; charset=utf-8", str(e).encode("utf-8"), "415")
        except soap.SoapFault as e:
            return Reply(500, SOAP_CONTENT_TYPE, soap.fault(e.code, e.reason), "fault: " + e.reason)
        ctx = Context(endpoint, self.store, self.knobs, self.schemas, self.signatures, self.answer_signer,
                      forced=self.knobs.take_forced(endpoint.service.key))
        try:
            with self.store.lock:
                ret = HANDLERS[endpoint.service.key](ctx, request)
                if endpoint.service.key not in READ_ONLY:
                    self.store.save()
        except Exception as e:  # a fault of the stand-in itself: answer like a failing service, keep serving
            traceback.print_exc(file=self.log)
            reason = "Server was unable to process request. ---> %s" % e
            return Reply(500, SOAP_CONTENT_TYPE, soap.fault("Receiver", reason), "fault: " + reason)
        # The voiding answer keeps its cStat inside infInut; every other answer's first cStat is its own.
        return Reply(200, SOAP_CONTENT_TYPE, soap.answer(endpoint, ret), ret.findtext(".//" + nfe("cStat")) or "",
                     tuple(ctx.notes))

    def backdate(self, spec):
        """Moves an authorisation back in time, so that deadline rules can be exercised."""
        key, hours = str(spec["key"]), float(spec["hours"])
        with self.store.lock:
            for tp_amb in (1, 2):
                rec = self.store.env(tp_amb)["nfe"].get(key)
                if rec is not None:
                    rec["authorised_at"] -= hours * 3600
                    self.store.save()
                    return
        raise ValueError("key %s is not in the database" % key)

    def admin(self, cfg):
        """Applies an admin request: reset, clear_state, backdate, then knobs. Returns the knobs."""
        if not isinstance(cfg, dict):
            raise ValueError("the admin request is a JSON object")
        cfg = dict(cfg)
        if cfg.pop("reset", False):
            self.knobs.reset()
        if cfg.pop("clear_state", False):
            self.store.clear()
        if "backdate" in cfg:
            self.backdate(cfg.pop("backdate"))
        self.knobs.update(cfg)
        return self.knobs.snapshot()

    def note(self, line):
        print("%s %s" % (time.strftime("%H:%M:%S"), line), file=self.log, flush=True)
