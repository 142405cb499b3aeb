"""Smoke test of an invoice's later life on the real trevix binary: an unsent demo invoice is
authorised by the SEFAZ stand-in, a correction letter the ERP wrote for it is sent from the
"Carta de Correção" tab (registered, printed, gone from the list), and the invoice is then
cancelled with a justification typed into the dialog."""
import glob
import os
import sys
import unittest

from trevix_atspi import Trevix, esperar


def dialogo_com(t, texto, segundos=90):
    """The dialog on screen that shows texto (another may still be closing)."""
    def procura():
        d = t.dialogo(1)
        return d if texto in " ".join(t.textos(d)) else None
    return esperar(procura, segundos, oque="diálogo %r" % texto)


class CancelamentoCCeSmokeTest(unittest.TestCase):
    def test_carta_de_correcao_e_cancelamento(self):
        with Trevix() as t:
            b = t.banco
            nfcod, nfnum = b.valor(
                "select nfcod || ' ' || nfnum from nf join nfe on nfenfcod = nfcod join opnf on "
                "nfopnfcod = opnfcod where nfempparcod = 1 and nftipoemissao = 'P' and nfmodelo = '55' "
                "and opnfsta in ('C','GC') and coalesce(nullif(trim(nfesituacao), ''), 'NAO_ENVIADO') "
                "= 'NAO_ENVIADO' order by nfnum limit 1").split()
            janela = t.janela_principal()
            abas = t.achar("page tab list", raiz=janela)
            t.digitar(t.achar("text", "N.Fiscal", raiz=janela), nfnum)
            t.clicar(t.achar("push button", "Selecionar", raiz=janela))
            t.clicar(t.achar("push button", "Enviar", raiz=janela))
            dialogo = dialogo_com(t, "Nota(s) enviada(s) com sucesso.")
            t.clicar(t.achar("push button", "OK", raiz=dialogo))
            t.esperar_dialogo_fechado()
            self.assertEqual(b.valor("select nfesituacao from nfe where nfenfcod = %s" % nfcod), "AUTORIZADO")

            # The ERP writes a correction letter for the invoice.
            b.valor("insert into nfcce (nfccecod, nfccenfcod, nfcceseq, nfccedt) values (80, %s, 1, now()); "
                    "insert into nfccei values (80, 1, 'Quantidade de volumes correta: 3 caixas.')" % nfcod)
            impressos = os.path.join(t.pasta, "impressos")
            antes = set(glob.glob(os.path.join(impressos, "*.pdf")))
            t.selecionar_aba(abas, "Carta de Correção")
            t.digitar(t.achar("text", "N.Fiscal", raiz=janela), nfnum)
            t.clicar(t.achar("push button", "Selecionar", raiz=janela))
            tabela = t.achar("table", raiz=janela)
            esperar(lambda: "Quantidade de volumes correta: 3 caixas." in t.textos(tabela), oque="carta listada")
            t.clicar(t.achar("push button", "Enviar", raiz=janela))
            pergunta = dialogo_com(t, "Tem certeza que deseja enviar essa carta de correção?", 30)
            t.clicar(t.achar("push button", "Sim", raiz=pergunta))
            sucesso = dialogo_com(t, "Carta de Correção Eletrônica enviada com sucesso.")
            t.clicar(t.achar("push button", "OK", raiz=sucesso))
            t.esperar_dialogo_fechado()
            self.assertEqual(b.valor("select nfccecstat from nfcce where nfccecod = 80"), "135")
            esperar(lambda: set(glob.glob(os.path.join(impressos, "*.pdf"))) - antes, oque="PDF do evento")
            esperar(lambda: "Quantidade de volumes correta: 3 caixas." not in t.textos(t.achar("table", raiz=janela)),
                    oque="carta fora da lista")

            # The invoice is cancelled with a justification of the operator's.
            t.selecionar_aba(abas, "NF")
            t.clicar(t.achar("check box", "Autorizado", raiz=janela))
            t.digitar(t.achar("text", "N.Fiscal", raiz=janela), nfnum)
            t.clicar(t.achar("push button", "Selecionar", raiz=janela))
            esperar(lambda: "AUTORIZADO" in t.textos(t.achar("table", raiz=janela)), oque="linha AUTORIZADO")
            t.clicar(t.achar("push button", "Cancelar", raiz=janela))
            entrada = dialogo_com(t, "Informe o motivo do CANCELAMENTO da NFe:", 30)
            motivo = t.achar("text", "Informe o motivo do CANCELAMENTO da NFe:", raiz=entrada)
            t.digitar(motivo, "Cliente desistiu da compra")
            t.clicar(t.achar("push button", "Confirmar", raiz=entrada))
            esperar(lambda: b.valor("select nfesituacao from nfe where nfenfcod = %s" % nfcod) == "CANCELADO", 90,
                    oque="nota cancelada")
            self.assertEqual(b.valor("select trim(nfecancmotivo) from nfe where nfenfcod = %s" % nfcod),
                             "Cliente desistiu da compra")

            # The row shows CANCELADO once the list is selected with that situation.
            t.selecionar_aba(abas, "NF")
            t.clicar(t.achar("check box", "Cancelado", raiz=janela))
            t.clicar(t.achar("push button", "Selecionar", raiz=janela))
            esperar(lambda: "CANCELADO" in t.textos(t.achar("table", raiz=janela)), oque="linha CANCELADO")


if __name__ == "__main__":
    sys.exit(unittest.main())
