"""The official schema set: compiled once per file, validating data messages and answers."""

import os
import threading

from lxml import etree


class SchemaError(Exception):
    pass


class SchemaSet:
    def __init__(self, folder):
        if not os.path.isfile(os.path.join(folder, "enviNFe_v4.00.xsd")):
            raise SchemaError("no NF-e schema set in %s" % folder)
        self.folder = folder
        self._cache = {}
        self._lock = threading.Lock()

    def has(self, name):
        return os.path.isfile(os.path.join(self.folder, name + ".xsd"))

    def schema(self, name):
        """The compiled schema of a file name without '.xsd', such as 'enviNFe_v4.00'."""
        with self._lock:
            compiled = self._cache.get(name)
            if compiled is None:
                parser = etree.XMLParser(resolve_entities=False, no_network=True)
                doc = etree.parse(os.path.join(self.folder, name + ".xsd"), parser)
                compiled = etree.XMLSchema(doc)
                self._cache[name] = compiled
            return compiled

    def errors(self, element, name):
        """The validation errors of an element (as a document root) against a schema; empty when valid.

        Each error is (path, message) so that callers can tell where in a message the fault lies.
        """
        schema = self.schema(name)
        # XMLSchema objects are not safe for concurrent use.
        with self._lock:
            if schema.validate(element):
                return []
            return [(e.path or "", e.message) for e in schema.error_log]
