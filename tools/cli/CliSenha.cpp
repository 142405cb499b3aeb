/*
 * Reads a secret from the first line of a file, accepting both Unix and Windows line ends.
 */
#include "CliSenha.h"

#include "CliDocumento.h"

namespace CliSenha {
QString lerArquivoSenha(const QString &caminho) {
    QByteArray bytes = CliDocumento::lerArquivo(caminho);
    const qsizetype fim = bytes.indexOf('\n');
    QByteArray linha = fim < 0 ? bytes : bytes.left(fim);
    if (linha.endsWith('\r'))
        linha.chop(1);
    const QString senha = QString::fromUtf8(linha);
    // Both byte buffers are overwritten, which must wait until senha has been decoded from linha.
    bytes.fill('\0');
    linha.fill('\0');
    return senha;
}
} // namespace CliSenha
