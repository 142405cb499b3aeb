"""Smoke test of the settings and the service status on the real trevix binary."""
import sys
import unittest

from trevix_atspi import Trevix, esperar

TEXTO_INOPERANTE = "Servidor da Sefaz inativo ou inoperante"


class ConfiguracaoSmokeTest(unittest.TestCase):
    def test_caption_configuracao_e_status(self):
        with Trevix() as t:
            parfan = t.banco.valor("select parfan from par where parcod = 1")
            janela = t.janela_principal()
            self.assertEqual(janela.name, "Trevix 4.0 - " + parfan)

            abas = t.achar("page tab list", raiz=janela)
            t.selecionar_aba(abas, "Configuração")
            pasta_xml = t.achar("text", "Pasta XML", raiz=janela)
            self.assertEqual(t.texto(pasta_xml),
                             t.banco.valor("select certnfepastaxml from cert where certempparcod = 1"))

            porta = t.achar("text", "Porta", raiz=janela)
            t.digitar(porta, "2587")
            t.clicar(t.achar("push button", "Salvar", raiz=janela))
            dialogo = t.dialogo()
            self.assertIn("Dados salvos com sucesso!", " ".join(t.textos(dialogo)))
            t.clicar(t.achar("push button", "OK", raiz=dialogo))
            esperar(lambda: t.banco.valor(
                "select conf_email_porta_smtp from conf where confempparcod = 1") == "2587",
                oque="porta gravada")

            # Status against the stand-in, then with the stand-in stopped.
            t.selecionar_aba(abas, "NF")
            status = t.achar("push button", "Status", raiz=janela)
            t.clicar(status)
            dialogo = t.dialogo()
            self.assertIn("107", t.log_simulador()[-1])
            self.assertIn("Serviço em Operação", " ".join(t.textos(dialogo)))
            t.clicar(t.achar("push button", "OK", raiz=dialogo))
            esperar(lambda: t.dialogo_fechado(), oque="diálogo fechado")

            t.parar_simulador()
            t.clicar(status)
            dialogo = t.dialogo()
            self.assertIn(TEXTO_INOPERANTE, " ".join(t.textos(dialogo)))
            t.clicar(t.achar("push button", "OK", raiz=dialogo))


if __name__ == "__main__":
    sys.exit(unittest.main())
