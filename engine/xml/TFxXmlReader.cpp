#include "TFxXmlReader.h"

#include "FxDFeException.h"

#include <QFile>

TFxXmlReader::~TFxXmlReader() = default;

void TFxXmlReader::CarregarArquivo(const QString &caminho) {
    QFile file(caminho);
    if (!file.open(QIODevice::ReadOnly))
        throw EFxDFeException(QStringLiteral("Não foi possível abrir o arquivo: ") + caminho +
                              u' ' + file.errorString());
    CarregarArquivo(file);
}

void TFxXmlReader::CarregarArquivo(QIODevice &stream) {
    Arquivo = stream.readAll();
}

void TFxXmlReader::CarregarDocumento() {
    m_document.LoadFromXml(Arquivo);
}
