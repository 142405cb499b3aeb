#pragma once
// Private to the engine's XML and security code: owners for libxml2 handles, and the one safe way
// to parse.
#include <QByteArray>
#include <QString>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <memory>

struct XmlDocDeleter {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
struct XmlCharDeleter {
    void operator()(xmlChar *p) const { xmlFree(p); }
};
struct XmlSchemaParserCtxtDeleter {
    void operator()(xmlSchemaParserCtxt *p) const { xmlSchemaFreeParserCtxt(p); }
};
struct XmlSchemaDeleter {
    void operator()(xmlSchema *p) const { xmlSchemaFree(p); }
};
struct XmlSchemaValidCtxtDeleter {
    void operator()(xmlSchemaValidCtxt *p) const { xmlSchemaFreeValidCtxt(p); }
};
struct XmlXPathContextDeleter {
    void operator()(xmlXPathContext *p) const { xmlXPathFreeContext(p); }
};
struct XmlXPathObjectDeleter {
    void operator()(xmlXPathObject *p) const { xmlXPathFreeObject(p); }
};
struct XmlBufferDeleter {
    void operator()(xmlBuffer *p) const { xmlBufferFree(p); }
};

using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocDeleter>;
using XmlCharPtr = std::unique_ptr<xmlChar, XmlCharDeleter>;
using XmlSchemaParserCtxtPtr = std::unique_ptr<xmlSchemaParserCtxt, XmlSchemaParserCtxtDeleter>;
using XmlSchemaPtr = std::unique_ptr<xmlSchema, XmlSchemaDeleter>;
using XmlSchemaValidCtxtPtr = std::unique_ptr<xmlSchemaValidCtxt, XmlSchemaValidCtxtDeleter>;
using XmlXPathContextPtr = std::unique_ptr<xmlXPathContext, XmlXPathContextDeleter>;
using XmlXPathObjectPtr = std::unique_ptr<xmlXPathObject, XmlXPathObjectDeleter>;
using XmlBufferPtr = std::unique_ptr<xmlBuffer, XmlBufferDeleter>;

namespace XmlSafe {
// Parses text from outside. No document this system reads or receives carries a DTD, so any
// "<!DOCTYPE>" (internal or external) stops the parse before its first declaration: no entity is
// declared, expanded or fetched. Returns null and fills error when the text is not well-formed
// (libxml2's first message) or carries a DTD (doctypeRefused()). substituteEntities only matters
// for the predefined entities and character references the signature's canonical form expands.
XmlDocPtr parse(const QByteArray &text, QString *error, bool substituteEntities = false);
// Hands the text's events to a schema validator as the parser reads them, without building a tree,
// with parse()'s refusals. False with error set (as parse() sets it) when the text is not
// well-formed; the validator's own verdict is the validator's.
bool validateWhileParsing(const QByteArray &text, xmlSchemaValidCtxt *validator, QString *error);
// The message of a text refused for its DTD, for callers that tell the operator why.
const QString &doctypeRefused();
// parse for SOAP messages: the same refusal, told as an answer's ("documento com DTD recusado").
XmlDocPtr parseWithoutDtd(const QByteArray &text, QString *error);
} // namespace XmlSafe
