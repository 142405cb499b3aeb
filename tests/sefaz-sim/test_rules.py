"""Business rules of the authorisation: each rule refuses the document that breaks it with the authority's code and
lets through the one that keeps it; the knob turns them all off."""

import itertools
import unittest

import documents as D
from simfixture import SimTestCase, pki_dir

NUMBERS = itertools.count(1)


def swap(old, new):
    def edit(xml):
        assert old in xml, old
        return xml.replace(old, new, 1)

    return edit


def chain(*edits):
    def edit(xml):
        for e in edits:
            xml = e(xml)
        return xml

    return edit


PIS_OUTR = ("<PIS><PISOutr><CST>70</CST><vBC>100.00</vBC><pPIS>0.6500</pPIS><vPIS>0.65</vPIS></PISOutr></PIS>"
            "<COFINS><COFINSOutr><CST>70</CST><vBC>100.00</vBC><pCOFINS>3.0000</pCOFINS><vCOFINS>3.00</vCOFINS>"
            "</COFINSOutr></COFINS>")
PIS_NT = "<PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS>"
ICMS_SN102 = "<ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"
ICMS_SN900 = ("<ICMS><ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><modBC>3</modBC><vBC>100.00</vBC>"
              "<pICMS>18.0000</pICMS><vICMS>18.00</vICMS></ICMSSN900></ICMS>")


def totals(**values):
    """Sets total fields (vBC=..., vNF=...) of the base document, whose totals are all 0.00 but vProd and vNF."""
    edits = []
    for tag, value in values.items():
        current = "100.00" if tag in ("vProd", "vNF") else "0.00"
        edits.append(swap("<%s>%s</%s>" % (tag, current, tag), "<%s>%s</%s>" % (tag, value, tag)))
    return chain(*edits)


def payment(*rows):
    return swap("<pag><detPag><tPag>01</tPag><vPag>100.00</vPag></detPag></pag>",
                "<pag>%s</pag>" % "".join("<detPag><tPag>%s</tPag><vPag>%s</vPag></detPag>" % r for r in rows))


def reform(cst, cclass):
    return swap("</COFINS></imposto>",
                "</COFINS><IBSCBS><CST>%s</CST><cClassTrib>%s</cClassTrib></IBSCBS></imposto>" % (cst, cclass))


def reference(key):
    return swap("<verProc>Trevix 4.0</verProc>",
                "<verProc>Trevix 4.0</verProc><NFref><refNFe>%s</refNFe></NFref>" % key)


class RulesTest(SimTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.signer = D.Signer(pki_dir())

    def outcome(self, edit=None, tp_amb=2):
        key = D.access_key(number=next(NUMBERS))
        xml = D.nfe_xml(key, tp_amb=tp_amb)
        if edit:
            xml = edit(xml)
        answer = self.sim.call("/SP/%s/NFeAutorizacao4" % ("H" if tp_amb == 2 else "P"),
                               D.envi_nfe([self.signer.sign(xml, "infNFe")], sync=True))
        self.assertEqual(answer.cstat, 104, answer.body)
        self.assertValidAnswer(answer, "retEnviNFe_v4.00")
        return int(answer.text("protNFe/infProt/cStat")), answer.text("protNFe/infProt/xMotivo")

    def assertRule(self, cases):
        """Rows of (name, edit, code): the code the document gets, 100 when it keeps every rule."""
        for name, edit, code in cases:
            with self.subTest(name):
                cstat, motivo = self.outcome(edit)
                self.assertEqual(cstat, code, motivo)
                if code != 100:
                    self.assertTrue(motivo.startswith("Rejeição: "), motivo)

    # An ICMS base total that no item carries (an item of a group without base) is refused.
    def test_531_icms_base_total(self):
        self.assertRule([
            ("base total without an item base", totals(vBC="100.00"), 531),
            ("base of an SN900 item summed", chain(swap(ICMS_SN102, ICMS_SN900), totals(vBC="100.00", vICMS="18.00")),
             100),
        ])
        self.assertEqual(self.outcome(totals(vBC="1.00"))[1],
                         "Rejeição: Total da BC ICMS difere do somatório dos itens [1.00 x 0.00]")

    def test_532_icms_value_total(self):
        self.assertRule([
            ("value total without an item value", totals(vICMS="18.00"), 532),
            ("item value left out of the total", chain(swap(ICMS_SN102, ICMS_SN900), totals(vBC="100.00")), 532),
        ])

    # Only items that count in the total (indTot 1) make up vProd.
    def test_564_products_total(self):
        self.assertRule([
            ("products total below the items", chain(totals(vProd="90.00", vNF="90.00"), payment(("01", "90.00"))),
             564),
            ("item outside the total", swap("<indTot>1</indTot>", "<indTot>0</indTot>"), 564),
        ])

    # PIS and COFINS totals are the items' values whatever their situation (CST 70 included).
    def test_602_603_pis_cofins_totals(self):
        self.assertRule([
            ("CST 70 left out of both totals", swap(PIS_NT, PIS_OUTR), 602),
            ("CST 70 in PIS only", chain(swap(PIS_NT, PIS_OUTR), totals(vPIS="0.65")), 603),
            ("CST 70 in both", chain(swap(PIS_NT, PIS_OUTR), totals(vPIS="0.65", vCOFINS="3.00")), 100),
        ])

    # vNF = vProd - vDesc - deductible relief + vST + vFCPST + vFrete + vSeg + vOutro + vII + vIPI + vIPIDevol.
    def test_610_invoice_total_formula(self):
        self.assertRule([
            ("total above the formula", chain(totals(vNF="100.01"), payment(("01", "100.01"))), 610),
            ("freight and discount in the formula",
             chain(totals(vFrete="12.50", vDesc="2.50", vNF="110.00"), payment(("01", "110.00"))), 100),
        ])

    # Payments must reach vNF, unless the document is paid by "no payment" or is an adjustment or a return.
    def test_865_payment_covers_the_total(self):
        self.assertRule([
            ("paid below the total", payment(("01", "99.99")), 865),
            ("two kinds below the total", payment(("01", "50.00"), ("17", "49.00")), 865),
            ("two kinds covering it", payment(("01", "50.00"), ("17", "50.00")), 100),
            ("paid above it, with change", swap("<vPag>100.00</vPag></detPag>",
                                                 "<vPag>120.00</vPag></detPag><vTroco>20.00</vTroco>"), 100),
            ("no payment", payment(("90", "0.00")), 100),
            ("return paid by nothing", chain(swap("<finNFe>1</finNFe>", "<finNFe>4</finNFe>"),
                                             reference(D.access_key(number=999999)), payment(("01", "0.00"))),
             100),
        ])

    # The class's first three digits name the IBS/CBS situation it belongs to.
    def test_1024_reform_class_against_situation(self):
        self.assertRule([
            ("monophase class under CST 000", reform("000", "620001"), 1024),
            ("immunity class under CST 410", reform("410", "410001"), 100),
        ])
        self.assertIn("[nItem:1]", self.outcome(reform("200", "000001"))[1])

    # A referenced key must be one a document can have: its check digit is verified.
    def test_547_referenced_key_check_digit(self):
        good = D.access_key(number=888888)
        bad = good[:43] + str((int(good[43]) + 1) % 10)
        self.assertRule([
            ("wrong check digit", reference(bad), 547),
            ("well-formed key", reference(good), 100),
        ])

    # In homologation the recipient carries the fixed name; production takes the real one.
    def test_598_homologation_recipient_name(self):
        real_name = swap("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL", "CLIENTE EXEMPLO LTDA")
        self.assertRule([("real name in homologation", real_name, 598)])
        self.assertEqual(self.outcome(real_name, tp_amb=1)[0], 100)

    # With the knob off only schema and signature count, as before; reset turns the rules back on.
    def test_knob_turns_the_rules_off(self):
        broken = swap(PIS_NT, PIS_OUTR)
        self.assertEqual(self.sim.admin(rules=False)["rules"], False)
        self.assertEqual(self.outcome(broken)[0], 100)
        self.sim.admin(reset=True)
        self.assertEqual(self.outcome(broken)[0], 602)


class RulesOffFromTheCommandLineTest(SimTestCase):
    sim_args = ("--no-rules",)

    def test_command_line_switch(self):
        signer = D.Signer(pki_dir())
        xml = swap(PIS_NT, PIS_OUTR)(D.nfe_xml(D.access_key(number=1)))
        answer = self.sim.call("/SP/H/NFeAutorizacao4", D.envi_nfe([signer.sign(xml, "infNFe")], sync=True))
        self.assertEqual(answer.text("protNFe/infProt/cStat"), "100")
        self.assertEqual(self.sim.admin()["rules"], False)


if __name__ == "__main__":
    unittest.main()
