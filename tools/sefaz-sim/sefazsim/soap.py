"""SOAP 1.2 as the authorities speak it: reading a request envelope, writing answers and faults."""

import base64
import binascii
import copy
import gzip
import zlib
from dataclasses import dataclass

from lxml import etree

from . import xmlparse

SOAP12 = "http://www.w3.org/2003/05/soap-envelope"
SOAP11 = "http://schemas.xmlsoap.org/soap/envelope/"
XSI = "http://www.w3.org/2001/XMLSchema-instance"
XSD = "http://www.w3.org/2001/XMLSchema"
SOAP12_MEDIA = "application/soap+xml"
_ANSWER_NSMAP = {"soap": SOAP12, "xsi": XSI, "xsd": XSD}
_DECLARATION = b'<?xml version="1.0" encoding="utf-8"?>'


def _serialise(envelope):
    return _DECLARATION + etree.tostring(envelope, xml_declaration=False, encoding="utf-8")


class SoapFault(Exception):
    """A request the service framework refuses before the service sees it."""

    def __init__(self, code, reason):
        super().__init__(reason)
        self.code = code  # Sender, Receiver or VersionMismatch
        self.reason = reason


class UnsupportedMediaType(Exception):
    pass


@dataclass
class SoapRequest:
    operation: str
    data: object  # the data message as the root of a document of its own, or None
    data_code: int = 0  # 243 (no usable message) or 244 (the compressed area did not unpack)
    zipped: bool = False


def _media_params(content_type):
    parts = [p.strip() for p in (content_type or "").split(";")]
    params = {}
    for part in parts[1:]:
        if "=" in part:
            name, value = part.split("=", 1)
            params[name.strip().lower()] = value.strip().strip('"')
    return parts[0].lower(), params


def requested_action(content_type, soap_action_header):
    """The action of a SOAP 1.2 request: the media type's parameter, else the SOAPAction header."""
    media, params = _media_params(content_type)
    if media != SOAP12_MEDIA:
        raise UnsupportedMediaType(
            "Cannot process the message because the content type '%s' was not the expected type '%s'."
            % (content_type, SOAP12_MEDIA))
    return params.get("action") or (soap_action_header or "").strip().strip('"')


def parse_request(endpoint, content_type, soap_action_header, body):
    action = requested_action(content_type, soap_action_header)
    ns = endpoint.service.namespace
    operations = endpoint.operations()
    operation = None
    if action:
        for op in operations:
            if action == "%s/%s" % (ns, op):
                operation = op
        if operation is None:
            raise SoapFault("Sender", "Server did not recognize the value of HTTP Header SOAPAction: %s." % action)
    try:
        root = xmlparse.parse(body)
    except xmlparse.XmlRefused as e:
        raise SoapFault("Sender", "Server was unable to read request. ---> There is an error in XML document. "
                        "---> %s" % e) from e
    if root.tag == "{%s}Envelope" % SOAP11:
        raise SoapFault("VersionMismatch", "Possible SOAP version mismatch: Envelope namespace %s was "
                        "unexpected. Expecting %s." % (SOAP11, SOAP12))
    if root.tag != "{%s}Envelope" % SOAP12:
        raise SoapFault("Sender", "Server was unable to read request: the root element is not a SOAP 1.2 Envelope.")
    body_el = root.find("{%s}Body" % SOAP12)
    content = [c for c in body_el if isinstance(c.tag, str)] if body_el is not None else []
    if len(content) != 1:
        raise SoapFault("Sender", "Server was unable to read request: the Body must hold one element.")
    msg = content[0]
    zipped = msg.tag == "{%s}nfeDadosMsgZip" % ns and bool(endpoint.service.zip_operation)
    if msg.tag != "{%s}nfeDadosMsg" % ns and not zipped:
        raise SoapFault("Sender", "Server did not recognize the request element %s; expected {%s}nfeDadosMsg."
                        % (msg.tag, ns))
    if operation is None:
        operation = endpoint.service.zip_operation if zipped else operations[0]
    elif zipped != (operation == endpoint.service.zip_operation):
        raise SoapFault("Sender", "The request element %s does not belong to the operation %s."
                        % (etree.QName(msg).localname, operation))
    if zipped:
        return _unzip(operation, msg.text or "")
    children = [c for c in msg if isinstance(c.tag, str)]
    if len(children) != 1:
        return SoapRequest(operation, None, 243)
    # The copy keeps the declarations the message itself makes and drops the envelope's, as a
    # service that receives the message as a node of its own does.
    return SoapRequest(operation, copy.deepcopy(children[0]))


def _unzip(operation, text):
    try:
        raw = gzip.decompress(base64.b64decode("".join(text.split()), validate=True))
    except (binascii.Error, OSError, EOFError, zlib.error):
        return SoapRequest(operation, None, 244, True)
    try:
        return SoapRequest(operation, xmlparse.parse(raw), 0, True)
    except xmlparse.XmlRefused:
        return SoapRequest(operation, None, 243, True)


def answer(endpoint, ret_element):
    """The answer envelope holding a ret… element, as UTF-8 bytes with declaration."""
    env = etree.Element("{%s}Envelope" % SOAP12, nsmap=_ANSWER_NSMAP)
    body = etree.SubElement(env, "{%s}Body" % SOAP12)
    result = etree.SubElement(body, "{%s}%s" % (endpoint.service.namespace, endpoint.result_element),
                              nsmap={None: endpoint.service.namespace})
    result.append(ret_element)
    return _serialise(env)


def fault(code, reason):
    env = etree.Element("{%s}Envelope" % SOAP12, nsmap=_ANSWER_NSMAP)
    body = etree.SubElement(env, "{%s}Body" % SOAP12)
    f = etree.SubElement(body, "{%s}Fault" % SOAP12)
    value = etree.SubElement(etree.SubElement(f, "{%s}Code" % SOAP12), "{%s}Value" % SOAP12)
    value.text = "soap:%s" % code
    text = etree.SubElement(etree.SubElement(f, "{%s}Reason" % SOAP12), "{%s}Text" % SOAP12)
    text.set("{http://www.w3.org/XML/1998/namespace}lang", "en")
    text.text = reason
    etree.SubElement(f, "{%s}Detail" % SOAP12)
    return _serialise(env)
