"""Checks the enveloped XML-DSig signature of an NF-e, event or voiding request, as the authorities do."""

import base64
import binascii
from dataclasses import dataclass, field

import xmlsec
from cryptography.hazmat.primitives import serialization

from . import certinfo
from .authorities import NFE_NS

DS_NS = "http://www.w3.org/2000/09/xmldsig#"
_C14N = "http://www.w3.org/TR/2001/REC-xml-c14n-20010315"
_ENVELOPED = DS_NS + "enveloped-signature"


def ds(tag):
    return "{%s}%s" % (DS_NS, tag)


@dataclass
class SignatureResult:
    code: int = 0  # 0 = valid; else the rejection code
    detail: str = ""
    holder: certinfo.Holder = field(default_factory=certinfo.Holder)
    digest: str = ""  # the DigestValue of the reference

    @property
    def ok(self):
        return self.code == 0


class SignatureChecker:
    def __init__(self, ca_path):
        self.ca = certinfo.load_pem_file(ca_path)

    def check(self, parent, signed_name):
        """Verifies the Signature that is a child of `parent` and signs its child `signed_name`."""
        signed = parent.find("{%s}%s" % (NFE_NS, signed_name))
        sig = parent.find(ds("Signature"))
        if signed is None or sig is None:
            return SignatureResult(298, "assinatura ausente")
        result = self._check_form(sig, signed)
        if not result.ok:
            return result
        der_text = sig.findtext("%s/%s/%s" % (ds("KeyInfo"), ds("X509Data"), ds("X509Certificate"))) or ""
        try:
            cert = certinfo.load_der(base64.b64decode("".join(der_text.split()), validate=True))
        except (ValueError, binascii.Error):
            return SignatureResult(290)
        if not certinfo.issued_by(cert, self.ca):
            return SignatureResult(293)
        if not certinfo.valid_now(cert):
            return SignatureResult(291)
        pem = cert.public_bytes(serialization.Encoding.PEM)
        try:
            ctx = xmlsec.SignatureContext()
            ctx.key = xmlsec.Key.from_memory(pem, xmlsec.KeyFormat.CERT_PEM)
            ctx.register_id(signed, "Id")
            ctx.verify(sig)
        except xmlsec.Error:
            return SignatureResult(297)
        return SignatureResult(0, holder=certinfo.holder(cert), digest=result.digest)

    @staticmethod
    def _check_form(sig, signed):
        """The system's signature form: one reference to the signed element, enveloped then C14N."""
        info = sig.find(ds("SignedInfo"))
        refs = info.findall(ds("Reference")) if info is not None else []
        if len(refs) != 1:
            return SignatureResult(298, "referência")
        ref = refs[0]
        if ref.get("URI") != "#" + (signed.get("Id") or ""):
            return SignatureResult(298, "URI")
        transforms = [t.get("Algorithm") for t in ref.iter(ds("Transform"))]
        if transforms != [_ENVELOPED, _C14N]:
            return SignatureResult(298, "transformações")
        method = info.find(ds("CanonicalizationMethod"))
        if method is None or method.get("Algorithm") != _C14N:
            return SignatureResult(298, "canonicalização")
        return SignatureResult(0, digest=(ref.findtext(ds("DigestValue")) or "").strip())
