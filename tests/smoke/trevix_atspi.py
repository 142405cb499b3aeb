"""Drives the real trevix binary as an operator would: under Xvfb, through the desktop's
accessibility bus (AT-SPI), finding controls by role and caption.

The test process runs inside `dbus-run-session`; Qt registers its widgets on the accessibility bus
with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. Each run gets a demo database of its own from the test
cluster (TREVIX_TEST_PG), the SEFAZ stand-in and the demo certificate through tools/demo.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid

import pyatspi

ROOT = os.environ["TREVIX_SOURCE_DIR"]
BIN = os.environ["TREVIX_BIN_DIR"]
PKI = os.environ["TREVIX_PKI_DIR"]
sys.path.insert(0, os.path.join(ROOT, "tools", "demo"))
import instalacao  # noqa: E402


def esperar(condicao, segundos=30, passo=0.1, oque="condição"):
    fim = time.monotonic() + segundos
    ultimo = None
    while time.monotonic() < fim:
        try:
            ultimo = condicao()
        except Exception as e:  # the tree may change under us while the window builds itself
            ultimo = e
        if ultimo and not isinstance(ultimo, Exception):
            return ultimo
        time.sleep(passo)
    raise AssertionError("tempo esgotado esperando %s (último: %r)" % (oque, ultimo))


class BancoDemo:
    """A database of its own with the demo company, in the test cluster."""

    def __init__(self):
        estado = os.environ["TREVIX_TEST_PG"]
        ler = lambda n: open(os.path.join(estado, n)).read().strip()
        self.host, self.port, self.user, self.password = (ler(n) for n in ("host", "port", "user", "password"))
        self.nome = "s_" + uuid.uuid4().hex[:16]
        self.env = dict(os.environ, PGPASSWORD=self.password)
        self.psql("postgres", "-c", "CREATE DATABASE %s TEMPLATE trevix_template" % self.nome)
        self.psql(self.nome, "-f", os.path.join(ROOT, "tools/erp/demo.sql"))

    def psql(self, banco, *args):
        r = subprocess.run(["psql", "-X", "-q", "-v", "ON_ERROR_STOP=1", "-h", self.host, "-p", self.port,
                            "-U", self.user, "-d", banco, "-At", *args], env=self.env,
                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        if r.returncode != 0:
            raise RuntimeError("psql: " + r.stderr)
        return r.stdout.strip()

    def valor(self, sql):
        return self.psql(self.nome, "-c", sql)

    def apagar(self):
        try:
            self.psql("postgres", "-c", "DROP DATABASE IF EXISTS %s WITH (FORCE)" % self.nome)
        except RuntimeError:
            pass


class Trevix:
    """The installation, the X server and the running trevix; use as a context manager."""

    def __init__(self, com_simulador=True, usuario="smoke", outros="", antes_de_iniciar=None):
        self.antes_de_iniciar = antes_de_iniciar
        self.com_simulador = com_simulador
        self.usuario = usuario
        self.outros = outros

    def __enter__(self):
        self.pasta = tempfile.mkdtemp(prefix="trevix-smoke-")
        self.banco = BancoDemo()
        self.sim = None
        if self.com_simulador:
            self.sim, self.porta_sim, ini = instalacao.iniciar_simulador(
                self.pasta, PKI, log=os.path.join(self.pasta, "sefaz.log"))
        else:
            ini = os.path.join(self.pasta, "FxNFeServicos.ini")
        loja = os.path.join(self.pasta, "certificados")
        instalacao.importar_certificado(os.path.join(BIN, "fxnfe"), PKI, loja)
        conf = instalacao.escrever_conf(self.pasta, ini, PKI)
        self.banco.valor(instalacao.sql_pastas(self.pasta))
        if self.antes_de_iniciar:
            self.antes_de_iniciar(self.banco)
        self.xvfb = self._iniciar_xvfb()
        env = dict(os.environ, DISPLAY=self.display, TREVIX_CONF=conf, TREVIX_CERT_STORE=loja,
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                   QT_ACCESSIBILITY="1", HOME=self.pasta, XDG_CONFIG_HOME=os.path.join(self.pasta, "cfg"))
        env.pop("TREVIX_NONINTERACTIVE", None)
        b = self.banco
        self.processo = subprocess.Popen(
            [os.path.join(BIN, "trevix"), b.host, b.port, b.user, b.password, b.nome, "1", "2", self.usuario,
             self.outros],
            env=env, stdout=open(os.path.join(self.pasta, "trevix.log"), "wb"), stderr=subprocess.STDOUT)
        self.app = esperar(self._achar_app, 60, oque="trevix no barramento de acessibilidade")
        return self

    def __exit__(self, *exc):
        if self.processo.poll() is None:
            self.processo.terminate()
            try:
                self.processo.wait(10)
            except subprocess.TimeoutExpired:
                self.processo.kill()
        self.parar_simulador()
        self.xvfb.terminate()
        self.xvfb.wait(10)
        self.banco.apagar()
        if exc[0] is not None:
            for nome in ("trevix.log", "sefaz.log"):
                caminho = os.path.join(self.pasta, nome)
                if os.path.exists(caminho):
                    sys.stderr.write("---- %s\n%s\n" % (nome, open(caminho, errors="replace").read()[-4000:]))
        shutil.rmtree(self.pasta, ignore_errors=True)
        return False

    def parar_simulador(self):
        if self.sim and self.sim.poll() is None:
            self.sim.send_signal(signal.SIGTERM)
            self.sim.wait(20)
        self.sim = None

    def _iniciar_xvfb(self):
        leitura, escrita = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(escrita), "-screen", "0", "1366x768x24", "-nolisten", "tcp"],
                                pass_fds=(escrita,), stderr=subprocess.DEVNULL)
        os.close(escrita)
        numero = b""
        while not numero.endswith(b"\n"):
            parte = os.read(leitura, 16)
            if not parte:
                raise RuntimeError("Xvfb did not start")
            numero += parte
        os.close(leitura)
        self.display = ":" + numero.decode().strip()
        return xvfb

    def _achar_app(self):
        if self.processo.poll() is not None:
            raise AssertionError("trevix terminou com código %s" % self.processo.returncode)
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name.lower() == "trevix" and self._janelas(app):
                return app
        return None

    @staticmethod
    def _janelas(app):
        return [app.getChildAtIndex(i) for i in range(app.childCount)]

    # -- finding controls -------------------------------------------------------------------
    def janela_principal(self):
        return esperar(lambda: next((j for j in self._janelas(self.app)
                                     if j.name.startswith("Trevix 4.0")), None), oque="janela principal")

    def achar(self, papel, nome=None, raiz=None, segundos=20):
        """The first showing control with this role and accessible name (any name when None), in
        raiz or any window of the app."""
        def procura():
            raizes = [raiz] if raiz is not None else self._janelas(self.app)
            for r in raizes:
                achado = pyatspi.findDescendant(
                    r, lambda o: o.getRoleName() == papel and (nome is None or o.name == nome)
                    and o.getState().contains(pyatspi.STATE_SHOWING))
                if achado is not None:
                    return achado
            return None
        return esperar(procura, segundos, oque="%s %r" % (papel, nome))

    def dialogo(self, segundos=30):
        """The message dialog on screen (a window other than the main one)."""
        def procura():
            for j in self._janelas(self.app):
                if not j.name.startswith("Trevix 4.0") and j.getState().contains(pyatspi.STATE_SHOWING) \
                        and j.getRoleName() == "dialog":
                    return j
            return None
        return esperar(procura, segundos, oque="diálogo")

    def esperar_dialogo_fechado(self):
        esperar(self.dialogo_fechado, oque="diálogo fechado")

    def dialogo_fechado(self):
        return not any(not j.name.startswith("Trevix 4.0") and j.getRoleName() == "dialog"
                       and j.getState().contains(pyatspi.STATE_SHOWING) for j in self._janelas(self.app))

    def log_simulador(self):
        """The stand-in's request lines ("<path> <service> -> <cStat>"), oldest first."""
        with open(os.path.join(self.pasta, "sefaz.log"), errors="replace") as f:
            return [l.rstrip() for l in f if "->" in l]

    @staticmethod
    def textos(raiz):
        """Every label and text shown inside raiz."""
        r = []
        def visita(o):
            if o is None:
                return
            if o.getRoleName() in ("label", "text", "paragraph", "static", "table cell"):
                try:
                    t = o.queryText()
                    r.append(t.getText(0, -1))
                except NotImplementedError:
                    r.append(o.name)
            for i in range(o.childCount):
                visita(o.getChildAtIndex(i))
        visita(raiz)
        return [t for t in r if t]

    # -- acting -----------------------------------------------------------------------------
    @staticmethod
    def clicar(objeto):
        acao = objeto.queryAction()
        for i in range(acao.nActions):
            if acao.getName(i) in ("Press", "press", "click", "SetFocus", "Toggle", "toggle"):
                acao.doAction(i)
                return
        acao.doAction(0)

    @classmethod
    def selecionar_aba(cls, abas, nome):
        for i in range(abas.childCount):
            aba = abas.getChildAtIndex(i)
            if aba.name == nome:
                cls.clicar(aba)
                return
        raise AssertionError("aba %r não encontrada" % nome)

    @staticmethod
    def digitar(campo, texto):
        """Replaces what the field holds, as an assistive tool types it."""
        campo.queryComponent().grabFocus()
        campo.queryEditableText().setTextContents(texto)

    # -- the keyboard, as the operator's (xdotool through the X server) ---------------------------
    def _xdotool(self, *args):
        return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=self.display), check=True,
                              stdout=subprocess.PIPE, text=True).stdout.strip()

    def focar_janela(self, titulo="Trevix 4.0"):
        """Gives the main window the keyboard focus (there is no window manager to do it)."""
        janela = esperar(lambda: self._xdotool("search", "--name", "^" + titulo).split(), oque="janela no X")[0]
        self._xdotool("windowfocus", "--sync", janela)

    def teclas(self, *teclas):
        """Presses keys by their X names ("Tab", "alt+q", "Return", "space")."""
        for t in teclas:
            self._xdotool("key", "--clearmodifiers", t)
            time.sleep(0.15)

    def escrever(self, texto):
        """Types text key by key."""
        self._xdotool("type", "--delay", "80", texto)
        time.sleep(0.2)

    @staticmethod
    def focado(objeto):
        return objeto.getState().contains(pyatspi.STATE_FOCUSED)

    @staticmethod
    def posicao(objeto):
        e = objeto.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    @staticmethod
    def texto(objeto):
        return objeto.queryText().getText(0, -1)
