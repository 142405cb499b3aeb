"""Fault knobs: what the stand-in does wrong on purpose, set from the command line or the admin endpoint."""

import copy
import threading

from .authorities import SERVICES
from .codes import DENIED
from .hostile import HOSTILE_KINDS, describe, parse_entry

# One-shot faults of the exchange itself.
TRANSPORT_FAULTS = ("drop", "http500", "empty", "malformed")
FAULT_KINDS = TRANSPORT_FAULTS + ("wrong_digest",)
ALWAYS = -1


def _service_name(value):
    if value in (None, ""):
        return None
    for key in SERVICES:
        if key.lower() == str(value).lower():
            return key
    raise ValueError("unknown service %r (one of %s)" % (value, ", ".join(SERVICES)))


def _count(value):
    count = int(value)
    if count < ALWAYS:
        raise ValueError("count must be -1 (always) or more")
    return count


def _fault(kind, spec):
    if kind not in FAULT_KINDS:
        raise ValueError("unknown fault %r (one of %s)" % (kind, ", ".join(FAULT_KINDS)))
    if not isinstance(spec, dict):
        spec = {"count": spec}
    unknown = set(spec) - {"kind", "count", "service", "processed"}
    if unknown:
        raise ValueError("unknown fault field(s): %s" % ", ".join(sorted(unknown)))
    return {"kind": kind, "count": _count(spec.get("count", 1)), "service": _service_name(spec.get("service")),
            "processed": bool(spec.get("processed", False))}


def _forced(spec):
    if not isinstance(spec, dict):
        spec = {"code": spec}
    unknown = set(spec) - {"code", "count", "service", "level", "xMotivo"}
    if unknown:
        raise ValueError("unknown force field(s): %s" % ", ".join(sorted(unknown)))
    code = int(spec["code"])
    if not 100 <= code <= 9999:
        raise ValueError("a forced code has 3 or 4 digits")
    level = spec.get("level", "item")
    if level not in ("item", "batch"):
        raise ValueError("level is 'item' or 'batch'")
    return {"code": code, "count": _count(spec.get("count", 1)), "service": _service_name(spec.get("service")),
            "level": level, "xMotivo": str(spec.get("xMotivo", ""))}


def _deny(mapping):
    result = {}
    for doc, code in mapping.items():
        digits = "".join(ch for ch in str(doc) if ch.isdigit())
        if len(digits) not in (11, 14) or int(code) not in DENIED:
            raise ValueError("deny takes CNPJ/CPF -> 110, 301 or 302")
        result[digits] = int(code)
    return result


class Knobs:
    """Thread-safe; `take_*` consume one use of a matching one-shot entry."""

    def __init__(self, initial=None):
        self._lock = threading.Lock()
        self._initial = copy.deepcopy(initial or {})
        self.reset()

    def reset(self):
        with self._lock:
            self.delay_ms = 0
            self.pending = 2
            self.deny = {}
            self.transport_links = set()
            self.faults = []
            self.forced = []
            self.rules = True
            self.hostile = []
        self.update(copy.deepcopy(self._initial))

    def update(self, cfg):
        """Applies a configuration mapping; raises ValueError (changing nothing) on a bad entry."""
        if not isinstance(cfg, dict):
            raise ValueError("the configuration is a JSON object")
        staged = {"faults": [], "forced": [], "hostile": []}
        for name, value in cfg.items():
            if name == "delay_ms":
                staged[name] = max(0, int(value))
            elif name == "pending":
                staged[name] = max(0, int(value))
            elif name == "deny":
                staged[name] = _deny(value)
            elif name == "rules":
                if not isinstance(value, bool):
                    raise ValueError("rules is true or false")
                staged[name] = value
            elif name == "transport_links":
                staged[name] = {str(k).strip() for k in value}
            elif name == "faults":
                staged["faults"].extend(_fault(f.get("kind") if isinstance(f, dict) else None, f) for f in value)
            elif name in FAULT_KINDS:
                staged["faults"].append(_fault(name, value))
            elif name in HOSTILE_KINDS:
                staged["hostile"].extend(self._hostile(name, value))
            elif name == "force":
                staged["forced"].extend(_forced(f) for f in (value if isinstance(value, list) else [value]))
            else:
                raise ValueError("unknown knob %r" % name)
        with self._lock:
            for name in ("delay_ms", "pending", "deny", "transport_links", "rules"):
                if name in staged:
                    setattr(self, name, staged[name])
            # A count of 0 asks for nothing.
            self.faults.extend(f for f in staged["faults"] if f["count"])
            self.forced.extend(f for f in staged["forced"] if f["count"])
            self.hostile.extend(h for h in staged["hostile"] if h["count"])

    @staticmethod
    def _hostile(kind, value):
        return [parse_entry(kind, spec, _service_name, _count) for spec in (value if isinstance(value, list) else [value])]

    @staticmethod
    def _take(entries, service, match):
        for entry in entries:
            if (entry["service"] in (None, service)) and match(entry):
                if entry["count"] != ALWAYS:
                    entry["count"] -= 1
                    if entry["count"] <= 0:
                        entries.remove(entry)
                return entry
        return None

    def take_transport_fault(self, service, processed):
        """The exchange fault due now: before the request is processed, or after it was."""
        with self._lock:
            entry = self._take(self.faults, service,
                               lambda e: e["kind"] in TRANSPORT_FAULTS and e["processed"] == processed)
            return entry["kind"] if entry else None

    def take_wrong_digest(self, service):
        with self._lock:
            return self._take(self.faults, service, lambda e: e["kind"] == "wrong_digest") is not None

    def take_hostile(self, service, processed):
        """The hostile answer due now: one that needs the request processed first, or one that does not."""
        with self._lock:
            entry = self._take(self.hostile, service, lambda e: e["processed"] == processed)
            return dict(entry) if entry else None

    def take_forced(self, service):
        with self._lock:
            entry = self._take(self.forced, service, lambda e: True)
            return dict(entry) if entry else None

    def snapshot(self):
        with self._lock:
            return {"delay_ms": self.delay_ms, "pending": self.pending, "deny": dict(self.deny),
                    "transport_links": sorted(self.transport_links), "faults": copy.deepcopy(self.faults),
                    "force": copy.deepcopy(self.forced), "rules": self.rules,
                    "hostile": [describe(h) for h in self.hostile]}
