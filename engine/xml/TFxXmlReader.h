#pragma once
// The base of every document reader: the text to read (Arquivo) and its document tree, rebuilt by
// each reading. Owns both. CarregarArquivo raises EFxDFeException when the file cannot be read;
// parsing raises EFxXmlException with the parser's message (a DTD or outside entity is refused,
// never loaded).
#include "TFxXmlDocument.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

class TFxXmlReader {
public:
    virtual ~TFxXmlReader();

    QByteArray Arquivo;

    void CarregarArquivo(const QString &caminho);
    void CarregarArquivo(QIODevice &stream);
    TFxXmlDocument &Document() { return m_document; }

protected:
    void CarregarDocumento();

    TFxXmlDocument m_document;
};
