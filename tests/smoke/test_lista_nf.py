"""Smoke test of the invoice list on the real trevix binary: start-up values that look like Qt's
options, and the clerk's keyboard-only walk (a period typed with slashes, Enter, Space on a row, an
action reached by Tab)."""
import re
import sys
import unittest

from trevix_atspi import Trevix, esperar

CONTAGEM = re.compile(r"^(\d+) notas? listadas?, (\d+) marcadas?$")


def contagem(t, janela):
    for texto in t.textos(janela):
        m = CONTAGEM.match(texto)
        if m:
            return int(m.group(1)), int(m.group(2))
    return None


class ListaNFSmokeTest(unittest.TestCase):
    def test_valores_que_parecem_opcoes_do_qt(self):
        # The login "-platform" and the free value "-reverse" are the ERP's data: the program starts,
        # and the window is laid out left to right.
        with Trevix(com_simulador=False, usuario="-platform", outros="-reverse") as t:
            janela = t.janela_principal()
            self.assertTrue(janela.name.startswith("Trevix 4.0 - "))
            marcar = t.achar("check box", "Desmarcar todos", raiz=janela)
            selecionar = t.achar("push button", "Selecionar", raiz=janela)
            self.assertLess(t.posicao(marcar)[0], t.posicao(selecionar)[0])
            enviar = t.achar("push button", "Enviar", raiz=janela)
            email = t.achar("push button", "E-mail", raiz=janela)
            self.assertLess(t.posicao(enviar)[0], t.posicao(email)[0])

    def test_caminho_so_com_teclado(self):
        with Trevix() as t:
            janela = t.janela_principal()
            esperado = int(t.banco.valor(
                "select count(*) from nf join nfe on nfcod = nfenfcod join opnf on nfopnfcod = opnfcod "
                "where nfempparcod = 1 and nfmodelo = '55' and nftipoemissao = 'P' "
                "and opnfsta in ('C','GC') and nfdtemi between '2026-12-07' and '2026-12-08' "
                "and coalesce(nullif(trim(nfesituacao), ''), 'NAO_ENVIADO') in ('NAO_ENVIADO','REJEITADO')"))
            self.assertGreater(esperado, 0)
            inicial = esperar(lambda: contagem(t, janela), oque="contagem na barra de status")
            self.assertGreater(inicial[0], esperado)

            t.focar_janela()
            t.teclas("alt+q")             # "Qualquer data" off
            t.teclas("alt+d")             # "De": the first picker, at the day
            t.escrever("07/12/2026")
            t.teclas("Tab")
            t.escrever("08/12/2026")
            t.teclas("Return")
            esperar(lambda: contagem(t, janela) == (esperado, esperado), oque="lista do período digitado")

            grade = t.achar("table", raiz=janela)
            for _ in range(40):
                if t.focado(grade):
                    break
                t.teclas("Tab")
            self.assertTrue(t.focado(grade), "Tab não chegou à grade")

            t.teclas("space")
            esperar(lambda: contagem(t, janela) == (esperado, esperado - 1), oque="marca desfeita com Espaço")

            t.teclas("Tab")
            enviar = t.achar("push button", "Enviar", raiz=janela)
            esperar(lambda: t.focado(enviar), oque="Tab sai da grade para as ações")
            status = t.achar("push button", "Status", raiz=janela)
            t.teclas("Tab", "Tab")
            esperar(lambda: t.focado(status), oque="foco em Status")
            t.teclas("space")
            dialogo = t.dialogo()
            self.assertIn("Serviço em Operação", " ".join(t.textos(dialogo)))
            t.teclas("Return")
            esperar(lambda: t.dialogo_fechado(), oque="diálogo fechado com Enter")


if __name__ == "__main__":
    sys.exit(unittest.main())
