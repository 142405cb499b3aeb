#include "TFxXmlDocument.h"

#include "EFxXmlException.h"
#include "LibXmlHandles_p.h"
#include "XmlSerializacao_p.h"

#include <optional>
#include <utility>

namespace {
// A document built element by element names the same few dozen elements thousands of times: with a
// dictionary each name is stored once instead of copied into (and freed from) every element.
xmlDoc *novoDocumento() {
    xmlDoc *doc = xmlNewDoc(BAD_CAST "1.0");
    if (doc)
        doc->dict = xmlDictCreate();
    return doc;
}
} // namespace

TFxXmlDocument::TFxXmlDocument() : m_doc(novoDocumento()) {}

TFxXmlDocument::~TFxXmlDocument() {
    freeUnlinked();
    xmlFreeDoc(m_doc);
}

TFxXmlDocument::TFxXmlDocument(TFxXmlDocument &&other) noexcept
    : m_doc(std::exchange(other.m_doc, nullptr)), m_created(std::move(other.m_created)),
      m_defaultNs(std::exchange(other.m_defaultNs, nullptr)) {}

TFxXmlDocument &TFxXmlDocument::operator=(TFxXmlDocument &&other) noexcept {
    if (this != &other) {
        freeUnlinked();
        xmlFreeDoc(m_doc);
        m_doc = std::exchange(other.m_doc, nullptr);
        m_created = std::move(other.m_created);
        m_defaultNs = std::exchange(other.m_defaultNs, nullptr);
    }
    return *this;
}

void TFxXmlDocument::freeUnlinked() {
    // Elements created but never linked are owned by nobody in libxml2. Find them all before
    // freeing any, since freeing one also frees the elements linked below it.
    std::vector<xmlNode *> roots;
    for (xmlNode *n : m_created)
        if (!n->parent)
            roots.push_back(n);
    for (xmlNode *n : roots)
        xmlFreeNode(n);
    m_created.clear();
}

void TFxXmlDocument::Clear() {
    freeUnlinked();
    xmlFreeDoc(m_doc);
    m_doc = novoDocumento();
    m_defaultNs = nullptr;
}

void TFxXmlDocument::LoadFromXml(const QByteArray &text) {
    QString error;
    adotar(XmlSafe::parse(text, &error).release(), error);
}

void TFxXmlDocument::LoadFromXmlSemDTD(const QByteArray &text) {
    QString error;
    adotar(XmlSafe::parseWithoutDtd(text, &error).release(), error);
}

void TFxXmlDocument::adotar(_xmlDoc *parsed, const QString &error) {
    if (!parsed)
        throw EFxXmlException(error);
    freeUnlinked();
    xmlFreeDoc(m_doc);
    m_doc = parsed;
    m_defaultNs = nullptr;
}

TFxXmlNode TFxXmlDocument::CreateElement(const QString &name) {
    return criar(name.trimmed().toUtf8());
}

TFxXmlNode TFxXmlDocument::CreateElement(const char *name) {
    const QByteArrayView bytes(name);
    // Names are trimmed as the text form trims them (blanks and control characters).
    const auto blank = [](char c) { return c > 0 && c <= ' '; };
    if (!bytes.isEmpty() && (blank(bytes.front()) || blank(bytes.back())))
        return CreateElement(QString::fromUtf8(name));
    return criar(bytes);
}

TFxXmlNode TFxXmlDocument::criar(QByteArrayView name) {
    if (!m_doc)
        throw EFxXmlException(QStringLiteral("XmlDocument não pode ser nulo."));
    if (name.isEmpty())
        throw EFxXmlException(QStringLiteral("O nome do nó não pode ser vazio."));
    xmlNode *node =
        xmlNewDocNode(m_doc, m_defaultNs, reinterpret_cast<const xmlChar *>(name.data()), nullptr);
    m_created.push_back(node);
    return TFxXmlNode(node);
}

TFxXmlNode TFxXmlDocument::CreateRoot(const QString &name, const QString &nsUri) {
    // A new root starts a new tree; the old one goes with everything created for it.
    if (!Root().isNull())
        Clear();
    TFxXmlNode root = CreateElement(name);
    if (!nsUri.isEmpty()) {
        root.SetDefaultNamespace(nsUri);
        m_defaultNs = root.handle()->ns;
    }
    xmlDocSetRootElement(m_doc, root.handle());
    return root;
}

TFxXmlNode TFxXmlDocument::ImportElement(const QByteArray &text) {
    if (!m_doc)
        throw EFxXmlException(QStringLiteral("XmlDocument não pode ser nulo."));
    QString error;
    const XmlDocPtr parsed = XmlSafe::parse(text, &error);
    xmlNode *source = parsed ? xmlDocGetRootElement(parsed.get()) : nullptr;
    xmlNode *copy = source ? xmlDocCopyNode(source, m_doc, 1) : nullptr;
    if (!copy)
        return TFxXmlNode();
    m_created.push_back(copy);
    if (m_defaultNs) {
        for (xmlNode *n = copy; n;) {
            if (n->type == XML_ELEMENT_NODE && !n->ns)
                xmlSetNs(n, m_defaultNs);
            if (n->children && n->type == XML_ELEMENT_NODE) {
                n = n->children;
                continue;
            }
            while (n && n != copy && !n->next)
                n = n->parent;
            n = (!n || n == copy) ? nullptr : n->next;
        }
    }
    return TFxXmlNode(copy);
}

TFxXmlNode TFxXmlDocument::Root() const {
    return m_doc ? TFxXmlNode(xmlDocGetRootElement(m_doc)) : TFxXmlNode();
}

QByteArray TFxXmlDocument::Xml() const {
    if (!m_doc)
        throw EFxXmlException(QStringLiteral("XmlDocument não pode ser nulo."));
    std::optional<QByteArray> serializado = XmlSerializacao::serializar(m_doc, false);
    if (!serializado)
        throw EFxXmlException(QStringLiteral("Erro ao serializar o XML"));
    QByteArray text = std::move(*serializado);
    // The serialisation ends the document with a line break; the engine's texts are single-line.
    while (text.endsWith('\n'))
        text.chop(1);
    return text;
}
