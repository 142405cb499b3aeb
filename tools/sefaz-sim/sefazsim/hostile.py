"""Hostile answers: knobs that make the stand-in lie, for the tests that check a client trusts nothing it
did not ask for. Kept apart from the ordinary fault knobs; `Knobs` stores the entries, this module reads
and carries them out.

- `rewrite`: {"subs": [[regex, replacement], ...], "service", "count"} applies the substitutions to the
  next matching answer after the request was processed (the database changes as usual).
- `answer`: {"body": text, "service", "count"} answers this text instead (HTTP 200), the request
  processed first.
- `dtd_bomb`: {"service", "count"} answers an envelope whose internal DTD expands an entity into gigabytes,
  without processing the request.
- `huge`: {"bytes": N, "service", "count"} streams N bytes of a never-ending answer, without a length,
  without processing the request.
"""

import re

HOSTILE_KINDS = ("rewrite", "answer", "dtd_bomb", "huge")
_CHUNK = 64 * 1024

DTD_BOMB = (b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE lol [\n<!ENTITY lol "lollollollollollollollollollol">\n'
            + b"".join(b'<!ENTITY lol%d "%s">\n' % (i, (b"&lol%d;" % (i - 1) if i > 1 else b"&lol;") * 10)
                       for i in range(1, 10))
            + b']>\n<soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope"><soap:Body>'
            + b"<nfeResultMsg>" + b"&lol9;" * 2000 + b"</nfeResultMsg></soap:Body></soap:Envelope>")


def parse_entry(kind, spec, service_name, count):
    """One hostile entry from the admin request; raises ValueError on a bad one."""
    if not isinstance(spec, dict):
        spec = {"count": spec}
    allowed = {"kind", "count", "service", "subs", "body", "bytes"}
    unknown = set(spec) - allowed
    if unknown:
        raise ValueError("unknown %s field(s): %s" % (kind, ", ".join(sorted(unknown))))
    entry = {"kind": kind, "count": count(spec.get("count", 1)), "service": service_name(spec.get("service")),
             "processed": kind in ("rewrite", "answer")}
    if kind == "rewrite":
        subs = spec.get("subs")
        if not isinstance(subs, list) or not subs:
            raise ValueError("rewrite takes subs: [[regex, replacement], ...]")
        entry["subs"] = []
        for pair in subs:
            if not isinstance(pair, (list, tuple)) or len(pair) != 2:
                raise ValueError("each rewrite is [regex, replacement]")
            entry["subs"].append((re.compile(str(pair[0]).encode("utf-8"), re.S), str(pair[1]).encode("utf-8")))
    elif kind == "answer":
        entry["body"] = str(spec.get("body", "")).encode("utf-8")
    elif kind == "huge":
        entry["bytes"] = int(spec.get("bytes", 64 * 1024 * 1024))
        if entry["bytes"] <= 0:
            raise ValueError("huge takes a positive number of bytes")
    return entry


def describe(entry):
    """The entry as the admin endpoint shows it (compiled patterns back to text)."""
    shown = dict(entry)
    if "subs" in shown:
        shown["subs"] = [[p.pattern.decode("utf-8"), r.decode("utf-8")] for p, r in shown["subs"]]
    if "body" in shown:
        shown["body"] = shown["body"].decode("utf-8", "replace")
    return shown


def altered_answer(entry, body):
    """The answer a processed-request entry (rewrite, answer) puts in place of body."""
    if entry["kind"] == "answer":
        return entry["body"]
    for pattern, replacement in entry["subs"]:
        body = pattern.sub(replacement, body)
    return body


def send_unprocessed(handler, entry):
    """Carries out an entry that answers without processing the request (dtd_bomb, huge)."""
    handler.close_connection = True
    handler.send_response(200)
    handler.send_header("Content-Type", "application/soap+xml; charset=utf-8")
    if entry["kind"] == "dtd_bomb":
        handler.send_header("Content-Length", str(len(DTD_BOMB)))
        handler.end_headers()
        handler.wfile.write(DTD_BOMB)
        return
    # No length: the answer runs until the connection closes, so only the client's own cap stops it.
    handler.send_header("Connection", "close")
    handler.end_headers()
    chunk = (b"<x>" + b"A" * (_CHUNK - 7) + b"</x>")
    left = entry["bytes"]
    try:
        handler.wfile.write(b'<?xml version="1.0" encoding="utf-8"?><soap:Envelope '
                            b'xmlns:soap="http://www.w3.org/2003/05/soap-envelope"><soap:Body>')
        while left > 0:
            handler.wfile.write(chunk[:left])
            left -= len(chunk)
    except (BrokenPipeError, ConnectionResetError, OSError):
        pass  # the client stopped reading, as it should
