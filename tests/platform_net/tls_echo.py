"""Test peer for the HTTPS transport: mutual TLS on 127.0.0.1, answers every POST with what it received.

usage: tls_echo.py PKI_DIR PORT_FILE
POST /status/<code> answers that status; POST /delay/<ms> waits before answering.
"""
import http.server
import json
import socketserver
import ssl
import sys
import time

pki, port_file = sys.argv[1], sys.argv[2]


class Handler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        cert = self.connection.getpeercert() or {}
        subject = dict(x[0] for x in cert.get("subject", ()))
        status = 200
        if self.path.startswith("/status/"):
            status = int(self.path.split("/")[2])
        if self.path.startswith("/delay/"):
            time.sleep(int(self.path.split("/")[2]) / 1000)
        answer = json.dumps({
            "client_cn": subject.get("commonName", ""),
            "content_type": self.headers.get("Content-Type", ""),
            "soap_action": self.headers.get("SOAPAction", ""),
            "body": body.decode("utf-8"),
            "tls": self.connection.version(),
        }).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *args):
        pass


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(f"{pki}/server.crt", f"{pki}/server.key")
ctx.load_verify_locations(f"{pki}/ca.crt")
ctx.verify_mode = ssl.CERT_REQUIRED
httpd = Server(("127.0.0.1", 0), Handler)
httpd.socket = ctx.wrap_socket(httpd.socket, server_side=True)
with open(port_file + ".tmp", "w") as f:
    f.write(str(httpd.server_address[1]))
import os
os.replace(port_file + ".tmp", port_file)
httpd.serve_forever()
