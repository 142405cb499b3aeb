#!/usr/bin/python3
"""An installation of Trevix pointed at the SEFAZ stand-in: used by the demo and the smoke tests.

It starts the stand-in (mutual TLS on 127.0.0.1, its own service-address table), imports the demo
company's certificate into a certificate store, writes the installation settings file (trevix.conf)
that points the engine at the stand-in and its CA, and points the company's XML and PDF folders at
folders of the installation. Nothing here is meant for production: the PKI is the test PKI.
"""
import argparse
import os
import signal
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def _esperar_arquivo(caminho, processo, segundos=60):
    fim = time.monotonic() + segundos
    while time.monotonic() < fim:
        if os.path.exists(caminho):
            return
        if processo.poll() is not None:
            raise RuntimeError("sefaz-sim terminou antes de ficar pronto")
        time.sleep(0.1)
    raise RuntimeError("sefaz-sim não ficou pronto a tempo")


def iniciar_simulador(pasta, pki, log=None):
    """Starts the stand-in; returns (process, port, ini path)."""
    porta_arq = os.path.join(pasta, "sefaz.port")
    ini = os.path.join(pasta, "FxNFeServicos.ini")
    if os.path.exists(porta_arq):
        os.remove(porta_arq)
    saida = open(log, "ab") if log else subprocess.DEVNULL
    processo = subprocess.Popen(
        ["/usr/bin/python3", os.path.join(ROOT, "tools/sefaz-sim/sefaz_sim.py"), "--pki", pki,
         "--state", os.path.join(pasta, "sefaz-state.json"), "--port", "0",
         "--port-file", porta_arq, "--write-ini", ini],
        stdout=saida, stderr=saida, start_new_session=True)
    _esperar_arquivo(porta_arq, processo)
    with open(porta_arq) as f:
        porta = int(f.read().strip())
    with open(os.path.join(pasta, "sefaz.pid"), "w") as f:
        f.write("%d\n" % processo.pid)
    return processo, porta, ini


def importar_certificado(fxnfe, pki, loja=None):
    """Into the store `loja`, or the user's own store when None."""
    env = dict(os.environ)
    if loja:
        env["TREVIX_CERT_STORE"] = loja
    subprocess.run([fxnfe, "cert", "import", os.path.join(pki, "demo.pfx"), "--password-file",
                    os.path.join(pki, "pfx-password")], env=env, check=True,
                   stdout=subprocess.DEVNULL)


def escrever_conf(pasta, ini, pki, smtp_ca=None):
    conf = os.path.join(pasta, "trevix.conf")
    linhas = ["[SEFAZ]", "IniServicos=" + ini, "CABundle=" + os.path.join(pki, "ca.crt"),
              "TimeOut=15000", "", "[Suporte]", "Link=https://suporte.trevix.example/certificado",
              "", "[DANFE]", "Sistema=Trevix ERP - www.trevix.example", "Site=www.trevix.example",
              "", "[Impressao]", "Pasta=" + os.path.join(pasta, "impressos")]
    if smtp_ca:
        linhas += ["", "[Email]", "CABundle=" + smtp_ca]
    with open(conf, "w") as f:
        f.write("\n".join(linhas) + "\n")
    return conf


def sql_pastas(pasta):
    """The statement that points every company's folders into the installation folder."""
    xml = os.path.join(pasta, "xml").replace("'", "''")
    pdf = os.path.join(pasta, "pdf").replace("'", "''")
    for sub in ("xml", "pdf"):
        os.makedirs(os.path.join(pasta, sub), exist_ok=True)
    return ("update cert set certnfepastaxml = '%s', certnfepastapdf = '%s';" % (xml, pdf))


def parar(pasta):
    pid_arq = os.path.join(pasta, "sefaz.pid")
    if not os.path.exists(pid_arq):
        return
    with open(pid_arq) as f:
        pid = int(f.read().strip())
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass
    os.remove(pid_arq)


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("acao", choices=["iniciar", "parar"])
    p.add_argument("--pasta", required=True, help="folder of the installation")
    p.add_argument("--pki", help="test PKI folder")
    p.add_argument("--fxnfe", help="the fxnfe binary (to import the certificate)")
    p.add_argument("--psql", nargs=argparse.REMAINDER, default=None,
                   help="psql command line of the demo database, last (the folders are pointed there)")
    a = p.parse_args()
    pasta = os.path.abspath(a.pasta)
    os.makedirs(pasta, exist_ok=True)
    if a.acao == "parar":
        parar(pasta)
        return 0
    parar(pasta)
    _, porta, ini = iniciar_simulador(pasta, a.pki, log=os.path.join(pasta, "sefaz.log"))
    # Into the store TREVIX_CERT_STORE names (the demo points it at a folder of its own), else the
    # user's store.
    importar_certificado(a.fxnfe, a.pki)
    conf = escrever_conf(pasta, ini, a.pki)
    if a.psql:
        subprocess.run(a.psql + ["-q", "-c", sql_pastas(pasta)], check=True)
    print("TREVIX_CONF=%s" % conf)
    print("SEFAZ_PORT=%d" % porta)
    return 0


if __name__ == "__main__":
    sys.exit(main())
