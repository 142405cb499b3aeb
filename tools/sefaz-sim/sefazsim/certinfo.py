"""What a signing certificate says about its holder, and whether the test CA issued it."""

import datetime
from dataclasses import dataclass

from cryptography import x509
from cryptography.hazmat.primitives.asymmetric import padding
from cryptography.x509.oid import NameOID

from .keys import valid_cnpj, valid_cpf

# ICP-Brasil otherName entries of the subject alternative name.
_OID_PJ_CNPJ = "2.16.76.1.3.3"
_OID_PF_DATA = "2.16.76.1.3.1"


@dataclass
class Holder:
    cnpj: str = ""
    cpf: str = ""


def load_der(der):
    return x509.load_der_x509_certificate(der)


def load_pem_file(path):
    with open(path, "rb") as f:
        return x509.load_pem_x509_certificate(f.read())


def _utf8_value(der):
    """The text of a DER UTF8String/PrintableString/IA5String, as the ICP-Brasil entries are encoded."""
    if len(der) < 2 or der[0] not in (0x0C, 0x13, 0x16, 0x04):
        return ""
    length, pos = der[1], 2
    if length & 0x80:
        count = length & 0x7F
        length, pos = int.from_bytes(der[2:2 + count], "big"), 2 + count
    return der[pos:pos + length].decode("utf-8", "replace")


def holder(cert):
    """CNPJ or CPF of the holder: from 'NAME:ID' in the common name, else from the otherName entries."""
    result = Holder()
    names = cert.subject.get_attributes_for_oid(NameOID.COMMON_NAME)
    if names and ":" in names[0].value:
        tail = "".join(ch for ch in names[0].value.split(":", 1)[1] if ch.isalnum())
        if valid_cnpj(tail[:14]):
            result.cnpj = tail[:14]
        elif valid_cpf(tail[:11]):
            result.cpf = tail[:11]
    if result.cnpj or result.cpf:
        return result
    try:
        san = cert.extensions.get_extension_for_class(x509.SubjectAlternativeName).value
    except x509.ExtensionNotFound:
        return result
    for name in san:
        if not isinstance(name, x509.OtherName):
            continue
        text = _utf8_value(name.value)
        if name.type_id.dotted_string == _OID_PJ_CNPJ and valid_cnpj(text[:14]):
            result.cnpj = text[:14]
        elif name.type_id.dotted_string == _OID_PF_DATA and valid_cpf(text[8:19]):
            result.cpf = text[8:19]
    return result


def issued_by(cert, ca):
    """Whether the CA's key signed the certificate (the test PKI has no intermediates)."""
    if cert.issuer != ca.subject:
        return False
    try:
        ca.public_key().verify(cert.signature, cert.tbs_certificate_bytes, padding.PKCS1v15(),
                               cert.signature_hash_algorithm)
    except Exception:  # any failure of the check means "not issued by this CA"
        return False
    return True


def valid_now(cert, now=None):
    now = now or datetime.datetime.utcnow()
    return cert.not_valid_before <= now <= cert.not_valid_after
