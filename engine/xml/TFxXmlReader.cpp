/*
 * Brings a document's text into memory from a path or stream and parses it into the tree, checking
 * the size limit at both stages.
 */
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
    // One byte past the cap is enough to know the text is too large, whatever the stream's size.
    QByteArray lido = stream.read(TamanhoMaximo + 1);
    ExigirTamanhoPermitido(lido.size());
    // Replaced only after the check, so an oversized input leaves the previous text in place.
    Arquivo = std::move(lido);
}

void TFxXmlReader::ExigirTamanhoPermitido(qsizetype tamanho) const {
    if (tamanho > TamanhoMaximo)
        throw EFxDFeException(
            QStringLiteral("Arquivo XML maior que o tamanho máximo permitido (%1 bytes)")
                .arg(TamanhoMaximo));
}

void TFxXmlReader::CarregarDocumento() {
    // Checked again because Arquivo is public and may be assigned without going through
    // CarregarArquivo.
    ExigirTamanhoPermitido(Arquivo.size());
    m_document.LoadFromXml(Arquivo);
}
