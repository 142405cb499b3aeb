#pragma once
// A handle to one element of a TFxXmlDocument. The document owns every element it created, linked
// or not, so a handle never frees anything and may be copied freely; it is valid while its document
// lives. A null handle stands for "no element" (an optional element that was not written, a child
// not found). Raises EFxXmlException for misuse: working on a null handle, an empty name, a failed
// attribute.
#include <QByteArray>
#include <QList>
#include <QString>

struct _xmlNode;
struct _xmlNs;

class TFxXmlNode {
public:
    TFxXmlNode() = default;
    explicit TFxXmlNode(_xmlNode *node) : m_node(node) {}

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    _xmlNode *handle() const { return m_node; }

    // Local name (without a namespace prefix) and the name as written (prefix:name).
    QString Name() const;
    QString QualifiedName() const;
    QString NamespaceURI() const;

    // The element's text; setting it replaces its children by one text node (escaped on output).
    QString Content() const;
    void SetContent(const QString &text);
    void AddCData(const QString &text);

    // Appends child as the last child and returns it; a null child is an absent optional element
    // and is ignored. The child takes this element's namespace when it has none of its own.
    TFxXmlNode AppendChild(TFxXmlNode child);
    // Creates an element in this element's namespace and appends it.
    TFxXmlNode AddChild(const QString &name, const QString &content = {});

    void SetAttribute(const QString &name, const QString &value);
    QString Attribute(const QString &name) const;
    bool HasAttribute(const QString &name) const;
    // Declares uri as the default namespace on this element and puts the element in it.
    void SetDefaultNamespace(const QString &uri);

    // First direct child element whose name as written equals name exactly (letter case counts).
    TFxXmlNode Child(const QString &name) const;
    // First direct child element whose local name equals name, whatever its namespace prefix.
    TFxXmlNode ChildAnyNs(const QString &name) const;
    // All direct child elements of that local name, in document order; an empty name gives all of
    // them.
    QList<TFxXmlNode> Children(const QString &name = {}) const;
    TFxXmlNode Parent() const;

    // The element and its content as XML text (UTF-8, no indentation).
    QByteArray OuterXml() const;

private:
    _xmlNode *require() const;
    _xmlNode *m_node = nullptr;
};
