#include "XmlSerializacao_p.h"

#include <cstring>
#include <libxml/parserInternals.h>
#include <libxml/xmlsave.h>

namespace {
const char *texto(const xmlChar *s) {
    return reinterpret_cast<const char *>(s);
}

void juntar(QByteArray &out, const xmlChar *s) {
    out.append(texto(s), qsizetype(std::strlen(texto(s))));
}

// Text content as libxml2 escapes it when it writes UTF-8: markup characters and the carriage
// return, every other byte as it is.
void juntarConteudo(QByteArray &out, const xmlChar *s) {
    const char *p = texto(s);
    const char *inicio = p;
    for (;; ++p) {
        const char *troca;
        switch (*p) {
        case '\0':
            out.append(inicio, p - inicio);
            return;
        case '<':
            troca = "&lt;";
            break;
        case '>':
            troca = "&gt;";
            break;
        case '&':
            troca = "&amp;";
            break;
        case '\r':
            troca = "&#13;";
            break;
        default:
            continue;
        }
        out.append(inicio, p - inicio);
        out.append(troca);
        inicio = p + 1;
    }
}

// An attribute's text as libxml2 escapes it. libxml2 writes bytes above 127 as character
// references when the document has no encoding of its own; they are left to it.
bool juntarAtributo(QByteArray &out, const xmlChar *s) {
    const char *p = texto(s);
    const char *inicio = p;
    for (;; ++p) {
        const char *troca;
        switch (*p) {
        case '\0':
            out.append(inicio, p - inicio);
            return true;
        case '\n':
            troca = "&#10;";
            break;
        case '\r':
            troca = "&#13;";
            break;
        case '\t':
            troca = "&#9;";
            break;
        case '"':
            troca = "&quot;";
            break;
        case '<':
            troca = "&lt;";
            break;
        case '>':
            troca = "&gt;";
            break;
        case '&':
            troca = "&amp;";
            break;
        default:
            if (static_cast<unsigned char>(*p) >= 0x80)
                return false;
            continue;
        }
        out.append(inicio, p - inicio);
        out.append(troca);
        inicio = p + 1;
    }
}

void juntarNome(QByteArray &out, const xmlNs *ns, const xmlChar *nome) {
    if (ns && ns->prefix) {
        juntar(out, ns->prefix);
        out.append(':');
    }
    juntar(out, nome);
}

bool juntarNamespaces(QByteArray &out, const xmlNs *ns) {
    for (; ns; ns = ns->next) {
        if (ns->type != XML_LOCAL_NAMESPACE || !ns->href)
            return false;
        if (ns->prefix && std::strcmp(texto(ns->prefix), "xml") == 0)
            continue;
        // libxml2 quotes an address holding a double quote otherwise.
        if (std::strchr(texto(ns->href), '"'))
            return false;
        out.append(" xmlns");
        if (ns->prefix) {
            out.append(':');
            juntar(out, ns->prefix);
        }
        out.append("=\"");
        juntar(out, ns->href);
        out.append('"');
    }
    return true;
}

bool juntarAtributos(QByteArray &out, const xmlAttr *a) {
    for (; a; a = a->next) {
        if (a->type != XML_ATTRIBUTE_NODE)
            return false;
        out.append(' ');
        juntarNome(out, a->ns, a->name);
        out.append("=\"");
        for (const xmlNode *t = a->children; t; t = t->next)
            if (t->type != XML_TEXT_NODE || !t->content || !juntarAtributo(out, t->content))
                return false;
        out.append('"');
    }
    return true;
}

// The element and everything below it, walked without recursion: a hostile document may nest
// deeper than a stack goes.
bool juntarElemento(QByteArray &out, const xmlNode *raiz) {
    const xmlNode *no = raiz;
    while (true) {
        if (no->type == XML_ELEMENT_NODE) {
            out.append('<');
            juntarNome(out, no->ns, no->name);
            if (!juntarNamespaces(out, no->nsDef) || !juntarAtributos(out, no->properties))
                return false;
            out.append('>');
            if (no->children) {
                no = no->children;
                continue;
            }
        } else if (no->type == XML_TEXT_NODE) {
            if (no->name == xmlStringTextNoenc)
                return false;
            if (no->content)
                juntarConteudo(out, no->content);
        } else {
            return false;
        }
        // Up to the next node, closing each element left on the way.
        while (true) {
            if (no->type == XML_ELEMENT_NODE) {
                out.append("</");
                juntarNome(out, no->ns, no->name);
                out.append('>');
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
bool escreverSimples(const xmlDoc *doc, bool comDeclaracao, QByteArray &out) {
    if (!doc || doc->type != XML_DOCUMENT_NODE || doc->intSubset || doc->extSubset)
        return false;
    out.clear();
    if (comDeclaracao) {
        // libxml2 writes "standalone" when the document says yes (1) or no (0), and quotes a
        // version holding a double quote otherwise.
        if (doc->standalone == 0 || doc->standalone == 1 ||
            (doc->version && std::strchr(texto(doc->version), '"')))
            return false;
        out.append("<?xml version=\"");
        out.append(doc->version ? texto(doc->version) : "1.0");
        out.append("\" encoding=\"UTF-8\"?>\n");
    }
    for (const xmlNode *no = doc->children; no; no = no->next) {
        if (no->type != XML_ELEMENT_NODE || !juntarElemento(out, no))
            return false;
        out.append('\n');
    }
    return true;
}

std::optional<QByteArray> serializar(xmlDoc *doc, bool comDeclaracao) {
    QByteArray out;
    if (escreverSimples(doc, comDeclaracao, out))
        return out;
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
    return QByteArray(texto(xmlBufferContent(buffer.get())),
                      qsizetype(xmlBufferLength(buffer.get())));
}
} // namespace XmlSerializacao
