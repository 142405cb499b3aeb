"""The one way the stand-in parses outside XML: no DTDs, no entities, nothing from the network."""

from lxml import etree


class XmlRefused(Exception):
    pass


_PARSER_OPTIONS = dict(resolve_entities=False, no_network=True, load_dtd=False, huge_tree=False,
                       remove_blank_text=False)


def parse(data):
    """Parses bytes into the root element; raises XmlRefused for malformed text or a DOCTYPE."""
    parser = etree.XMLParser(**_PARSER_OPTIONS)
    try:
        root = etree.fromstring(data, parser)
    except etree.XMLSyntaxError as e:
        raise XmlRefused(str(e)) from e
    if root.getroottree().docinfo.doctype:
        raise XmlRefused("DOCTYPE not allowed")
    return root
