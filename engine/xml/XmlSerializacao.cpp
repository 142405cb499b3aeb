#include "XmlSaida_p.h"
#include "XmlSerializacao_p.h"

#include <cstring>
#include <libxml/parserInternals.h>
#include <libxml/xmlsave.h>

namespace {
// Text content as libxml2 escapes it when it writes UTF-8: markup characters and the carriage
// return, every other byte as it is.
const XmlSaida::Escapes kConteudo =
    escapesDe({{'<', "&lt;"}, {'>', "&gt;"}, {'&', "&amp;"}, {'\r', "&#13;"}});
const XmlSaida::Escapes kAtributo = escapesDe({{'\n', "&#10;"},
                                               {'\r', "&#13;"},
                                               {'\t', "&#9;"},
                                               {'"', "&quot;"},
                                               {'<', "&lt;"},
                                               {'>', "&gt;"},
                                               {'&', "&amp;"}});

// libxml2 writes an attribute's bytes above 127 as character references when the document has no
// encoding of its own; such values are left to it.
bool ascii(const xmlChar *s) {
    for (; *s; ++s)
        if (*s >= 0x80)
            return false;
    return true;
}

void juntarNome(XmlSaida &out, const xmlNs *ns, const xmlChar *nome) {
    out.juntarNome(ns ? ns->prefix : nullptr, nome);
}

bool juntarNamespaces(XmlSaida &out, const xmlNs *ns) {
    for (; ns; ns = ns->next) {
        if (ns->type != XML_LOCAL_NAMESPACE || !ns->href)
            return false;
        if (ns->prefix && std::strcmp(textoXml(ns->prefix), "xml") == 0)
            continue;
        // libxml2 quotes an address holding a double quote otherwise.
        if (std::strchr(textoXml(ns->href), '"'))
            return false;
        out.juntarDeclaracao(ns->prefix, ns->href);
    }
    return true;
}

bool juntarAtributos(XmlSaida &out, const xmlAttr *a) {
    for (; a; a = a->next) {
        if (a->type != XML_ATTRIBUTE_NODE)
            return false;
        out.juntar(' ');
        juntarNome(out, a->ns, a->name);
        out.juntar("=\"");
        for (const xmlNode *t = a->children; t; t = t->next) {
            if (t->type != XML_TEXT_NODE || !t->content || !ascii(t->content))
                return false;
            out.juntar(t->content, kAtributo);
        }
        out.juntar('"');
    }
    return true;
}

// The element and everything below it, walked without recursion: a hostile document may nest
// deeper than a stack goes.
bool juntarElemento(XmlSaida &out, const xmlNode *raiz) {
    const xmlNode *no = raiz;
    while (true) {
        if (no->type == XML_ELEMENT_NODE) {
            out.juntar('<');
            juntarNome(out, no->ns, no->name);
            if (!juntarNamespaces(out, no->nsDef) || !juntarAtributos(out, no->properties))
                return false;
            out.juntar('>');
            if (no->children) {
                no = no->children;
                continue;
            }
        } else if (no->type == XML_TEXT_NODE) {
            if (no->name == xmlStringTextNoenc)
                return false;
            if (no->content)
                out.juntar(no->content, kConteudo);
        } else {
            return false;
        }
        // Up to the next node, closing each element left on the way.
        while (true) {
            if (no->type == XML_ELEMENT_NODE) {
                out.juntar("</");
                juntarNome(out, no->ns, no->name);
                out.juntar('>');
            }
            if (no == raiz)
                return true;
            if (no->next) {
                no = no->next;
                break;
            }
            no = no->parent;
        }
    }
}
} // namespace

namespace XmlSerializacao {
bool escreverSimples(const xmlDoc *doc, bool comDeclaracao, QByteArray &texto) {
    if (!doc || doc->type != XML_DOCUMENT_NODE || doc->intSubset || doc->extSubset)
        return false;
    XmlSaida out;
    if (comDeclaracao) {
        // libxml2 writes "standalone" when the document says yes (1) or no (0), and quotes a
        // version holding a double quote otherwise.
        if (doc->standalone == 0 || doc->standalone == 1 ||
            (doc->version && std::strchr(textoXml(doc->version), '"')))
            return false;
        out.juntar("<?xml version=\"");
        if (doc->version)
            out.juntar(doc->version);
        else
            out.juntar("1.0");
        out.juntar("\" encoding=\"UTF-8\"?>\n");
    }
    for (const xmlNode *no = doc->children; no; no = no->next) {
        if (no->type != XML_ELEMENT_NODE || !juntarElemento(out, no))
            return false;
        out.juntar('\n');
    }
    texto = out.tomar();
    return true;
}

std::optional<QByteArray> serializar(xmlDoc *doc, bool comDeclaracao) {
    QByteArray out;
    if (escreverSimples(doc, comDeclaracao, out))
        return out;
    return pelaLibxml2(doc, comDeclaracao);
}

std::optional<QByteArray> pelaLibxml2(xmlDoc *doc, bool comDeclaracao) {
    XmlBufferPtr buffer(xmlBufferCreate());
    int opcoes = XML_SAVE_NO_EMPTY | XML_SAVE_AS_XML;
    if (!comDeclaracao)
        opcoes |= XML_SAVE_NO_DECL;
    xmlSaveCtxt *ctxt = buffer ? xmlSaveToBuffer(buffer.get(), "UTF-8", opcoes) : nullptr;
    if (!ctxt)
        return std::nullopt;
    const long escritos = xmlSaveDoc(ctxt, doc);
    xmlSaveClose(ctxt);
    if (escritos < 0)
        return std::nullopt;
    return QByteArray(textoXml(xmlBufferContent(buffer.get())),
                      qsizetype(xmlBufferLength(buffer.get())));
}
} // namespace XmlSerializacao
