#pragma once
// The password of a PFX file for the signature and certificate commands: read from a file, so that
// it never appears on the command line (where every user of the machine could see it) or in the
// history.
#include <QString>

namespace CliSenha {
// The file's first line without its line break; CliFalha (exit 2) when it cannot be read.
QString lerArquivoSenha(const QString &caminho);
} // namespace CliSenha
