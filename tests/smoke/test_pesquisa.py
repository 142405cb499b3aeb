"""Smoke test of the invoice list's filter lookups on the real trevix binary: the "..." beside
"Cliente/Fornecedor" opens the search list, typing part of a name narrows it, Enter writes the
party's code into the filter, and "Selecionar" then lists only that party's invoices."""
import re
import sys
import unittest

from trevix_atspi import Trevix, esperar

CONTAGEM = re.compile(r"^(\d+) notas? listadas?, (\d+) marcadas?$")


def contagem(t, janela):
    for texto in t.textos(janela):
        m = CONTAGEM.match(texto)
        if m:
            return int(m.group(1))
    return None


class PesquisaSmokeTest(unittest.TestCase):
    def test_cliente_pela_lista(self):
        with Trevix(com_simulador=False) as t:
            b = t.banco
            parcod, pardes = b.valor(
                "select parcod || '|' || pardes from par join nf on nfparcod = parcod "
                "where nfempparcod = 1 and parsit <> 'I' and pardes like '%BOM PRE%' limit 1").split("|")
            janela = t.janela_principal()
            for caixa in ("Autorizado", "Cancelado", "Inutilizado", "Denegado"):
                t.clicar(t.achar("check box", caixa, raiz=janela))
            t.clicar(t.achar("push button", "Pesquisar Cliente/Fornecedor", raiz=janela))
            lista = t.dialogo()
            t.focar_janela(lista.name)
            # The search follows the grid's current column: the name is the second one.
            t.teclas("Right")
            t.escrever("BOM")
            t.teclas("Return")
            codigo = t.achar("text", "Cliente/Fornecedor", raiz=janela)
            esperar(lambda: t.texto(codigo) == parcod, oque="código do cliente no filtro")
            t.clicar(t.achar("push button", "Selecionar", raiz=janela))
            esperado = int(b.valor(
                "select count(*) from nf join nfe on nfcod = nfenfcod join opnf on nfopnfcod = opnfcod "
                "where nfempparcod = 1 and nfmodelo = '55' and nftipoemissao = 'P' "
                "and opnfsta in ('C','GC') and nfparcod = %s" % parcod))
            self.assertGreater(esperado, 0)
            esperar(lambda: contagem(t, janela) == esperado, oque="só as notas do cliente")


if __name__ == "__main__":
    sys.exit(unittest.main())
