#pragma once
// The base of every document reader: the text to read (Arquivo) and its document tree, rebuilt by
// each reading. Owns both. CarregarArquivo raises EFxDFeException when the file cannot be read or
// is larger than TamanhoMaximo; parsing raises EFxDFeException for a text larger than
// TamanhoMaximo and EFxXmlException with the parser's message (any DTD is refused, never read).
#include "TFxXmlDocument.h"
#include "XmlSafeCore.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

class TFxXmlReader {
public:
    virtual ~TFxXmlReader();

    // Largest text read, in bytes. An NF-e of 990 items stays under 1 MB; the cap keeps a hostile
    // or mistaken file from taking the memory of the process (the tree costs several times the
    // text).
    static constexpr qsizetype TamanhoMaximoPadrao = qsizetype(XmlSafeCore::kMaxTextSize);
    qsizetype TamanhoMaximo = TamanhoMaximoPadrao;

    QByteArray Arquivo;

    // Raises EFxDFeException when a text of tamanho bytes is above TamanhoMaximo.
    void ExigirTamanhoPermitido(qsizetype tamanho) const;

    void CarregarArquivo(const QString &caminho);
    void CarregarArquivo(QIODevice &stream);
    TFxXmlDocument &Document() { return m_document; }

protected:
    void CarregarDocumento();

    TFxXmlDocument m_document;
};
