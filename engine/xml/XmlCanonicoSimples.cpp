// Canonical XML 1.0 of a subtree, in one walk of it, byte for byte what libxml2's canonicaliser
// gives for the same subtree. libxml2's walks the whole document asking for each node whether it
// belongs to the subtree, then sorts each element's namespaces and attributes through linked lists:
// for the infNFe of a 990-item NF-e that was a third of signing it. This walk takes only what the
// engine's documents hold (elements, text, namespace declarations and attributes of no namespace)
// and leaves anything else to libxml2.
#include "XmlReferencia_p.h"
#include "XmlSaida_p.h"

#include <algorithm>
#include <cstring>
#include <libxml/uri.h>
#include <vector>

namespace {
// Text and attribute values as the canonical form escapes them.
const XmlSaida::Escapes kTexto =
    escapesDe({{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\r', "&#xD;"}});
const XmlSaida::Escapes kValor = escapesDe({{'&', "&amp;"},
                                            {'<', "&lt;"},
                                            {'"', "&quot;"},
                                            {'\t', "&#x9;"},
                                            {'\n', "&#xA;"},
                                            {'\r', "&#xD;"}});

bool mesmo(const xmlChar *a, const xmlChar *b) {
    return (!a || !*a) ? (!b || !*b) : (b && std::strcmp(textoXml(a), textoXml(b)) == 0);
}

// Whether libxml2's canonicaliser takes the address: it refuses a relative one (with no scheme), as
// Canonical XML demands, and one it cannot read as a URI.
bool enderecoAbsoluto(const xmlChar *href) {
    xmlURI *uri = xmlParseURI(textoXml(href));
    const bool absoluto = uri && uri->scheme && *uri->scheme;
    xmlFreeURI(uri);
    return absoluto;
}

// A namespace declaration the walk takes: one that binds a prefix (or the default) to an absolute
// address with no double quote (libxml2 would quote it otherwise). An undeclared default
// (xmlns="") and the xml prefix are left to libxml2.
bool declaracaoSimples(const xmlNs *ns) {
    return ns->type == XML_NAMESPACE_DECL && ns->href && *ns->href &&
           !std::strchr(textoXml(ns->href), '"') &&
           !(ns->prefix && mesmo(ns->prefix, BAD_CAST "xml")) && enderecoAbsoluto(ns->href);
}

// The excluded subtree is not written, but libxml2's canonicaliser still reads it and fails on
// what it fails on anywhere: the walk leaves to it any such subtree that is not plain elements
// and text with declarations the walk takes.
bool excluidoSimples(const xmlNode *excluido) {
    return XmlReferencia::firstElement(const_cast<xmlNode *>(excluido), [](const xmlNode *n) {
               for (const xmlNs *ns = n->nsDef; ns; ns = ns->next)
                   if (!declaracaoSimples(ns))
                       return true;
               for (const xmlNode *c = n->children; c; c = c->next)
                   if (c->type != XML_ELEMENT_NODE && c->type != XML_TEXT_NODE)
                       return true;
               return false;
           }) == nullptr;
}

// Attributes of no namespace whose value is text: nothing is inherited from an ancestor then
// (only xml: attributes are), and they sort by their names alone.
bool atributosSimples(const xmlAttr *a) {
    for (; a; a = a->next) {
        if (a->type != XML_ATTRIBUTE_NODE || a->ns)
            return false;
        for (const xmlNode *t = a->children; t; t = t->next)
            if (t->type != XML_TEXT_NODE || !t->content)
                return false;
    }
    return true;
}

struct Declarada {
    const xmlChar *prefixo; // null: the default namespace
    const xmlChar *href;
};

bool antes(const Declarada &a, const Declarada &b) {
    if (!a.prefixo || !b.prefixo)
        return !a.prefixo && b.prefixo;
    return std::strcmp(textoXml(a.prefixo), textoXml(b.prefixo)) < 0;
}

class Canonico {
public:
    explicit Canonico(XmlSaida &out) : m_out(out) {}

    // The namespaces in scope at the apex, each by its nearest declaration: all of them are
    // written there, as nothing above the apex is.
    bool abrirApice(const xmlNode *apice) {
        std::vector<Declarada> emEscopo;
        for (const xmlNode *n = apice; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
            if (n != apice && !atributosSimples(n->properties))
                return false;
            for (const xmlNs *ns = n->nsDef; ns; ns = ns->next) {
                if (!declaracaoSimples(ns))
                    return false;
                const auto igual = [&](const Declarada &d) { return mesmo(d.prefixo, ns->prefix); };
                if (std::none_of(emEscopo.begin(), emEscopo.end(), igual))
                    emEscopo.push_back({ns->prefix, ns->href});
            }
        }
        return abrir(apice, std::move(emEscopo));
    }

    // Only what the element declares anew: what it declares as its ancestors did is in scope
    // already.
    bool abrirDescendente(const xmlNode *elemento) {
        std::vector<Declarada> novas;
        for (const xmlNs *ns = elemento->nsDef; ns; ns = ns->next) {
            if (!declaracaoSimples(ns))
                return false;
            const xmlChar *atual = emEscopo(ns->prefix);
            if (!atual || !mesmo(atual, ns->href))
                novas.push_back({ns->prefix, ns->href});
        }
        return abrir(elemento, std::move(novas));
    }

    void fechar(const xmlNode *elemento) {
        m_out.juntar("</");
        juntarNome(elemento);
        m_out.juntar('>');
        m_contexto.resize(m_marcas.back());
        m_marcas.pop_back();
    }

private:
    const xmlChar *emEscopo(const xmlChar *prefixo) const {
        for (auto d = m_contexto.rbegin(); d != m_contexto.rend(); ++d)
            if (mesmo(d->prefixo, prefixo))
                return d->href;
        return nullptr;
    }

    // The canonical form writes a prefix only when it is not empty.
    void juntarNome(const xmlNode *elemento) {
        const xmlNs *ns = elemento->ns;
        m_out.juntarNome(ns && ns->prefix && *ns->prefix ? ns->prefix : nullptr, elemento->name);
    }

    bool abrir(const xmlNode *elemento, std::vector<Declarada> declaracoes) {
        if (!atributosSimples(elemento->properties))
            return false;
        m_out.juntar('<');
        juntarNome(elemento);
        std::sort(declaracoes.begin(), declaracoes.end(), antes);
        for (const Declarada &d : declaracoes)
            m_out.juntarDeclaracao(d.prefixo, d.href);
        m_atributos.clear();
        for (const xmlAttr *a = elemento->properties; a; a = a->next)
            m_atributos.push_back(a);
        std::sort(m_atributos.begin(), m_atributos.end(), [](const xmlAttr *a, const xmlAttr *b) {
            return std::strcmp(textoXml(a->name), textoXml(b->name)) < 0;
        });
        for (const xmlAttr *a : m_atributos) {
            m_out.juntar(' ');
            m_out.juntar(a->name);
            m_out.juntar("=\"");
            for (const xmlNode *t = a->children; t; t = t->next)
                m_out.juntar(t->content, kValor);
            m_out.juntar('"');
        }
        m_out.juntar('>');
        m_marcas.push_back(m_contexto.size());
        m_contexto.insert(m_contexto.end(), declaracoes.begin(), declaracoes.end());
        return true;
    }

    XmlSaida &m_out;
    std::vector<Declarada> m_contexto; // what the open elements declared, outermost first
    std::vector<std::size_t> m_marcas; // where each open element's declarations begin
    std::vector<const xmlAttr *> m_atributos;
};

bool dentro(const xmlNode *no, const xmlNode *ancestral) {
    for (; no; no = no->parent)
        if (no == ancestral)
            return true;
    return false;
}
} // namespace

namespace XmlReferencia {
bool canonicalizeSimples(const xmlNode *apice, const xmlNode *excluido, QByteArray &texto) {
    // Nothing at all is in the set when the excluded subtree holds the apex; that is libxml2's.
    if (!apice || apice->type != XML_ELEMENT_NODE || (excluido && dentro(apice, excluido)))
        return false;
    XmlSaida out;
    Canonico canonico(out);
    if (!canonico.abrirApice(apice))
        return false;
    // Walked without recursion: a hostile document may nest deeper than a stack goes.
    const xmlNode *no = apice->children;
    const xmlNode *pai = apice;
    while (true) {
        if (!no) {
            canonico.fechar(pai);
            if (pai == apice) {
                texto = out.tomar();
                return true;
            }
            no = pai->next;
            pai = pai->parent;
            continue;
        }
        if (no == excluido) {
            if (!excluidoSimples(no))
                return false;
            no = no->next;
        } else if (no->type == XML_ELEMENT_NODE) {
            if (!canonico.abrirDescendente(no))
                return false;
            pai = no;
            no = no->children;
        } else if (no->type == XML_TEXT_NODE) {
            if (no->content)
                out.juntar(no->content, kTexto);
            no = no->next;
        } else {
            return false;
        }
    }
}
} // namespace XmlReferencia
