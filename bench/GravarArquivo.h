#pragma once
// Writes a file that a benchmark hands on (example documents, the peer comparison's inputs); says
// on stderr which file could not be written.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>

namespace GravarArquivo {
inline bool gravar(const QString &arquivo, const QByteArray &conteudo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size()) {
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivo));
        return false;
    }
    return true;
}
} // namespace GravarArquivo
