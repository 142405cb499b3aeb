"""The authorities' database: authorised keys, events, voided ranges and receipts, kept in a JSON file."""

import json
import os
import threading
import time

_FORMAT = 1


def _empty_env():
    # nfe: key -> record; events: key -> [event]; voided: [range]; receipts: nRec -> batch result
    return {"nfe": {}, "events": {}, "voided": [], "receipts": {}}


class Store:
    """One database per environment (1 production, 2 homologation), shared by every authority.

    All access goes through `lock`; `save` writes through a temporary file so that a crash or a kill
    never leaves a half-written state behind.
    """

    def __init__(self, path=None):
        self.path = path
        self.lock = threading.RLock()
        self.data = self._load()

    def _load(self):
        if self.path and os.path.exists(self.path):
            with open(self.path, encoding="utf-8") as f:
                data = json.load(f)
            if data.get("format") != _FORMAT:
                raise ValueError("state file %s has an unknown format" % self.path)
            return data
        return {"format": _FORMAT, "seq": 0, "env": {"1": _empty_env(), "2": _empty_env()}}

    def env(self, tp_amb):
        return self.data["env"][str(tp_amb)]

    def clear(self):
        with self.lock:
            self.data = {"format": _FORMAT, "seq": self.data["seq"], "env": {"1": _empty_env(),
                                                                             "2": _empty_env()}}
            self.save()

    def _next(self):
        self.data["seq"] += 1
        return self.data["seq"]

    def new_protocol(self, origin):
        """A 15-digit protocol: origin (1 + state code for the states, 891 for AN), year, sequence."""
        return "%s%s%010d" % (origin, time.strftime("%y"), self._next())

    def new_receipt(self, cuf):
        return "%02d%013d" % (cuf, self._next())

    def save(self):
        if not self.path:
            return
        tmp = "%s.tmp%d" % (self.path, os.getpid())
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(self.data, f, ensure_ascii=False, separators=(",", ":"))
        os.replace(tmp, self.path)
