#include "FxDFeException.h"
#include "LibXmlSecurity_p.h"
#include "XmlDSig.h"

#include <libxml/c14n.h>
#include <libxml/xmlsave.h>
#include <mutex>

namespace {
struct OutputBufferDeleter {
    void operator()(xmlOutputBuffer *p) const { xmlOutputBufferClose(p); }
};
using OutputBufferPtr = std::unique_ptr<xmlOutputBuffer, OutputBufferDeleter>;

const xmlChar *xml(const char *text) {
    return reinterpret_cast<const xmlChar *>(text);
}

QString localName(const QString &name) {
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

// Document-order walk over elements, without recursion (documents may be deep enough to matter).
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

struct Selection {
    xmlNode *apex;     // null: the whole document
    xmlNode *excluded; // null: nothing left out
};

bool inside(const xmlNode *node, const xmlNode *ancestor) {
    for (; node; node = node->parent)
        if (node == ancestor)
            return true;
    return false;
}

// Tells libxml2's canonicaliser which nodes belong to the selected node-set. Namespace nodes carry
// no parent of their own, so their element (handed over as parent) decides for them.
int isVisible(void *userData, xmlNode *node, xmlNode *parent) {
    const auto *selection = static_cast<const Selection *>(userData);
    const xmlNode *owner = (!node || node->type == XML_NAMESPACE_DECL) ? parent : node;
    if (selection->excluded && inside(owner, selection->excluded))
        return 0;
    return !selection->apex || inside(owner, selection->apex) ? 1 : 0;
}
} // namespace

namespace LibXmlSecurity {
void initialise() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

xmlNode *findElement(xmlNode *root, const QString &name) {
    const QByteArray wanted = localName(name).toUtf8();
    return firstElement(
        root, [&](xmlNode *n) { return wanted == reinterpret_cast<const char *>(n->name); });
}

bool isDSig(const xmlNode *node, const char *name) {
    return node && node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, xml(name)) &&
           node->ns && xmlStrEqual(node->ns->href, xml(XmlDSig::Namespace));
}

xmlNode *findDSig(xmlNode *from, const char *name) {
    return firstElement(from, [&](xmlNode *n) { return isDSig(n, name); });
}

xmlNode *findById(xmlNode *root, const QString &id) {
    const QByteArray wanted = id.toUtf8();
    return firstElement(root, [&](xmlNode *n) {
        XmlCharPtr value(xmlGetNoNsProp(n, xml("Id")));
        return value && wanted == reinterpret_cast<const char *>(value.get());
    });
}

QString text(const xmlNode *node) {
    if (!node)
        return QString();
    XmlCharPtr content(xmlNodeGetContent(node));
    return content ? QString::fromUtf8(reinterpret_cast<const char *>(content.get())) : QString();
}

QString attribute(const xmlNode *node, const char *name) {
    if (!node)
        return QString();
    XmlCharPtr value(xmlGetNoNsProp(node, xml(name)));
    return value ? QString::fromUtf8(reinterpret_cast<const char *>(value.get())) : QString();
}

void setText(xmlNode *node, const QByteArray &text) {
    XmlCharPtr escaped(xmlEncodeSpecialChars(node->doc, xml(text.constData())));
    xmlNodeSetContent(node, escaped.get());
}

void dropLineFeedsFromText(xmlNode *node) {
    for (; node; node = node->next) {
        switch (node->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            if (node->content && xmlStrchr(node->content, '\n')) {
                QByteArray content(reinterpret_cast<const char *>(node->content));
                content.replace('\n', QByteArray());
                xmlNodeSetContent(node, xml(content.constData()));
            }
            break;
        case XML_ELEMENT_NODE:
            dropLineFeedsFromText(node->children);
            break;
        default:
            break;
        }
    }
}

QByteArray canonicalize(xmlDoc *doc, xmlNode *node, xmlNode *excluded, bool exclusive,
                        bool withComments) {
    OutputBufferPtr output(xmlAllocOutputBuffer(nullptr));
    Selection selection{node, excluded};
    const int mode = exclusive ? XML_C14N_EXCLUSIVE_1_0 : XML_C14N_1_0;
    if (!output || xmlC14NExecute(doc, isVisible, &selection, mode, nullptr, withComments ? 1 : 0,
                                  output.get()) < 0)
        throw EFxDFeException(QStringLiteral("Erro ao aplicar transformação C14N"));
    return QByteArray(reinterpret_cast<const char *>(xmlOutputBufferGetContent(output.get())),
                      qsizetype(xmlOutputBufferGetSize(output.get())));
}

QByteArray serialize(xmlDoc *doc, bool withDeclaration) {
    XmlBufferPtr buffer(xmlBufferCreate());
    int options = XML_SAVE_NO_EMPTY;
    if (!withDeclaration)
        options |= XML_SAVE_NO_DECL;
    xmlSaveCtxt *save = xmlSaveToBuffer(buffer.get(), "UTF-8", options);
    if (!save || xmlSaveDoc(save, doc) < 0) {
        if (save)
            xmlSaveClose(save);
        throw EFxDFeException(QStringLiteral("Erro ao gravar o XML assinado"));
    }
    xmlSaveClose(save);
    return QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buffer.get())),
                      qsizetype(xmlBufferLength(buffer.get())));
}
} // namespace LibXmlSecurity
