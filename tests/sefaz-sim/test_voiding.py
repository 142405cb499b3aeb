"""Number voiding: ranges kept across calls, clashes with used and voided numbers."""

import datetime
import unittest

import documents as D
from simfixture import SimTestCase, pki_dir


class VoidingTest(SimTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.signer = D.Signer(pki_dir())

    def void(self, **kw):
        answer = self.sim.call("/SP/H/NFeInutilizacao4", self.signer.sign(D.inut_xml(**kw), "infInut"))
        self.assertEqual(answer.status, 200, answer.body)
        self.assertValidAnswer(answer, "retInutNFe_v4.00")
        return answer

    # A voided range is kept: the same range again is 563 with the first protocol, an overlapping one 256,
    # and a document numbered inside it is refused with 206.
    def test_range_voided_then_repeated_overlapped_and_used(self):
        first = self.void(serie=2, ini=10, fin=12)
        self.assertEqual((first.text("infInut/cStat"), first.text("infInut/xMotivo")), ("102", "Inutilização de número homologado"))
        nprot = first.text("infInut/nProt")
        self.assertRegex(nprot, r"^135\d{12}$")
        self.assertEqual(first.find("infInut").get("Id"), "ID" + nprot)
        self.assertEqual([first.text("infInut/" + f) for f in ("serie", "nNFIni", "nNFFin")], ["2", "10", "12"])
        again = self.void(serie=2, ini=10, fin=12)
        self.assertEqual((again.text("infInut/cStat"), again.text("infInut/nProt")), ("563", nprot))
        self.assertEqual(self.void(serie=2, ini=12, fin=15).text("infInut/cStat"), "256")
        key = D.access_key(serie=2, number=11)
        doc = self.signer.sign(D.nfe_xml(key), "infNFe")
        sent = self.sim.call("/SP/H/NFeAutorizacao4", D.envi_nfe([doc], sync=True))
        self.assertEqual(sent.text("protNFe/infProt/cStat"), "206")

    # A range holding a number already used by a document cannot be voided.
    def test_range_with_used_number(self):
        key = D.access_key(serie=3, number=5)
        doc = self.signer.sign(D.nfe_xml(key), "infNFe")
        self.assertEqual(self.sim.call("/SP/H/NFeAutorizacao4", D.envi_nfe([doc], sync=True))
                         .text("protNFe/infProt/cStat"), "100")
        self.assertEqual(self.void(serie=3, ini=1, fin=9).text("infInut/cStat"), "241")
        self.assertEqual(self.void(serie=3, ini=6, fin=9).text("infInut/cStat"), "102")

    # Refusals of the request itself.
    def test_refusals(self):
        tampered = self.signer.sign(D.inut_xml(serie=4), "infInut").replace("falha do sistema", "falha do sistemx")
        self.assertEqual(self.sim.call("/SP/H/NFeInutilizacao4", tampered).text("infInut/cStat"), "297")
        other = D.Signer(pki_dir(), "other").sign(D.inut_xml(serie=4), "infInut")
        self.assertEqual(self.sim.call("/SP/H/NFeInutilizacao4", other).text("infInut/cStat"), "213")
        self.assertEqual(self.void(serie=4, tp_amb=1).text("infInut/cStat"), "252")
        self.assertEqual(self.void(serie=4, cuf=31).text("infInut/cStat"), "226")
        answer = self.void(serie=4, xjust="curta")
        self.assertEqual(answer.text("infInut/cStat"), "215")
        self.assertTrue(answer.text("infInut/xMotivo").startswith("Rejeição: Falha no Schema XML"))
        # A reversed range is refused and voids nothing: the right range afterwards still voids.
        # The year is this one or an earlier one since NF-e began.
        this_year = datetime.datetime.now().year % 100
        self.assertEqual(self.void(serie=4, year=this_year + 1).text("infInut/cStat"), "453")
        self.assertEqual(self.void(serie=4, year=5).text("infInut/cStat"), "454")
        reversed_range = self.void(serie=4, ini=9, fin=7)
        self.assertEqual(reversed_range.text("infInut/cStat"), "999")
        self.assertIsNone(reversed_range.find("infInut/nProt"))
        self.assertEqual(self.void(serie=4, ini=7, fin=9).text("infInut/cStat"), "102")


if __name__ == "__main__":
    unittest.main()
