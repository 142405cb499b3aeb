"""Test SMTP server (aiosmtpd): stores every message it accepts as a file in OUT_DIR.

usage: smtp_sink.py OUT_DIR PORT_FILE [--starttls PKI_DIR]
"""
import asyncio
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller

out_dir, port_file = sys.argv[1], sys.argv[2]
tls = None
if len(sys.argv) > 4 and sys.argv[3] == "--starttls":
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(f"{sys.argv[4]}/server.crt", f"{sys.argv[4]}/server.key")


class Sink:
    count = 0

    async def handle_DATA(self, server, session, envelope):
        Sink.count += 1
        path = os.path.join(out_dir, f"{Sink.count:03d}.eml")
        with open(path + ".tmp", "wb") as f:
            f.write(b"X-Envelope-From: " + envelope.mail_from.encode() + b"\r\n")
            f.write(b"X-Envelope-To: " + ",".join(envelope.rcpt_tos).encode() + b"\r\n")
            f.write(b"X-Tls: " + (b"yes" if session.ssl else b"no") + b"\r\n")
            f.write(envelope.original_content or envelope.content)
        os.replace(path + ".tmp", path)
        return "250 OK"


s = socket.socket()
s.bind(("127.0.0.1", 0))
port = s.getsockname()[1]
s.close()
controller = Controller(Sink(), hostname="127.0.0.1", port=port, tls_context=tls, require_starttls=tls is not None)
controller.start()
with open(port_file + ".tmp", "w") as f:
    f.write(str(port))
os.replace(port_file + ".tmp", port_file)
try:
    asyncio.get_event_loop().run_forever()
except KeyboardInterrupt:
    pass
