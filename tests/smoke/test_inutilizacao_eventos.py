"""Smoke test of the later life of invoice numbers on the real trevix binary: a rejected demo invoice
is voided with "Inutilizar" (the SEFAZ stand-in voids its number and the row shows INUTILIZADO),
then the company, as recipient, sends "Ciencia da Operacao" for a supplier's invoice from the
"Eventos" tab and reads SEFAZ's answer in the tab's log."""
import sys
import unittest

from trevix_atspi import Trevix, esperar


class InutilizacaoEventosSmokeTest(unittest.TestCase):
    def test_inutilizar_e_manifestar(self):
        with Trevix() as t:
            b = t.banco
            nfcod, nfnum = b.valor(
                "select nfcod || ' ' || nfnum from nf join nfe on nfenfcod = nfcod where nfempparcod = 1 "
                "and nfesituacao = 'REJEITADO' order by nfnum limit 1").split()
            janela = t.janela_principal()
            t.digitar(t.achar("text", "N.Fiscal", raiz=janela), nfnum)
            t.clicar(t.achar("push button", "Selecionar", raiz=janela))
            t.clicar(t.achar("push button", "Inutilizar", raiz=janela))
            dialogo = t.dialogo(90)
            self.assertIn("Doc-e inutilizado com sucesso!", " ".join(t.textos(dialogo)))
            t.clicar(t.achar("push button", "OK", raiz=dialogo))
            t.esperar_dialogo_fechado()
            self.assertEqual(b.valor("select nfesituacao from nfe where nfenfcod = %s" % nfcod), "INUTILIZADO")
            self.assertTrue(any("NfeInutilizacao -> 102" in l for l in t.log_simulador()), t.log_simulador())

            # The row shows INUTILIZADO once voided invoices are listed.
            t.selecionar_aba(t.achar("page tab list", raiz=janela), "NF")
            t.clicar(t.achar("check box", "Inutilizado", raiz=janela))
            t.clicar(t.achar("push button", "Selecionar", raiz=janela))
            esperar(lambda: "INUTILIZADO" in t.textos(t.achar("table", raiz=janela)), oque="linha INUTILIZADO")

            # Awareness of a supplier's invoice, for the key as typed.
            chave = b.valor("select substr(nfechave, 4) from nfe where nfenfcod = 1105")
            t.selecionar_aba(t.achar("page tab list", raiz=janela), "Eventos")
            t.focar_janela()
            t.digitar(t.achar("text", "Chave da NFe", raiz=janela), chave)
            # The tab's only drop-down (named after its current item), reached from the key as the
            # operator reaches it.
            evento = t.achar("combo box", raiz=janela)
            for _ in range(5):
                if t.focado(evento):
                    break
                t.teclas("Tab")
            self.assertTrue(t.focado(evento), "Tab não chegou ao evento")
            t.teclas("Down")
            esperar(lambda: evento.name == "Ciencia da Operacao", oque="Ciencia da Operacao escolhida")
            t.clicar(t.achar("push button", "Enviar", raiz=janela))
            pergunta = t.dialogo()
            self.assertIn("Tem certeza que deseja enviar este evento?", " ".join(t.textos(pergunta)))
            t.clicar(t.achar("push button", "Sim", raiz=pergunta))
            # The state of the key is shown before the event leaves.
            uf = esperar(lambda: next((d for d in [t.dialogo()] if chave[:2] in t.textos(d)), None),
                         oque="diálogo com a UF da chave")
            t.clicar(t.achar("push button", "OK", raiz=uf))
            esperar(lambda: any("136 - Evento registrado, mas não vinculado a NF-e" in x
                                for x in t.textos(janela)), 90, oque="resposta no log de eventos")
            detalhes = [l for l in t.log_simulador() if "detalhe /AN/H/NFeRecepcaoEvento4" in l]
            self.assertEqual(len(detalhes), 1, t.log_simulador())
            self.assertIn("tpEvento=210210 cOrgao=91 chNFe=%s" % chave, detalhes[0])


if __name__ == "__main__":
    sys.exit(unittest.main())
