#pragma once
// An XML document tree over libxml2. Owns the tree and every element created through it, including
// elements never linked into the tree (they are freed with the document). Move-only.
// Raises EFxXmlException when a text does not parse (with the parser's message), when a document
// refers to an outside DTD or entity (never loaded), and when serialising fails.
#include "TFxXmlNode.h"

#include <QByteArray>
#include <memory>
#include <vector>

struct _xmlDoc;

class TFxXmlDocument {
public:
    TFxXmlDocument();
    ~TFxXmlDocument();
    TFxXmlDocument(TFxXmlDocument &&) noexcept;
    TFxXmlDocument &operator=(TFxXmlDocument &&) noexcept;
    TFxXmlDocument(const TFxXmlDocument &) = delete;
    TFxXmlDocument &operator=(const TFxXmlDocument &) = delete;

    // Drops the tree and starts an empty document.
    void Clear();
    // Replaces the tree by the parsed text (see XmlSafe::parse: no DTD or outside entity is ever
    // loaded).
    void LoadFromXml(const QByteArray &text);
    // The same for a text that may carry no DTD at all (a SOAP message): one is refused outright.
    void LoadFromXmlSemDTD(const QByteArray &text);

    // A new element, not yet linked; it takes the document's default namespace when one is set.
    TFxXmlNode CreateElement(const QString &name);
    // The same for a name given as UTF-8 bytes.
    TFxXmlNode CreateElement(const char *name);
    // Creates the root element, declaring nsUri as its default namespace when given.
    TFxXmlNode CreateRoot(const QString &name, const QString &nsUri = {});
    TFxXmlNode Root() const;
    // A new element, not yet linked, that is a copy of the root element of text (parsed as
    // LoadFromXml does). Elements of the text in no namespace take the document's default
    // namespace, so that an element cut out of this kind of document reads the same when put back.
    // A null node when the text does not parse.
    TFxXmlNode ImportElement(const QByteArray &text);

    // UTF-8 text without XML declaration, without the empty-element shorthand and without
    // indentation.
    QByteArray Xml() const;

private:
    TFxXmlNode criar(QByteArrayView name);
    void freeUnlinked();
    // Takes over a parsed tree (raising error when there is none).
    void adotar(_xmlDoc *parsed, const QString &error);

    _xmlDoc *m_doc = nullptr;
    std::vector<_xmlNode *> m_created;
    struct _xmlNs *m_defaultNs = nullptr;
};
