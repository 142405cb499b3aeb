"""The exchange itself: mutual TLS, SOAP 1.2 framing, fault knobs, the state file and the written table."""

import configparser
import http.client
import ssl
import time
import unittest

import documents as D
from simfixture import SimProcess, SimTestCase, envelope, pki_dir

STATUS = "/SP/H/NFeStatusServico4"
STATUS_ACTION = "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF"


class TransportTest(SimTestCase):
    # A client that presents no certificate gets no service.
    def test_client_without_certificate_refused(self):
        with self.assertRaises((ssl.SSLError, ConnectionError, http.client.HTTPException)):
            self.sim.call(STATUS, D.cons_stat(), cert=None)
        self.assertEqual(self.sim.call(STATUS, D.cons_stat()).cstat, 107)

    # The status answer is the service's own, schema-valid, with the state of the request.
    def test_status(self):
        answer = self.sim.call(STATUS, D.cons_stat())
        self.assertValidAnswer(answer, "retConsStatServ_v4.00")
        self.assertEqual((answer.cstat, answer.text("xMotivo"), answer.text("cUF")), (107, "Serviço em Operação", "35"))
        self.assertEqual(answer.result.tag, "{http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4}nfeResultMsg")
        self.assertTrue(answer.body.startswith(b'<?xml version="1.0" encoding="utf-8"?>'))
        self.assertEqual(self.sim.call(STATUS, D.cons_stat(tp_amb=1)).cstat, 252)
        self.assertEqual(self.sim.call(STATUS, D.cons_stat(cuf=33)).cstat, 226)
        self.assertEqual(self.sim.call("/SVRS/P/NFeStatusServico4", D.cons_stat(cuf=33, tp_amb=1)).cstat, 107)

    # What the service framework refuses before any service runs.
    def test_soap_framing_refusals(self):
        good = envelope("NFeStatusServico4", D.cons_stat())
        soap12 = 'application/soap+xml; charset=utf-8; action="%s"'
        cases = [
            ("wrong action", STATUS, good, {"Content-Type": soap12 % (STATUS_ACTION + "X")}, 500),
            ("action of another service", STATUS, good,
             {"Content-Type": soap12 % STATUS_ACTION.replace("nfeStatusServicoNF", "nfeConsultaNF")}, 500),
            ("message in the wrong namespace", STATUS, good.replace("wsdl/NFeStatusServico4", "wsdl/NfeStatusServico4"),
             {"Content-Type": soap12 % STATUS_ACTION}, 500),
            ("SOAP 1.1 media type", STATUS, good, {"Content-Type": "text/xml; charset=utf-8",
                                                   "SOAPAction": '"%s"' % STATUS_ACTION}, 415),
            ("SOAP 1.1 envelope", STATUS, good.replace("http://www.w3.org/2003/05/soap-envelope",
                                                       "http://schemas.xmlsoap.org/soap/envelope/"),
             {"Content-Type": soap12 % STATUS_ACTION}, 500),
            ("not XML", STATUS, "<soap12:Envelope", {"Content-Type": soap12 % STATUS_ACTION}, 500),
            ("unknown URL", "/SP/H/NFeDistribuicaoDFe", good, {"Content-Type": soap12 % STATUS_ACTION}, 404),
            ("service the authority lacks", "/SVC-AN/H/NFeInutilizacao4", good,
             {"Content-Type": soap12 % STATUS_ACTION}, 404),
        ]
        for name, path, body, headers, status in cases:
            with self.subTest(name):
                got, answer = self.sim.post_raw(path, body, headers)
                self.assertEqual(got, status, answer)
                if status == 500:
                    self.assertIn(b"<soap:Fault>", answer)
        # The action may come in the SOAPAction header alone.
        got, _ = self.sim.post_raw(STATUS, good, {"Content-Type": "application/soap+xml; charset=utf-8",
                                                  "SOAPAction": '"%s"' % STATUS_ACTION})
        self.assertEqual(got, 200)

    # A message that is not the service's own is a schema failure, answered in the service's form.
    def test_wrong_message_is_schema_failure(self):
        answer = self.sim.call(STATUS, D.cons_sit(D.access_key()))
        self.assertValidAnswer(answer, "retConsStatServ_v4.00")
        self.assertEqual(answer.cstat, 215)

    # Exchange faults: each knob spoils the next answer only.
    def test_exchange_faults(self):
        self.sim.admin(drop=0, http500=0)
        self.assertEqual(self.sim.call(STATUS, D.cons_stat()).cstat, 107)
        self.sim.admin(drop=1)
        with self.assertRaises((http.client.RemoteDisconnected, ConnectionError, ssl.SSLError)):
            self.sim.call(STATUS, D.cons_stat())
        self.sim.admin(http500=1)
        self.assertEqual(self.sim.call(STATUS, D.cons_stat()).status, 500)
        self.sim.admin(empty=1)
        status, body = self.sim.post_raw(STATUS, envelope("NFeStatusServico4", D.cons_stat()),
                                         {"Content-Type": 'application/soap+xml; action="%s"' % STATUS_ACTION})
        self.assertEqual((status, body), (200, b""))
        self.sim.admin(malformed=1)
        with self.assertRaises(Exception):
            self.sim.call(STATUS, D.cons_stat())
        self.assertEqual(self.sim.call(STATUS, D.cons_stat()).cstat, 107)

    # The delay knob holds every answer back by at least its value.
    def test_delay(self):
        self.sim.admin(delay_ms=400)
        start = time.monotonic()
        self.assertEqual(self.sim.call(STATUS, D.cons_stat()).cstat, 107)
        self.assertGreaterEqual(time.monotonic() - start, 0.4)

    # A forced code answers the next matching request, then the service is itself again.
    def test_forced_code(self):
        self.sim.admin(force={"code": 109, "service": "NfeStatusServico"})
        self.assertEqual(self.sim.call(STATUS, D.cons_stat()).cstat, 109)
        self.assertEqual(self.sim.call(STATUS, D.cons_stat()).cstat, 107)

    # A forced document code: 150 authorises, a rejection leaves the key unknown.
    def test_forced_document_code(self):
        signer = D.Signer(pki_dir())
        for code, query in ((150, 150), (778, 217)):
            key = D.access_key(serie=7, number=code)
            self.sim.admin(force={"code": code, "service": "NFeAutorizacao"})
            sent = self.sim.call("/SP/H/NFeAutorizacao4", D.envi_nfe([signer.sign(D.nfe_xml(key), "infNFe")],
                                                                     sync=True))
            self.assertEqual(sent.text("protNFe/infProt/cStat"), str(code))
            self.assertEqual(self.sim.call("/SP/H/NFeConsultaProtocolo4", D.cons_sit(key)).cstat, query)

    # The answer's digVal can be made to differ from the document's digest, once.
    def test_wrong_digest(self):
        signer = D.Signer(pki_dir())
        key = D.access_key(serie=8, number=1)
        doc = signer.sign(D.nfe_xml(key), "infNFe")
        self.sim.admin(wrong_digest=1)
        sent = self.sim.call("/SP/H/NFeAutorizacao4", D.envi_nfe([doc], sync=True))
        self.assertEqual(sent.text("protNFe/infProt/cStat"), "100")
        self.assertNotEqual(sent.text("protNFe/infProt/digVal"), D.digest_value(doc))
        query = self.sim.call("/SP/H/NFeConsultaProtocolo4", D.cons_sit(key))
        self.assertEqual(query.text("protNFe/infProt/digVal"), D.digest_value(doc))

    # A connection lost after the authority processed the batch: the document is authorised all the same.
    def test_drop_after_processing(self):
        signer = D.Signer(pki_dir())
        key = D.access_key(serie=8, number=2)
        self.sim.admin(drop={"count": 1, "service": "NFeAutorizacao", "processed": True})
        with self.assertRaises((http.client.RemoteDisconnected, ConnectionError, ssl.SSLError)):
            self.sim.call("/SP/H/NFeAutorizacao4", D.envi_nfe([signer.sign(D.nfe_xml(key), "infNFe")], sync=True))
        self.assertEqual(self.sim.call("/SP/H/NFeConsultaProtocolo4", D.cons_sit(key)).cstat, 100)

    # The hostile knobs: a rewritten or replaced answer (the request processed), an entity bomb and an
    # endless answer (nothing processed); each spoils the next answer only.
    def test_hostile_answers(self):
        raw = {"Content-Type": 'application/soap+xml; action="%s"' % STATUS_ACTION}
        body = envelope("NFeStatusServico4", D.cons_stat())
        self.sim.admin(rewrite={"service": "NfeStatusServico", "subs": [["<cStat>107</cStat>", "<cStat>108</cStat>"]]})
        self.assertEqual(self.sim.call(STATUS, D.cons_stat()).cstat, 108)
        self.sim.admin(answer={"body": "<x/>"})
        self.assertEqual(self.sim.post_raw(STATUS, body, raw), (200, b"<x/>"))
        self.sim.admin(dtd_bomb=1)
        status, answer = self.sim.post_raw(STATUS, body, raw)
        self.assertEqual(status, 200)
        self.assertIn(b"<!DOCTYPE", answer)
        self.assertLess(len(answer), 200 * 1024)
        self.sim.admin(huge={"bytes": 3 * 1024 * 1024})
        status, answer = self.sim.post_raw(STATUS, body, raw)
        self.assertGreaterEqual(len(answer), 3 * 1024 * 1024)
        self.assertEqual(self.sim.call(STATUS, D.cons_stat()).cstat, 107)
        self.assertEqual(self.sim.admin()["hostile"], [])
        with self.assertRaises(AssertionError):
            self.sim.admin(rewrite={"subs": "x"})

    # The admin endpoint refuses what it does not know and changes nothing then.
    def test_admin_refuses_bad_knobs(self):
        for bad in ({"nosuch": 1}, {"deny": {"123": 301}}, {"force": {"code": 1}}, {"drop": {"service": "X"}}):
            with self.subTest(bad=bad):
                with self.assertRaises(AssertionError):
                    self.sim.admin(**bad)
        self.assertEqual(self.sim.admin()["faults"], [])


class RestartTest(unittest.TestCase):
    # The database outlives the process: authorised keys and voided ranges are still known after a restart.
    def test_state_survives_restart(self):
        signer = D.Signer(pki_dir())
        sim = SimProcess().start()
        try:
            key = D.access_key(number=1)
            doc = signer.sign(D.nfe_xml(key), "infNFe")
            nprot = sim.call("/SP/H/NFeAutorizacao4", D.envi_nfe([doc], sync=True)).text("protNFe/infProt/nProt")
            sim.call("/SP/H/NFeInutilizacao4", signer.sign(D.inut_xml(ini=5, fin=6), "infInut"))
            sim.stop()
            sim.start()
            query = sim.call("/SP/H/NFeConsultaProtocolo4", D.cons_sit(key))
            self.assertEqual((query.cstat, query.text("protNFe/infProt/nProt")), (100, nprot))
            again = sim.call("/SP/H/NFeInutilizacao4", signer.sign(D.inut_xml(ini=5, fin=6), "infInut"))
            self.assertEqual(again.text("infInut/cStat"), "563")
            # Production and homologation are separate databases.
            self.assertEqual(sim.call("/SP/P/NFeConsultaProtocolo4", D.cons_sit(key, tp_amb=1)).cstat, 217)
        finally:
            sim.stop()
            sim.cleanup()


class ServiceTableTest(SimTestCase):
    def table(self):
        parser = configparser.ConfigParser(interpolation=None)
        parser.optionxform = str
        parser.read(self.sim.ini, encoding="utf-8")
        return parser

    def resolve(self, table, section, key):
        seen = set()
        while True:
            self.assertNotIn(section, seen)
            seen.add(section)
            if key in table[section]:
                return section, table[section][key]
            section = table[section]["Usar"]

    # Every state's section resolves, through its delegation, to a stand-in URL whose status service
    # answers 107 for that state.
    def test_every_state_reaches_a_running_status_service(self):
        table = self.table()
        codes = {"RO": 11, "AC": 12, "AM": 13, "RR": 14, "PA": 15, "AP": 16, "TO": 17, "MA": 21, "PI": 22, "CE": 23,
                 "RN": 24, "PB": 25, "PE": 26, "AL": 27, "SE": 28, "BA": 29, "MG": 31, "ES": 32, "RJ": 33, "SP": 35,
                 "PR": 41, "SC": 42, "RS": 43, "MS": 50, "MT": 51, "GO": 52, "DF": 53}
        prefix = "https://127.0.0.1:%d" % self.sim.port
        for model in ("NFe", "NFCe"):
            for uf, cuf in codes.items():
                for env, amb in (("P", 1), ("H", 2)):
                    with self.subTest(model=model, uf=uf, env=env):
                        _, url = self.resolve(table, "%s_%s_%s" % (model, uf, env), "NfeStatusServico_4.00")
                        self.assertTrue(url.startswith(prefix), url)
                        answer = self.sim.call(url[len(prefix):], D.cons_stat(cuf=cuf, tp_amb=amb))
                        self.assertEqual((answer.cstat, answer.text("cUF")), (107, str(cuf)))

    # The table's shape: delegations, contingency and AN sections, and BA's action section.
    def test_table_shape(self):
        table = self.table()
        nfe_users = [s for s in table.sections() if s.startswith("NFe_") and s.endswith("_P") and "Usar" in table[s]]
        self.assertEqual(sorted(table[s]["Usar"] for s in nfe_users), ["NFe_SVAN_P"] + ["NFe_SVRS_P"] * 16)
        nfce_users = [s for s in table.sections() if s.startswith("NFCe_") and s.endswith("_H") and "Usar" in table[s]]
        self.assertEqual({table[s]["Usar"] for s in nfce_users}, {"NFCe_SVRS_H"})
        self.assertEqual(len(nfce_users), 19)
        self.assertEqual(list(table["NFe_AN_H"]), ["RecepcaoEvento_4.00"])
        self.assertNotIn("NfeInutilizacao_4.00", table["NFe_SVC-AN_P"])
        self.assertIn("NFeAutorizacao_4.00", table["NFe_SVC-RS_H"])
        self.assertEqual(table["NFe_BA_P"]["SoapAction"], "SOAP_V4_BA")
        self.assertTrue(table["SOAP_V4_BA"]["RecepcaoEvento_4.00"].endswith("/NFeRecepcaoEvento4/nfeRecepcaoEventoNF"))
        self.assertEqual(table["WSDL_V4"]["NFeAutorizacao_4.00"],
                         "http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4")
        pointing = [s for s in table.sections() if "SoapAction" in table[s] or "WSDL" in table[s]]
        self.assertEqual(sorted(pointing), ["NFe_BA_H", "NFe_BA_P"])


if __name__ == "__main__":
    unittest.main()
