"""Smoke test of the main job on the real trevix binary: an unsent demo invoice is sent with
"Enviar" (authorised by the SEFAZ stand-in, its DANFE written), then e-mailed with "E-mail" to an
SMTP server that keeps what it receives."""
import glob
import os
import subprocess
import sys
import tempfile
import time
import unittest

from trevix_atspi import ROOT, Trevix, esperar


class SmtpSink:
    def __init__(self):
        self.pasta = tempfile.mkdtemp(prefix="trevix-smtp-")
        porta = os.path.join(self.pasta, "port")
        self.processo = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(ROOT, "tests/platform_net/smtp_sink.py"), self.pasta, porta],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        esperar(lambda: os.path.exists(porta), oque="servidor SMTP")
        self.porta = int(open(porta).read().strip())

    def mensagens(self):
        return sorted(glob.glob(os.path.join(self.pasta, "*.eml")))

    def parar(self):
        self.processo.terminate()
        self.processo.wait(10)


class EnvioSmokeTest(unittest.TestCase):
    def test_enviar_e_email(self):
        smtp = SmtpSink()
        try:
            with Trevix(antes_de_iniciar=lambda banco: banco.valor(
                    "update conf set conf_email_smtp = '127.0.0.1', conf_email_porta_smtp = %d, "
                    "conf_email_usa_ssl = 'N', conf_email_usa_aut = 'N'" % smtp.porta)) as t:
                b = t.banco
                nfcod, nfnum = b.valor(
                    "select nfcod || ' ' || nfnum from nf join nfe on nfenfcod = nfcod join opnf on "
                    "nfopnfcod = opnfcod where nfempparcod = 1 and nftipoemissao = 'P' and nfmodelo = '55' "
                    "and opnfsta in ('C','GC') and coalesce(nullif(trim(nfesituacao), ''), 'NAO_ENVIADO') "
                    "= 'NAO_ENVIADO' order by nfnum limit 1").split()
                janela = t.janela_principal()
                t.digitar(t.achar("text", "N.Fiscal", raiz=janela), nfnum)
                t.clicar(t.achar("push button", "Selecionar", raiz=janela))
                t.clicar(t.achar("push button", "Enviar", raiz=janela))
                dialogo = t.dialogo(90)
                self.assertIn("Nota(s) enviada(s) com sucesso.", " ".join(t.textos(dialogo)))
                t.clicar(t.achar("push button", "OK", raiz=dialogo))
                self.assertEqual(b.valor("select nfesituacao from nfe where nfenfcod = %s" % nfcod), "AUTORIZADO")
                chave = b.valor("select substr(nfechave, 4) from nfe where nfenfcod = %s" % nfcod)
                pdfs = glob.glob(os.path.join(t.pasta, "pdf", "**", "*%s*.pdf" % chave), recursive=True)
                self.assertTrue(pdfs, "DANFE PDF of %s in the company's PDF folder" % chave)

                # The row shows AUTORIZADO after the list is selected again.
                t.esperar_dialogo_fechado()
                # The send leaves the message log in front.
                t.selecionar_aba(t.achar("page tab list", raiz=janela), "NF")
                autorizado = t.achar("check box", "Autorizado", raiz=janela)
                t.clicar(autorizado)
                t.clicar(t.achar("push button", "Selecionar", raiz=janela))
                esperar(lambda: "AUTORIZADO" in t.textos(t.achar("table", raiz=janela)), oque="linha AUTORIZADO")

                t.clicar(t.achar("push button", "E-mail", raiz=janela))
                esperar(lambda: len(smtp.mensagens()) == 1, 60, oque="e-mail recebido")
                texto = open(smtp.mensagens()[0], errors="replace").read()
                para = b.valor("select paremail from par join nf on nfparcod = parcod where nfcod = %s" % nfcod)
                self.assertIn("X-Envelope-To: " + para, texto)
        finally:
            smtp.parar()


if __name__ == "__main__":
    sys.exit(unittest.main())
