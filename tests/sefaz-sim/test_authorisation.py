"""Authorisation, receipts and the protocol query: codes, schema-valid answers, state between calls."""

import itertools
import re
import unittest


import documents as D
from simfixture import SimTestCase, pki_dir

NUMBERS = itertools.count(1)


class AuthorisationTest(SimTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.signer = D.Signer(pki_dir())

    def new_doc(self, cuf=35, signer=None, edit=None, tp_amb=2):
        key = D.access_key(cuf=cuf, number=next(NUMBERS))
        xml = D.nfe_xml(key, tp_amb=tp_amb)
        if edit:
            xml = edit(xml)
        return key, (signer or self.signer).sign(xml, "infNFe")

    def authorise_sync(self, doc, path="/SP/H/NFeAutorizacao4"):
        answer = self.sim.call(path, D.envi_nfe([doc], sync=True))
        self.assertEqual(answer.status, 200, answer.body)
        self.assertValidAnswer(answer, "retEnviNFe_v4.00")
        return answer

    # An asynchronous batch must be pending for the configured number of polls, then carry the protocol
    # whose digest is the document's, and the authorisation must be found by the protocol query.
    def test_async_batch_pending_then_authorised_then_found_by_query(self):
        key, doc = self.new_doc()
        sent = self.sim.call("/SP/H/NFeAutorizacao4", D.envi_nfe([doc]))
        self.assertValidAnswer(sent, "retEnviNFe_v4.00")
        self.assertEqual((sent.cstat, sent.text("xMotivo")), (103, "Lote recebido com sucesso"))
        self.assertRegex(sent.text("infRec/nRec"), r"^35\d{13}$")
        self.assertRegex(sent.text("dhRecbto"), r"^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d-03:00$")
        self.assertEqual(sent.text("cUF"), "35")
        polls = []
        for _ in range(3):
            result = self.sim.call("/SP/H/NFeRetAutorizacao4", D.cons_reci(sent.text("infRec/nRec")))
            self.assertValidAnswer(result, "retConsReciNFe_v4.00")
            polls.append(result.cstat)
        self.assertEqual(polls, [105, 105, 104])
        self.assertEqual(result.text("protNFe/infProt/chNFe"), key)
        self.assertEqual(result.text("protNFe/infProt/cStat"), "100")
        self.assertEqual(result.text("protNFe/infProt/xMotivo"), "Autorizado o uso da NF-e")
        nprot = result.text("protNFe/infProt/nProt")
        self.assertRegex(nprot, r"^135\d{12}$")
        self.assertEqual(result.find("protNFe/infProt").get("Id"), "ID" + nprot)
        self.assertEqual(result.text("protNFe/infProt/digVal"), D.digest_value(doc))

        query = self.sim.call("/SP/H/NFeConsultaProtocolo4", D.cons_sit(key))
        self.assertValidAnswer(query, "retConsSitNFe_v4.00")
        self.assertEqual(query.cstat, 100)
        self.assertEqual(query.text("protNFe/infProt/nProt"), nprot)
        self.assertEqual(query.text("protNFe/infProt/digVal"), D.digest_value(doc))

    # The pending count is a per-run setting: 0 answers 104 on the first poll.
    def test_pending_set_through_admin(self):
        self.sim.admin(pending=0)
        _, doc = self.new_doc()
        sent = self.sim.call("/SP/H/NFeAutorizacao4", D.envi_nfe([doc]))
        self.assertEqual(self.sim.call("/SP/H/NFeRetAutorizacao4", D.cons_reci(sent.text("infRec/nRec"))).cstat, 104)

    # The synchronous answer carries the protocol inline; the compressed form is read the same way.
    def test_sync_plain_and_compressed(self):
        for zipped in (False, True):
            with self.subTest(zipped=zipped):
                key, doc = self.new_doc()
                data = D.envi_nfe([doc], sync=True)
                answer = self.sim.call("/SP/H/NFeAutorizacao4", D.b64gzip(data) if zipped else data, zipped=zipped)
                self.assertValidAnswer(answer, "retEnviNFe_v4.00")
                self.assertEqual((answer.cstat, answer.text("protNFe/infProt/cStat")), (104, "100"))
                self.assertEqual(answer.text("protNFe/infProt/chNFe"), key)

    # Duplicates: the same key again is 204, the same number under another key is 539 naming the first key.
    def test_duplicates(self):
        number = next(NUMBERS)
        key = D.access_key(number=number, cnf=11111111)
        doc = self.signer.sign(D.nfe_xml(key), "infNFe")
        self.assertEqual(self.authorise_sync(doc).text("protNFe/infProt/cStat"), "100")
        again = self.authorise_sync(doc)
        self.assertEqual(again.text("protNFe/infProt/cStat"), "204")
        self.assertIn("Rejeição: Duplicidade de NF-e", again.text("protNFe/infProt/xMotivo"))
        other_key = D.access_key(number=number, cnf=22222222)
        other = self.authorise_sync(self.signer.sign(D.nfe_xml(other_key), "infNFe"))
        self.assertEqual(other.text("protNFe/infProt/cStat"), "539")
        self.assertIn(key, other.text("protNFe/infProt/xMotivo"))
        self.assertEqual(self.sim.call("/SP/H/NFeConsultaProtocolo4", D.cons_sit(other_key)).cstat, 217)

    # Documents refused one by one: each row is the fault and the code the authority gives it.
    def test_document_rejections(self):
        cases = [
            ("content changed after signing", dict(), lambda s: s.replace("PRODUTO DE TESTE", "PRODUTO ALTERADO"),
             297),
            ("reference to another id", dict(), lambda s: re.sub(r'URI="#NFe\d+"', 'URI="#NFe%s"' % ("1" * 44), s),
             298),
            ("key fields differ from the Id",
             dict(edit=lambda x: x.replace("<cNF>12345678</cNF>", "<cNF>87654321</cNF>")), None, 502),
            ("production document sent to homologation", dict(tp_amb=1), None, 252),
            ("certificate of another company", dict(signer_name="other"), None, 213),
            ("expired certificate", dict(signer_name="expired"), None, 291),
        ]
        for name, kw, after, code in cases:
            with self.subTest(name):
                signer = D.Signer(pki_dir(), kw.pop("signer_name")) if "signer_name" in kw else None
                key, doc = self.new_doc(signer=signer, **kw)
                if after:
                    doc = after(doc)
                answer = self.authorise_sync(doc)
                self.assertEqual(answer.text("protNFe/infProt/cStat"), str(code), answer.text("protNFe/infProt/xMotivo"))
                self.assertIsNone(answer.find("protNFe/infProt/nProt"))
                self.assertEqual(self.sim.call("/SP/H/NFeConsultaProtocolo4", D.cons_sit(key)).cstat, 217)

    # Routing: a state delegated to SVRS is served there and refused by another state's own service.
    def test_authority_serves_only_its_states(self):
        _, doc = self.new_doc(cuf=12)
        self.assertEqual(self.authorise_sync(doc, "/SVRS/H/NFeAutorizacao4").text("protNFe/infProt/cStat"), "100")
        _, doc = self.new_doc(cuf=12)
        self.assertEqual(self.authorise_sync(doc, "/SP/H/NFeAutorizacao4").text("protNFe/infProt/cStat"), "226")

    # Schema failures: 215 for the batch itself, 225 when the fault is inside a document.
    def test_schema_failures(self):
        _, doc = self.new_doc()
        bad_batch = D.envi_nfe([doc], sync=True).replace("<idLote>1</idLote>", "<idLote>x</idLote>")
        answer = self.sim.call("/SP/H/NFeAutorizacao4", bad_batch)
        self.assertValidAnswer(answer, "retEnviNFe_v4.00")
        self.assertEqual(answer.cstat, 215)
        self.assertTrue(answer.text("xMotivo").startswith("Rejeição: Falha no Schema XML"))
        _, doc = self.new_doc(edit=lambda x: x.replace("<natOp>VENDA DE MERCADORIA</natOp>", "<natOp></natOp>"))
        answer = self.sim.call("/SP/H/NFeAutorizacao4", D.envi_nfe([doc], sync=True))
        self.assertValidAnswer(answer, "retEnviNFe_v4.00")
        self.assertEqual(answer.cstat, 225)
        self.assertIsNone(answer.find("protNFe"))

    # A synchronous answer can only be given for a single document.
    def test_sync_batch_of_two_refused(self):
        docs = [self.new_doc()[1], self.new_doc()[1]]
        self.assertEqual(self.sim.call("/SP/H/NFeAutorizacao4", D.envi_nfe(docs, sync=True)).cstat, 452)

    # A batch of several documents gets one protocol per document, each decided on its own.
    def test_async_batch_with_one_rejected_document(self):
        self.sim.admin(pending=0)
        good_key, good = self.new_doc()
        bad_key, bad = self.new_doc()
        bad = bad.replace("PRODUTO DE TESTE", "PRODUTO ALTERADO")
        sent = self.sim.call("/SP/H/NFeAutorizacao4", D.envi_nfe([good, bad]))
        result = self.sim.call("/SP/H/NFeRetAutorizacao4", D.cons_reci(sent.text("infRec/nRec")))
        self.assertValidAnswer(result, "retConsReciNFe_v4.00")
        outcome = {p.findtext("{%s}infProt/{%s}chNFe" % (D.NFE_NS, D.NFE_NS)):
                   p.findtext("{%s}infProt/{%s}cStat" % (D.NFE_NS, D.NFE_NS)) for p in result.findall("protNFe")}
        self.assertEqual(outcome, {good_key: "100", bad_key: "297"})

    # Denial for a chosen recipient is kept: the query answers it and the key cannot be sent again.
    def test_denied_recipient(self):
        self.sim.admin(deny={D.RECIPIENT_CNPJ: 302})
        key, doc = self.new_doc()
        answer = self.authorise_sync(doc)
        self.assertEqual(answer.text("protNFe/infProt/cStat"), "302")
        self.assertEqual(answer.text("protNFe/infProt/xMotivo"), "Uso Denegado: Irregularidade fiscal do destinatário")
        self.assertIsNotNone(answer.find("protNFe/infProt/nProt"))
        query = self.sim.call("/SP/H/NFeConsultaProtocolo4", D.cons_sit(key))
        self.assertValidAnswer(query, "retConsSitNFe_v4.00")
        self.assertEqual((query.cstat, query.text("protNFe/infProt/cStat")), (302, "302"))
        self.sim.admin(reset=True)
        self.assertEqual(self.authorise_sync(doc).text("protNFe/infProt/cStat"), "205")

    # Receipts and keys the authority never issued or saw.
    def test_unknown_receipt_and_key(self):
        answer = self.sim.call("/SP/H/NFeRetAutorizacao4", D.cons_reci("351000000000999"))
        self.assertValidAnswer(answer, "retConsReciNFe_v4.00")
        self.assertEqual(answer.cstat, 106)
        query = self.sim.call("/SP/H/NFeConsultaProtocolo4", D.cons_sit(D.access_key(number=999999)))
        self.assertValidAnswer(query, "retConsSitNFe_v4.00")
        self.assertEqual((query.cstat, query.text("xMotivo")), (217, "Rejeição: NF-e não consta na base de dados da SEFAZ"))
        bad_digit = D.access_key(number=999998)
        bad_digit = bad_digit[:43] + str((int(bad_digit[43]) + 1) % 10)
        self.assertEqual(self.sim.call("/SP/H/NFeConsultaProtocolo4", D.cons_sit(bad_digit)).cstat, 236)


if __name__ == "__main__":
    unittest.main()
