"""Test documents as the engine sends them: NF-e, events, voiding and queries, signed with a test key."""

import base64
import datetime
import os

import xmlsec
from lxml import etree

NFE_NS = "http://www.portalfiscal.inf.br/nfe"
DS_NS = "http://www.w3.org/2000/09/xmldsig#"
DEMO_CNPJ = "11222333000181"
OTHER_CNPJ = "99888777000100"
RECIPIENT_CNPJ = "11444777000161"
BRT = datetime.timezone(datetime.timedelta(hours=-3))


def mod11(digits):
    total, weight = 0, 2
    for ch in reversed(digits):
        total += int(ch) * weight
        weight = 2 if weight == 9 else weight + 1
    rest = total % 11
    return 0 if rest < 2 else 11 - rest


def access_key(cuf=35, cnpj=DEMO_CNPJ, serie=1, number=1, cnf=12345678, when=None, tp_emis=1):
    when = when or datetime.datetime.now(BRT)
    body = "%02d%s%s55%03d%09d%d%08d" % (cuf, when.strftime("%y%m"), cnpj, serie, number, tp_emis, cnf)
    return body + str(mod11(body))


def _now():
    return datetime.datetime.now(BRT).strftime("%Y-%m-%dT%H:%M:%S-03:00")


def nfe_xml(key, tp_amb=2, recipient=RECIPIENT_CNPJ, issuer=DEMO_CNPJ):
    """A complete, schema-valid NF-e 4.00 (one item, Simples Nacional) for the fields of its key."""
    cuf, serie, number, tp_emis, cnf, cdv = key[0:2], int(key[22:25]), int(key[25:34]), key[34], key[35:43], key[43]
    dh = datetime.datetime.now(BRT).replace(year=2000 + int(key[2:4]), month=int(key[4:6]), day=1)
    dest_id = "<CNPJ>%s</CNPJ>" % recipient if len(recipient) == 14 else "<CPF>%s</CPF>" % recipient
    return (
        '<NFe xmlns="%(ns)s"><infNFe versao="4.00" Id="NFe%(key)s">'
        "<ide><cUF>%(cuf)s</cUF><cNF>%(cnf)s</cNF><natOp>VENDA DE MERCADORIA</natOp><mod>55</mod>"
        "<serie>%(serie)d</serie><nNF>%(number)d</nNF><dhEmi>%(dh)s</dhEmi><tpNF>1</tpNF><idDest>1</idDest>"
        "<cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>%(tp_emis)s</tpEmis><cDV>%(cdv)s</cDV>"
        "<tpAmb>%(amb)d</tpAmb><finNFe>1</finNFe><indFinal>0</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
        "<verProc>Trevix 4.0</verProc></ide>"
        "<emit><CNPJ>%(issuer)s</CNPJ><xNome>EMPRESA DEMO LTDA</xNome><enderEmit><xLgr>RUA DAS FLORES</xLgr>"
        "<nro>100</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF>"
        "<CEP>01001000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>111222333444</IE>"
        "<CRT>1</CRT></emit>"
        "<dest>%(dest_id)s<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"
        "<enderDest><xLgr>AV PAULISTA</xLgr><nro>1000</nro><xBairro>BELA VISTA</xBairro><cMun>3550308</cMun>"
        "<xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01310100</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
        "</enderDest><indIEDest>9</indIEDest></dest>"
        '<det nItem="1"><prod><cProd>001</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO DE TESTE</xProd>'
        "<NCM>84713012</NCM><CFOP>5102</CFOP><uCom>UN</uCom><qCom>1.0000</qCom><vUnCom>100.00</vUnCom>"
        "<vProd>100.00</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>UN</uTrib><qTrib>1.0000</qTrib>"
        "<vUnTrib>100.00</vUnTrib><indTot>1</indTot></prod>"
        "<imposto><ICMS><ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102></ICMS>"
        "<PIS><PISNT><CST>07</CST></PISNT></PIS><COFINS><COFINSNT><CST>07</CST></COFINSNT></COFINS></imposto></det>"
        "<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
        "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><vProd>100.00</vProd>"
        "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
        "<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro>"
        "<vNF>100.00</vNF></ICMSTot></total>"
        "<transp><modFrete>9</modFrete></transp>"
        "<pag><detPag><tPag>01</tPag><vPag>100.00</vPag></detPag></pag>"
        "</infNFe></NFe>"
    ) % dict(ns=NFE_NS, key=key, cuf=cuf, cnf=cnf, serie=serie, number=number, tp_emis=tp_emis, cdv=cdv,
             amb=tp_amb, issuer=issuer, dest_id=dest_id, dh=dh.strftime("%Y-%m-%dT%H:%M:%S-03:00"))


class Signer:
    """Enveloped XML-DSig as the system signs: C14N 1.0, RSA-SHA1, one reference to the Id, one line."""

    def __init__(self, pki_dir, name="demo"):
        self.key = xmlsec.Key.from_file(os.path.join(pki_dir, name + ".key"), xmlsec.KeyFormat.PEM)
        self.key.load_cert_from_file(os.path.join(pki_dir, name + ".crt"), xmlsec.KeyFormat.PEM)

    def sign(self, xml, signed_name):
        root = etree.fromstring(xml.encode("utf-8") if isinstance(xml, str) else xml)
        signed = root.find("{%s}%s" % (NFE_NS, signed_name))
        sig = xmlsec.template.create(root, xmlsec.Transform.C14N, xmlsec.Transform.RSA_SHA1)
        root.append(sig)
        ref = xmlsec.template.add_reference(sig, xmlsec.Transform.SHA1, uri="#" + signed.get("Id"))
        xmlsec.template.add_transform(ref, xmlsec.Transform.ENVELOPED)
        xmlsec.template.add_transform(ref, xmlsec.Transform.C14N)
        xmlsec.template.add_x509_data(xmlsec.template.ensure_key_info(sig))
        for node in sig.iter():
            node.tail = None if node is not sig else node.tail
            if len(node):
                node.text = None
        ctx = xmlsec.SignatureContext()
        ctx.key = self.key
        ctx.register_id(signed, "Id")
        ctx.sign(sig)
        # Only what lies outside SignedInfo may change after signing: the values and the key's layout.
        # (found by walking: lxml's find misses the nodes xmlsec created)
        for node in next(c for c in sig if c.tag == "{%s}KeyInfo" % DS_NS).iter():
            node.tail = None
        for node in sig.iter():
            if node.text and not len(node):
                node.text = "".join(node.text.split())
        return etree.tostring(root, encoding="unicode")


def digest_value(signed_xml):
    root = etree.fromstring(signed_xml.encode("utf-8"))
    return root.findtext(".//{%s}DigestValue" % DS_NS)


def envi_nfe(signed_docs, sync=False, batch=1):
    return '<enviNFe xmlns="%s" versao="4.00"><idLote>%d</idLote><indSinc>%d</indSinc>%s</enviNFe>' % (
        NFE_NS, batch, 1 if sync else 0, "".join(signed_docs))


def cons_reci(nrec, tp_amb=2):
    return '<consReciNFe xmlns="%s" versao="4.00"><tpAmb>%d</tpAmb><nRec>%s</nRec></consReciNFe>' % (
        NFE_NS, tp_amb, nrec)


def cons_sit(key, tp_amb=2):
    return ('<consSitNFe xmlns="%s" versao="4.00"><tpAmb>%d</tpAmb><xServ>CONSULTAR</xServ>'
            "<chNFe>%s</chNFe></consSitNFe>" % (NFE_NS, tp_amb, key))


def cons_stat(cuf=35, tp_amb=2):
    return ('<consStatServ xmlns="%s" versao="4.00"><tpAmb>%d</tpAmb><cUF>%d</cUF><xServ>STATUS</xServ>'
            "</consStatServ>" % (NFE_NS, tp_amb, cuf))


EVENT_DESC = {"110110": "Carta de Correcao", "110111": "Cancelamento", "210200": "Confirmacao da Operacao",
              "210210": "Ciencia da Operacao", "210220": "Desconhecimento da Operacao",
              "210240": "Operacao nao Realizada"}
COND_USO = (
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
    "1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o "
    "erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
    "calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de "
    "dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.")


def evento_xml(key, tp_evento, seq=1, author=DEMO_CNPJ, corgao=None, tp_amb=2, nprot="", xjust="", xcorrecao="",
               dh=None):
    """One unsigned evento with the detail of its type."""
    detail = "<descEvento>%s</descEvento>" % EVENT_DESC[tp_evento]
    if tp_evento == "110111":
        detail += "<nProt>%s</nProt><xJust>%s</xJust>" % (nprot, xjust or "Erro na emissao da nota fiscal")
    elif tp_evento == "110110":
        detail += "<xCorrecao>%s</xCorrecao><xCondUso>%s</xCondUso>" % (
            xcorrecao or "Correcao do endereco do destinatario", COND_USO)
    elif tp_evento == "210240":
        detail += "<xJust>%s</xJust>" % (xjust or "Mercadoria nao foi entregue")
    corgao = corgao if corgao is not None else (91 if tp_evento.startswith("2") else int(key[:2]))
    event_id = "ID%s%s%02d" % (tp_evento, key, seq)
    return ('<evento xmlns="%s" versao="1.00"><infEvento Id="%s"><cOrgao>%d</cOrgao><tpAmb>%d</tpAmb>'
            "<CNPJ>%s</CNPJ><chNFe>%s</chNFe><dhEvento>%s</dhEvento><tpEvento>%s</tpEvento>"
            "<nSeqEvento>%d</nSeqEvento><verEvento>1.00</verEvento>"
            '<detEvento versao="1.00">%s</detEvento></infEvento></evento>') % (
        NFE_NS, event_id, corgao, tp_amb, author, key, dh or _now(), tp_evento, seq, detail)


def env_evento(signed_events, batch=1):
    return '<envEvento xmlns="%s" versao="1.00"><idLote>%d</idLote>%s</envEvento>' % (
        NFE_NS, batch, "".join(signed_events))


def inut_xml(cnpj=DEMO_CNPJ, cuf=35, year=26, serie=1, ini=1, fin=1, tp_amb=2,
             xjust="Numeracao pulada por falha do sistema"):
    inut_id = "ID%02d%02d%s55%03d%09d%09d" % (cuf, year, cnpj, serie, ini, fin)
    return ('<inutNFe xmlns="%s" versao="4.00"><infInut Id="%s"><tpAmb>%d</tpAmb><xServ>INUTILIZAR</xServ>'
            "<cUF>%d</cUF><ano>%02d</ano><CNPJ>%s</CNPJ><mod>55</mod><serie>%d</serie><nNFIni>%d</nNFIni>"
            "<nNFFin>%d</nNFFin><xJust>%s</xJust></infInut></inutNFe>") % (
        NFE_NS, inut_id, tp_amb, cuf, year, cnpj, serie, ini, fin, xjust)


def b64gzip(text):
    import gzip

    return base64.b64encode(gzip.compress(('<?xml version="1.0" encoding="UTF-8"?>' + text).encode("utf-8"))).decode()
