"""Events: cancellation and correction letters at the state, recipient manifestation at AN."""

import copy
import itertools
import os
import unittest

from lxml import etree

import documents as D
from simfixture import SimTestCase, pki_dir
from sefazsim.signature import SignatureChecker

NUMBERS = itertools.count(1)


class EventsTest(SimTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.signer = D.Signer(pki_dir())

    def authorise(self):
        key = D.access_key(number=next(NUMBERS))
        doc = self.signer.sign(D.nfe_xml(key), "infNFe")
        answer = self.sim.call("/SP/H/NFeAutorizacao4", D.envi_nfe([doc], sync=True))
        self.assertEqual(answer.text("protNFe/infProt/cStat"), "100")
        return key, answer.text("protNFe/infProt/nProt")

    def send(self, path, *events, signer=None, action=None):
        signed = [(signer or self.signer).sign(ev, "infEvento") for ev in events]
        answer = self.sim.call(path, D.env_evento(signed), action=action)
        self.assertEqual(answer.status, 200, answer.body)
        self.assertValidAnswer(answer, "retEnvEvento_v1.00")
        return answer

    def event_code(self, answer, index=0):
        self.assertEqual(answer.cstat, 128)
        return int(answer.findall("retEvento")[index].findtext("{%s}infEvento/{%s}cStat" % (D.NFE_NS, D.NFE_NS)))

    def query(self, key):
        answer = self.sim.call("/SP/H/NFeConsultaProtocolo4", D.cons_sit(key))
        self.assertValidAnswer(answer, "retConsSitNFe_v4.00")
        return answer

    # A registered cancellation turns the query into 101 with the authorisation and the processed event,
    # in the form the application's situation-file reading expects.
    def test_cancellation_registered_and_queried(self):
        key, nprot = self.authorise()
        answer = self.send("/SP/H/NFeRecepcaoEvento4", D.evento_xml(key, "110111", nprot=nprot))
        self.assertEqual(self.event_code(answer), 135)
        inf = answer.find("retEvento/infEvento")
        self.assertEqual(inf.findtext("{%s}xMotivo" % D.NFE_NS), "Evento registrado e vinculado a NF-e")
        self.assertRegex(inf.findtext("{%s}nProt" % D.NFE_NS), r"^135\d{12}$")
        self.assertEqual(inf.findtext("{%s}CNPJDest" % D.NFE_NS), D.RECIPIENT_CNPJ)
        self.assertEqual(answer.text("cOrgao"), "35")
        # The authority signs its registration (checked on a copy that leaves the envelope's declarations behind).
        self.assertTrue(SignatureChecker(os.path.join(pki_dir(), "ca.crt")).check(
            copy.deepcopy(answer.find("retEvento")), "infEvento").ok)
        query = self.query(key)
        self.assertEqual((query.cstat, query.text("xMotivo")), (101, "Cancelamento de NF-e homologado"))
        self.assertEqual(query.text("protNFe/infProt/nProt"), nprot)
        text = etree.tostring(query.ret, encoding="unicode")
        self.assertIn("<tpEvento>110111</tpEvento>", text)
        block = text[text.index("<retEvento"):text.index("</retEvento>")]
        self.assertIn("<cStat>135</cStat>", block)
        self.assertIn("<dhRegEvento>", block)
        proc = query.find("procEventoNFe")
        self.assertEqual(proc.get("versao"), "1.00")
        self.assertIsNotNone(proc.find("{%s}evento/{http://www.w3.org/2000/09/xmldsig#}Signature" % D.NFE_NS))

    # A cancellation sent again unchanged is a duplicate event; a new request for a cancelled key is 218.
    def test_cancellation_repeated(self):
        key, nprot = self.authorise()
        event = D.evento_xml(key, "110111", nprot=nprot, dh="2026-01-02T10:00:00-03:00")
        self.assertEqual(self.event_code(self.send("/SP/H/NFeRecepcaoEvento4", event)), 135)
        self.assertEqual(self.event_code(self.send("/SP/H/NFeRecepcaoEvento4", event)), 573)
        again = D.evento_xml(key, "110111", nprot=nprot, dh="2026-01-02T11:00:00-03:00")
        answer = self.send("/SP/H/NFeRecepcaoEvento4", again)
        self.assertEqual(self.event_code(answer), 218)
        self.assertIn("já está cancelada", answer.find("retEvento/infEvento").findtext("{%s}xMotivo" % D.NFE_NS))

    # Cancellation refusals: each row is what is wrong and the code the state answers.
    def test_cancellation_refusals(self):
        def author_other(key, nprot):
            return self.send("/SP/H/NFeRecepcaoEvento4", D.evento_xml(key, "110111", nprot=nprot,
                                                                      author=D.OTHER_CNPJ),
                             signer=D.Signer(pki_dir(), "other"))

        def wrong_protocol(key, nprot):
            return self.send("/SP/H/NFeRecepcaoEvento4", D.evento_xml(key, "110111", nprot="135000000000001"))

        def late(hours):
            def run(key, nprot):
                self.sim.admin(backdate={"key": key, "hours": hours})
                return self.send("/SP/H/NFeRecepcaoEvento4", D.evento_xml(key, "110111", nprot=nprot))
            return run

        def transport(key, nprot):
            self.sim.admin(transport_links=[key])
            return self.send("/SP/H/NFeRecepcaoEvento4", D.evento_xml(key, "110111", nprot=nprot))

        def confirmed(key, nprot):
            self.assertEqual(self.event_code(self.send("/AN/H/NFeRecepcaoEvento4",
                                                       D.evento_xml(key, "210200", author=D.RECIPIENT_CNPJ))), 135)
            return self.send("/SP/H/NFeRecepcaoEvento4", D.evento_xml(key, "110111", nprot=nprot))

        def short_justification(key, nprot):
            return self.send("/SP/H/NFeRecepcaoEvento4", D.evento_xml(key, "110111", nprot=nprot, xjust="curta"))

        def unknown_key(key, nprot):
            other = D.access_key(number=900000 + next(NUMBERS))
            return self.send("/SP/H/NFeRecepcaoEvento4", D.evento_xml(other, "110111", nprot=nprot))

        cases = [("author differs", author_other, 574), ("protocol differs", wrong_protocol, 222),
                 ("after 30 hours", late(30), 155), ("after 8 days", late(200), 501),
                 ("linked transport document", transport, 690), ("recipient confirmed", confirmed, 221),
                 ("justification too short", short_justification, 493), ("key unknown", unknown_key, 494)]
        for name, run, code in cases:
            with self.subTest(name):
                key, nprot = self.authorise()
                self.assertEqual(self.event_code(run(key, nprot)), code)
                self.sim.admin(reset=True)
        self.assertEqual(self.query(key).cstat, 100)

    # A late cancellation is registered and the query says so.
    def test_late_cancellation_queried(self):
        key, nprot = self.authorise()
        self.sim.admin(backdate={"key": key, "hours": 48})
        self.assertEqual(self.event_code(self.send("/SP/H/NFeRecepcaoEvento4",
                                                   D.evento_xml(key, "110111", nprot=nprot))), 155)
        self.assertEqual(self.query(key).cstat, 151)

    # Correction letters count by sequence number: a repeated number is a duplicate, the next one registers.
    def test_correction_letters(self):
        key, _ = self.authorise()
        codes = [self.event_code(self.send("/SP/H/NFeRecepcaoEvento4", D.evento_xml(key, "110110", seq=seq)))
                 for seq in (1, 1, 2)]
        self.assertEqual(codes, [135, 573, 135])
        query = self.query(key)
        self.assertEqual(query.cstat, 100)
        self.assertEqual(len(query.findall("procEventoNFe")), 2)

    # Manifestation goes to AN: answered in AN's own wrapper, with cOrgao 91, linked only to known keys, and
    # made only by the invoice's recipient.
    def test_manifestation_at_an(self):
        key, _ = self.authorise()
        unknown = D.access_key(cuf=31, cnpj=D.OTHER_CNPJ, number=next(NUMBERS))
        answer = self.send("/AN/H/NFeRecepcaoEvento4", D.evento_xml(key, "210210", author=D.RECIPIENT_CNPJ),
                           D.evento_xml(unknown, "210240"), action="nfeRecepcaoEventoNF")
        self.assertEqual(etree.QName(answer.result).localname, "nfeRecepcaoEventoNFResult")
        self.assertEqual(answer.text("cOrgao"), "91")
        self.assertEqual((self.event_code(answer, 0), self.event_code(answer, 1)), (135, 136))
        self.assertRegex(answer.findall("retEvento")[0].findtext("{%s}infEvento/{%s}nProt" % (D.NFE_NS, D.NFE_NS)),
                         r"^891\d{12}$")
        self.assertEqual(self.event_code(self.send("/AN/H/NFeRecepcaoEvento4",
                                                   D.evento_xml(key, "210210", author=D.RECIPIENT_CNPJ))), 573)
        # The issuer is not the recipient of its own invoice.
        self.assertEqual(self.event_code(self.send("/AN/H/NFeRecepcaoEvento4", D.evento_xml(key, "210200"))), 575)

    # Each event type is taken only where it belongs.
    def test_event_at_the_wrong_authority(self):
        key, nprot = self.authorise()
        self.assertEqual(self.event_code(self.send("/SP/H/NFeRecepcaoEvento4", D.evento_xml(key, "210210"))), 491)
        self.assertEqual(self.event_code(self.send("/AN/H/NFeRecepcaoEvento4",
                                                   D.evento_xml(key, "110111", nprot=nprot))), 491)

    # BA publishes the event operation under the NF-suffixed name only.
    def test_ba_event_operation(self):
        key = D.access_key(cuf=29, number=next(NUMBERS))
        event = self.signer.sign(D.evento_xml(key, "110110"), "infEvento")
        plain = self.sim.call("/BA/H/NFeRecepcaoEvento4", D.env_evento([event]))
        self.assertEqual(plain.status, 500)
        self.assertIn(b"Fault", plain.body)
        suffixed = self.sim.call("/BA/H/NFeRecepcaoEvento4", D.env_evento([event]), action="nfeRecepcaoEventoNF")
        self.assertEqual(self.event_code(suffixed), 494)

    # Batch-level refusals leave no event answer; a tampered event is refused on its own.
    def test_batch_and_signature_refusals(self):
        key, nprot = self.authorise()
        signed = self.signer.sign(D.evento_xml(key, "110111", nprot=nprot), "infEvento")
        bad_batch = self.sim.call("/SP/H/NFeRecepcaoEvento4", D.env_evento([signed]).replace(
            "<idLote>1</idLote>", "<idLote>x1</idLote>"))
        self.assertValidAnswer(bad_batch, "retEnvEvento_v1.00")
        self.assertEqual((bad_batch.cstat, bad_batch.findall("retEvento")), (215, []))
        tampered = signed.replace("Erro na emissao", "Erro na emissaa")
        answer = self.sim.call("/SP/H/NFeRecepcaoEvento4", D.env_evento([tampered]))
        self.assertEqual(self.event_code(answer), 297)
        self.assertEqual(self.query(key).cstat, 100)


if __name__ == "__main__":
    unittest.main()
