/*
 * Wraps libxml2 tree work in Qt types: lookups by name or Id, reading and writing text, line-feed
 * removal and serialisation. The lookups share one document-order walk, steered by what their
 * predicate returns. Functions edit the caller's tree in place, and strings libxml2 allocates are
 * held in XmlCharPtr while they are copied out.
 */
#include "FxDFeException.h"
#include "LibXmlSecurity_p.h"
#include "XmlReferencia_p.h"
#include "XmlSerializacao_p.h"

#include <mutex>
#include <optional>

namespace {
const xmlChar *xml(const char *text) {
    return reinterpret_cast<const xmlChar *>(text);
}

// "ds:Signature" gives "Signature"; a name without a colon comes back unchanged.
QString localName(const QString &name) {
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}
} // namespace

namespace LibXmlSecurity {
void initialise() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

xmlNode *findElement(xmlNode *root, const QString &name) {
    const QByteArray wanted = localName(name).toUtf8();
    return XmlReferencia::firstElement(
        root, [&](xmlNode *n) { return wanted == reinterpret_cast<const char *>(n->name); });
}

xmlNode *findById(xmlNode *root, const QString &id) {
    const QByteArray wanted = id.toUtf8();
    return XmlReferencia::firstElement(root, [&](xmlNode *n) {
        // Only an Id attribute without a namespace counts, so xml:id does not match.
        XmlCharPtr value(xmlGetNoNsProp(n, xml("Id")));
        return value && wanted == reinterpret_cast<const char *>(value.get());
    });
}

int countById(xmlNode *root, const QString &id) {
    const QByteArray wanted = id.toUtf8();
    int found = 0;
    XmlReferencia::firstElement(root, [&](xmlNode *n) {
        XmlCharPtr value(xmlGetNoNsProp(n, xml("Id")));
        if (value && wanted == reinterpret_cast<const char *>(value.get()))
            ++found;
        // Never accepting an element keeps the walk going to the end; returning true would stop
        // the count at 1.
        return false;
    });
    return found;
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
    // On an element, xmlNodeSetContent parses entity references, so "a&b" must go in as "a&amp;b"
    // to be stored as "a&b".
    XmlCharPtr escaped(xmlEncodeSpecialChars(node->doc, xml(text.constData())));
    xmlNodeSetContent(node, escaped.get());
}

void dropLineFeedsFromText(xmlNode *node) {
    // Covers the given node and its following siblings, descending into elements; attribute values
    // are not touched.
    for (; node; node = node->next) {
        switch (node->type) {
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_COMMENT_NODE:
        case XML_PI_NODE:
            if (node->content && xmlStrchr(node->content, '\n')) {
                QByteArray content(reinterpret_cast<const char *>(node->content));
                content.replace('\n', QByteArray());
                // Character-data nodes store the string as given, so it needs no escaping here,
                // unlike in setText.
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

QByteArray serialize(xmlDoc *doc, bool withDeclaration) {
    std::optional<QByteArray> text = XmlSerializacao::serializar(doc, withDeclaration);
    if (!text)
        throw EFxDFeException(QStringLiteral("Erro ao gravar o XML assinado"));
    return std::move(*text);
}
} // namespace LibXmlSecurity
