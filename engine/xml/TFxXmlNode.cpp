/*
 * Reads and edits one element of a libxml2 tree through a pointer that the handle does not own.
 * Values enter the library through xmlText and names as UTF-8 bytes; results come back as Qt
 * copies through fromX. Calls that need an element go through require and raise on a null handle,
 * while the child searches answer one with nothing found, so lookups can be chained over absent
 * elements.
 */
#include "TFxXmlNode.h"

#include "EFxXmlException.h"
#include "LibXmlHandles_p.h"

#include <QVarLengthArray>
#include <libxml/xmlsave.h>

namespace {
// Borrows the array's bytes. A temporary such as name.toUtf8() lives until the end of the full
// expression, so the pointer may be used within that one call but not kept.
const xmlChar *x(const QByteArray &bytes) {
    return reinterpret_cast<const xmlChar *>(bytes.constData());
}
QString fromX(const xmlChar *text) {
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}
bool isElement(const xmlNode *n) {
    return n && n->type == XML_ELEMENT_NODE;
}

// Characters XML 1.0 cannot carry (control characters other than tab and line breaks, lone
// surrogates, U+FFFE/U+FFFF): libxml2 would write them raw and the text would no longer parse, so
// they become blanks. The text goes to UTF-8 in the same pass, on the stack for a field's usual
// length: a document of 990 items writes some hundred thousand of them.
using TextoXml = QVarLengthArray<char, 256>;

void xmlText(const QString &text, TextoXml &out) {
    const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
    const qsizetype n = text.size();
    // Three bytes per UTF-16 unit is the worst case, since a surrogate pair takes four bytes for
    // two units; one more holds the terminator. Ten units reserve 31 bytes, so the loop writes
    // without bounds checks.
    out.resize(3 * n + 1);
    char *o = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = p[i];
        if (c < 0x80) {
            const bool control = c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D;
            *o++ = control ? ' ' : char(c);
        } else if (c < 0x800) {
            *o++ = char(0xC0 | (c >> 6));
            *o++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            // The ++i consumes the low half as well. The pair D83D DE00 gives U+1F600, written as
            // F0 9F 98 80.
            const char32_t u = QChar::surrogateToUcs4(char16_t(c), p[++i]);
            *o++ = char(0xF0 | (u >> 18));
            *o++ = char(0x80 | ((u >> 12) & 0x3F));
            *o++ = char(0x80 | ((u >> 6) & 0x3F));
            *o++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF) {
            *o++ = ' ';
        } else {
            *o++ = char(0xE0 | (c >> 12));
            *o++ = char(0x80 | ((c >> 6) & 0x3F));
            *o++ = char(0x80 | (c & 0x3F));
        }
    }
    // The terminator stays after the text (shrinking keeps the bytes) for the calls that read to
    // it.
    *o = '\0';
    out.resize(o - out.data());
}

const xmlChar *x(const TextoXml &text) {
    return reinterpret_cast<const xmlChar *>(text.data());
}

// Blanks around the name are dropped before writing, whereas the lookups below compare the name
// exactly as given.
QByteArray requireName(const QString &name) {
    if (name.trimmed().isEmpty())
        throw EFxXmlException(QStringLiteral("O nome do nó não pode ser vazio."));
    return name.trimmed().toUtf8();
}
} // namespace

xmlNode *TFxXmlNode::require() const {
    if (!m_node)
        throw EFxXmlException(QStringLiteral("XmlNode não pode ser nulo."));
    return m_node;
}

QString TFxXmlNode::Name() const {
    return fromX(require()->name);
}

QString TFxXmlNode::QualifiedName() const {
    // An element in a default namespace has a namespace without a prefix, so it yields the bare
    // name.
    const xmlNode *n = require();
    if (n->ns && n->ns->prefix)
        return fromX(n->ns->prefix) + u':' + fromX(n->name);
    return fromX(n->name);
}

QString TFxXmlNode::NamespaceURI() const {
    const xmlNode *n = require();
    return n->ns ? fromX(n->ns->href) : QString();
}

QString TFxXmlNode::Content() const {
    // The library gathers the text of all descendants, so an element holding "1" and a child
    // holding "2" reads "12". It returns an allocated copy, which XmlCharPtr releases.
    XmlCharPtr text(xmlNodeGetContent(require()));
    return fromX(text.get());
}

void TFxXmlNode::SetContent(const QString &text) {
    xmlNode *n = require();
    // xmlNodeSetContent takes entity syntax; a text node keeps the text literal and is escaped on
    // output.
    xmlNodeSetContent(n, nullptr);
    if (text.isEmpty())
        return;
    TextoXml utf8;
    xmlText(text, utf8);
    xmlAddChild(n, xmlNewDocTextLen(n->doc, x(utf8), int(utf8.size())));
}

void TFxXmlNode::AddCData(const QString &text) {
    xmlNode *n = require();
    TextoXml bytes;
    xmlText(text, bytes);
    // Added after the existing children, unlike SetContent, which clears them first.
    xmlAddChild(n, xmlNewCDataBlock(n->doc, x(bytes), int(bytes.size())));
}

TFxXmlNode TFxXmlNode::AppendChild(TFxXmlNode child) {
    xmlNode *n = require();
    if (child.isNull())
        return child;
    xmlNode *c = child.m_node;
    // A child that has a namespace, or declares one itself, is left alone. Only the child changes
    // here; elements already linked below it keep what they have.
    if (!c->ns && n->ns && !c->nsDef)
        xmlSetNs(c, n->ns);
    // Linking sets the child's parent, which is how TFxXmlDocument::freeUnlinked knows to leave it
    // to the tree.
    xmlAddChild(n, c);
    return child;
}

TFxXmlNode TFxXmlNode::AddChild(const QString &name, const QString &content) {
    xmlNode *n = require();
    const QByteArray bytes = requireName(name);
    // Linked at once, so it is freed along with this element and needs no entry in the document's
    // list of created elements.
    xmlNode *c = xmlNewDocNode(n->doc, n->ns, x(bytes), nullptr);
    xmlAddChild(n, c);
    TFxXmlNode result(c);
    if (!content.isEmpty())
        result.SetContent(content);
    return result;
}

void TFxXmlNode::SetAttribute(const QString &name, const QString &value) {
    xmlNode *n = require();
    const QByteArray bytes = requireName(name);
    TextoXml utf8;
    xmlText(value, utf8);
    // No length is passed, so the library reads up to the zero byte xmlText leaves past the end. A
    // zero inside the value has already become a blank and cannot cut it short. An existing
    // attribute of that name is replaced.
    if (!xmlSetProp(n, x(bytes), x(utf8)))
        throw EFxXmlException(QStringLiteral("Erro ao adicionar atributo"));
}

QString TFxXmlNode::Attribute(const QString &name) const {
    // An absent attribute gives a null text and an empty one an empty text; isEmpty() is true for
    // both, so HasAttribute is the clearer test.
    XmlCharPtr value(xmlGetProp(require(), x(name.toUtf8())));
    return fromX(value.get());
}

bool TFxXmlNode::HasAttribute(const QString &name) const {
    return xmlHasProp(require(), x(name.toUtf8())) != nullptr;
}

void TFxXmlNode::SetDefaultNamespace(const QString &uri) {
    xmlNode *n = require();
    // The null prefix makes this the default namespace. libxml2 refuses a second default
    // declaration on the same element, so calling this twice raises.
    xmlNs *ns = xmlNewNs(n, x(uri.toUtf8()), nullptr);
    if (!ns)
        throw EFxXmlException(QStringLiteral("Erro ao adicionar namespace ") + uri);
    // Declaring does not place the element in the namespace; this does, and
    // TFxXmlDocument::CreateRoot then reads it from the node as the default for later elements.
    xmlSetNs(n, ns);
}

TFxXmlNode TFxXmlNode::Child(const QString &name) const {
    if (!m_node)
        return {};
    const QByteArray wanted = name.toUtf8();
    // "ds:Signature" has its colon at 2, giving prefix "ds" and local name "Signature"; without a
    // colon the result is -1 and only unprefixed elements can match.
    const qsizetype colon = wanted.indexOf(':');
    for (xmlNode *c = m_node->children; c; c = c->next) {
        if (!isElement(c))
            continue;
        const bool prefixed = c->ns && c->ns->prefix;
        // The name as written: a prefixed element matches only "prefix:name", an unprefixed one
        // only "name".
        if (colon < 0 ? !prefixed && xmlStrEqual(c->name, x(wanted))
                      : prefixed && xmlStrEqual(c->ns->prefix, x(wanted.left(colon))) &&
                            xmlStrEqual(c->name, x(wanted.mid(colon + 1))))
            return TFxXmlNode(c);
    }
    return {};
}

TFxXmlNode TFxXmlNode::ChildAnyNs(const QString &name) const {
    if (!m_node)
        return {};
    // Compared whole with the local name, so a name given with a prefix finds nothing.
    const QByteArray wanted = name.toUtf8();
    for (xmlNode *c = m_node->children; c; c = c->next)
        if (isElement(c) && xmlStrEqual(c->name, x(wanted)))
            return TFxXmlNode(c);
    return {};
}

QList<TFxXmlNode> TFxXmlNode::Children(const QString &name) const {
    QList<TFxXmlNode> result;
    if (!m_node)
        return result;
    const QByteArray wanted = name.toUtf8();
    // Matches on the local name whatever the prefix, as ChildAnyNs does and Child does not.
    for (xmlNode *c = m_node->children; c; c = c->next)
        if (isElement(c) && (name.isEmpty() || xmlStrEqual(c->name, x(wanted))))
            result.append(TFxXmlNode(c));
    return result;
}

TFxXmlNode TFxXmlNode::Parent() const {
    // The root's parent is the document node, not an element, so the root gives a null handle, as
    // does an element not yet linked.
    xmlNode *p = require()->parent;
    return isElement(p) ? TFxXmlNode(p) : TFxXmlNode();
}

QByteArray TFxXmlNode::OuterXml() const {
    xmlNode *n = require();
    XmlBufferPtr buffer(xmlBufferCreate());
    // NO_EMPTY writes an element without content as an opening and a closing tag, the same form
    // TFxXmlDocument::Xml promises.
    xmlSaveCtxt *ctxt = xmlSaveToBuffer(buffer.get(), "UTF-8",
                                        XML_SAVE_NO_DECL | XML_SAVE_NO_EMPTY | XML_SAVE_AS_XML);
    if (!ctxt)
        throw EFxXmlException(QStringLiteral("Erro ao serializar o XML"));
    xmlSaveTree(ctxt, n);
    // Closing flushes the pending output into the buffer, so it has to come before the content is
    // read. The QByteArray then copies the bytes before the buffer is released.
    xmlSaveClose(ctxt);
    return QByteArray(reinterpret_cast<const char *>(xmlBufferContent(buffer.get())),
                      xmlBufferLength(buffer.get()));
}
