"""The authority's own signature on the answers that carry one (the registered event's retEvento)."""

import os

import xmlsec
from lxml import etree

from . import xmlparse
from .authorities import NFE_NS
from .signature import DS_NS


class AnswerSigner:
    """Signs with the stand-in's server key, in the same enveloped form the documents use."""

    def __init__(self, pki_dir):
        self.key = xmlsec.Key.from_file(os.path.join(pki_dir, "server.key"), xmlsec.KeyFormat.PEM)
        self.key.load_cert_from_file(os.path.join(pki_dir, "server.crt"), xmlsec.KeyFormat.PEM)

    def sign(self, parent, signed_name):
        """A signed copy of `parent`, whose child `signed_name` carries the Id the reference points at."""
        root = xmlparse.parse(etree.tostring(parent))
        signed = root.find("{%s}%s" % (NFE_NS, signed_name))
        sig = xmlsec.template.create(root, xmlsec.Transform.C14N, xmlsec.Transform.RSA_SHA1)
        root.append(sig)
        ref = xmlsec.template.add_reference(sig, xmlsec.Transform.SHA1, uri="#" + signed.get("Id"))
        xmlsec.template.add_transform(ref, xmlsec.Transform.ENVELOPED)
        xmlsec.template.add_transform(ref, xmlsec.Transform.C14N)
        xmlsec.template.add_x509_data(xmlsec.template.ensure_key_info(sig))
        # One line, like every signed text of the system: no white space between the signature's elements.
        for node in sig.iter():
            node.tail = None if node is not sig else node.tail
            if len(node):
                node.text = None
        ctx = xmlsec.SignatureContext()
        ctx.key = self.key
        ctx.register_id(signed, "Id")
        ctx.sign(sig)
        text = etree.tostring(root, encoding="unicode")
        # xmlsec breaks the Base64 values and lays out the certificate on lines of its own; outside SignedInfo
        # none of that is signed, so the values are joined up again on the re-read copy.
        signed_root = xmlparse.parse(text.encode("utf-8"))
        for node in signed_root.iter("{%s}SignatureValue" % DS_NS, "{%s}X509Certificate" % DS_NS,
                                     "{%s}X509Data" % DS_NS, "{%s}KeyInfo" % DS_NS):
            if node.text and not len(node):
                node.text = "".join(node.text.split())
            elif len(node):
                node.text = None
            if node.tag != "{%s}KeyInfo" % DS_NS:
                node.tail = None
        return signed_root
