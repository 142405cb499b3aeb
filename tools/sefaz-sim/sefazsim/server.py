"""HTTPS with mutual TLS on the loopback address, serving every endpoint and the admin endpoint."""

import json
import os
import ssl
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

from . import authorities, certinfo, hostile, soap

ADMIN_PATH = "/__admin"
_MAX_BODY = 2 * 1024 * 1024
_IO_TIMEOUT = 60


def tls_context(pki_dir):
    """Server side: TLS 1.2 or later, and a client certificate of the test CA is required."""
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.minimum_version = ssl.TLSVersion.TLSv1_2
    ctx.load_cert_chain(os.path.join(pki_dir, "server.crt"), os.path.join(pki_dir, "server.key"))
    ctx.load_verify_locations(os.path.join(pki_dir, "ca.crt"))
    ctx.verify_mode = ssl.CERT_REQUIRED
    return ctx


class _Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "sefaz-sim"
    sys_version = ""

    def setup(self):
        # The handshake happens here, on the connection's own thread, so a client that stalls or
        # presents no certificate never holds up the others.
        self.request.settimeout(_IO_TIMEOUT)
        self.request.do_handshake()
        super().setup()

    def log_message(self, fmt, *args):  # the simulator writes its own one-line log
        pass

    def _send(self, status, content_type, body, extra_headers=()):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in extra_headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def _body(self):
        length = self.headers.get("Content-Length")
        if length is None or not length.isdigit():
            self._send(411, "text/plain", b"Content-Length required")
            return None
        if int(length) > _MAX_BODY:
            self.close_connection = True
            self._send(413, "text/plain", b"Request too large")
            return None
        return self.rfile.read(int(length))

    def do_GET(self):
        sim = self.server.simulator
        if self.path.split("?")[0] == ADMIN_PATH:
            self._send(200, "application/json", json.dumps(sim.knobs.snapshot()).encode("utf-8"))
        elif authorities.resolve(self.path):
            self._send(405, "text/plain", b"Method not allowed: the service takes SOAP 1.2 POST requests",
                       [("Allow", "POST")])
        else:
            self._send(404, "text/plain", b"Not found")

    def do_POST(self):
        sim = self.server.simulator
        body = self._body()
        if body is None:
            return
        if self.path.split("?")[0] == ADMIN_PATH:
            return self._admin(body)
        endpoint = authorities.resolve(self.path)
        if endpoint is None:
            sim.note("POST %s -> 404" % self.path)
            return self._send(404, "text/plain", b"Not found")
        service = endpoint.service.key
        # Which certificate the client authenticated with (its serial), for tests that check the
        # TLS side used the key they meant.
        peer = self.request.getpeercert(binary_form=True)
        if peer:
            sim.note("TLS client certificate %X for %s" % (certinfo.load_der(peer).serial_number, service))
        if self._fault(sim.knobs.take_transport_fault(service, processed=False), endpoint):
            return
        if self._hostile_unprocessed(sim.knobs.take_hostile(service, processed=False)):
            return
        reply = sim.process(endpoint, self.headers.get("Content-Type"), self.headers.get("SOAPAction"), body)
        sim.note("POST %s %s -> %s" % (self.path, service, reply.summary))
        for line in reply.notes:
            sim.note("detalhe %s %s" % (self.path, line))
        if sim.knobs.delay_ms:
            time.sleep(sim.knobs.delay_ms / 1000.0)
        if self._fault(sim.knobs.take_transport_fault(service, processed=True), endpoint, reply.body):
            return
        self._send(reply.status, reply.content_type, self._hostile_processed(service, reply.body))

    def _fault(self, kind, endpoint, answer=b""):
        """Carries out an exchange fault; True when it replaced the normal answer."""
        if kind is None:
            return False
        self.server.simulator.note("POST %s: fault knob %s" % (self.path, kind))
        self.close_connection = True
        if kind == "drop":
            return True  # the connection closes without a byte of answer
        if kind == "http500":
            self._send(500, "application/soap+xml; charset=utf-8",
                       soap.fault("Receiver", "Server was unable to process request. ---> Internal error."))
        elif kind == "empty":
            self._send(200, "application/soap+xml; charset=utf-8", b"")
        elif kind == "malformed":
            whole = answer or soap.fault("Receiver", "x" * 64)
            self._send(200, "application/soap+xml; charset=utf-8", whole[: len(whole) // 2])
        return True

    def _hostile_unprocessed(self, entry):
        """Answers a hostile entry that needs no processing; True when it did."""
        if entry is None:
            return False
        self.server.simulator.note("POST %s: fault knob %s" % (self.path, entry["kind"]))
        hostile.send_unprocessed(self, entry)
        return True

    def _hostile_processed(self, service, body):
        entry = self.server.simulator.knobs.take_hostile(service, processed=True)
        if entry is None:
            return body
        self.server.simulator.note("POST %s: hostile %s" % (self.path, entry["kind"]))
        return hostile.altered_answer(entry, body)

    def _admin(self, body):
        sim = self.server.simulator
        try:
            snapshot = sim.admin(json.loads(body.decode("utf-8") or "{}"))
        except (ValueError, KeyError, TypeError) as e:
            return self._send(400, "application/json", json.dumps({"error": str(e)}).encode("utf-8"))
        sim.note("POST %s %s" % (ADMIN_PATH, body.decode("utf-8", "replace")))
        self._send(200, "application/json", json.dumps(snapshot).encode("utf-8"))


class SimServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, simulator, pki_dir, port=0):
        self.simulator = simulator
        self.tls = tls_context(pki_dir)
        super().__init__(("127.0.0.1", port), _Handler)

    def get_request(self):
        sock, addr = self.socket.accept()
        return self.tls.wrap_socket(sock, server_side=True, do_handshake_on_connect=False), addr

    def handle_error(self, request, client_address):
        kind, value = sys.exc_info()[:2]
        self.simulator.note("connection from %s:%s ended: %s: %s" % (client_address[0], client_address[1],
                                                                    kind.__name__, value))

    @property
    def port(self):
        return self.server_address[1]
