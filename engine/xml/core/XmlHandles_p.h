/*
 * Stateless deleters bind each libxml2 handle type to its own release function, so the unique_ptr
 * aliases below free a handle on every exit path and skip null.
 */
#pragma once
// Owners for libxml2 handles.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <memory>

// Frees the whole tree, so node pointers taken from the document die with it.
struct XmlDocDeleter {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
struct XmlCharDeleter {
    // xmlFree, not delete, matches the allocator libxml2 uses for its strings.
    void operator()(xmlChar *p) const { xmlFree(p); }
};
// Leaves the context's myDoc alone; a parsed tree needs its own owner.
struct XmlParserCtxtDeleter {
    void operator()(xmlParserCtxt *p) const { xmlFreeParserCtxt(p); }
};
struct XmlSchemaParserCtxtDeleter {
    void operator()(xmlSchemaParserCtxt *p) const { xmlSchemaFreeParserCtxt(p); }
};
struct XmlSchemaDeleter {
    void operator()(xmlSchema *p) const { xmlSchemaFree(p); }
};
// The context only borrows its schema, which must outlive it.
struct XmlSchemaValidCtxtDeleter {
    void operator()(xmlSchemaValidCtxt *p) const { xmlSchemaFreeValidCtxt(p); }
};
struct XmlXPathContextDeleter {
    void operator()(xmlXPathContext *p) const { xmlXPathFreeContext(p); }
};
// Frees a node set's array, while the nodes stay with their document.
struct XmlXPathObjectDeleter {
    void operator()(xmlXPathObject *p) const { xmlXPathFreeObject(p); }
};
struct XmlBufferDeleter {
    void operator()(xmlBuffer *p) const { xmlBufferFree(p); }
};

using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;
using XmlCharPtr = std::unique_ptr<xmlChar, XmlCharDeleter>;
using XmlParserCtxtPtr = std::unique_ptr<xmlParserCtxt, XmlParserCtxtDeleter>;
using XmlSchemaParserCtxtPtr = std::unique_ptr<xmlSchemaParserCtxt, XmlSchemaParserCtxtDeleter>;
using XmlSchemaPtr = std::unique_ptr<xmlSchema, XmlSchemaDeleter>;
using XmlSchemaValidCtxtPtr = std::unique_ptr<xmlSchemaValidCtxt, XmlSchemaValidCtxtDeleter>;
using XmlXPathContextPtr = std::unique_ptr<xmlXPathContext, XmlXPathContextDeleter>;
using XmlXPathObjectPtr = std::unique_ptr<xmlXPathObject, XmlXPathObjectDeleter>;
using XmlBufferPtr = std::unique_ptr<xmlBuffer, XmlBufferDeleter>;
