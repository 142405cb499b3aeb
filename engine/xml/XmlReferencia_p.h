#pragma once
// Private to the engine's XML and security code: canonical forms, and the digest an XML-DSig
// Reference carries computed anew over the element it covers, by the reference's own transforms
// and digest method. Signing, checking a signature and writing back a signature as read all go
// through here, so they agree on what a reference covers.
#include "LibXmlHandles_p.h"

#include <QCryptographicHash>
#include <QString>

namespace XmlReferencia {
// Canonical XML 1.0 (or the exclusive form) of node's subtree, or of the whole document when node
// is null, leaving out the subtree of excluded (an enveloped signature) when given. Throws
// EFxDFeException("Erro ao aplicar transformação C14N").
QByteArray canonicalize(xmlDoc *doc, xmlNode *node, xmlNode *excluded, bool exclusive,
                        bool withComments = false);
// The two ways canonicalize() takes, held to the same bytes by the tests: libxml2's canonicaliser,
// and a walk of the subtree alone for Canonical XML 1.0 of an element that holds only elements,
// text, namespace declarations and attributes of no namespace (the engine's own documents). The
// walk gives false, with `out` untouched, for anything else.
QByteArray canonicalizeLibxml2(xmlDoc *doc, xmlNode *node, xmlNode *excluded, bool exclusive,
                               bool withComments);
bool canonicalizeSimples(const xmlNode *apex, const xmlNode *excluded, QByteArray &out);

// A canonicalisation identifier: false when it is none of Canonical XML 1.0 and Exclusive XML
// Canonicalization (with or without comments).
bool canonicalizacao(const QString &uri, bool &exclusiva, bool &comentarios);

// The Base64 digest of alvo (null: the whole document) as reference prescribes: its transforms
// (enveloped signature, which leaves out assinatura, and one canonicalisation; Canonical XML 1.0
// when none) and its DigestMethod (padrao when the reference names none). Empty with erro set when
// the reference uses a transform or digest this engine does not know.
QByteArray digest(xmlDoc *doc, xmlNode *reference, xmlNode *alvo, xmlNode *assinatura,
                  QCryptographicHash::Algorithm padrao, QString &erro);

// The first element at or below root, in document order, that match accepts. No recursion:
// documents may be deep enough to matter.
template <typename Match> xmlNode *firstElement(xmlNode *root, Match match) {
    for (xmlNode *node = root; node;) {
        if (node->type == XML_ELEMENT_NODE && match(node))
            return node;
        if (node->children && node->type == XML_ELEMENT_NODE) {
            node = node->children;
            continue;
        }
        while (node && node != root && !node->next)
            node = node->parent;
        if (!node || node == root)
            return nullptr;
        node = node->next;
    }
    return nullptr;
}

// The first element at or below from with that local name in the XML-DSig namespace.
xmlNode *findDSig(xmlNode *from, const char *localName);
bool isDSig(const xmlNode *node, const char *localName);
} // namespace XmlReferencia
