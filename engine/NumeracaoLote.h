#pragma once
// The installation's batch numbers: each call hands out the next one, never the same twice, also
// across runs and processes, kept in a small file. Exchange files are named by batch, so a repeated
// number would overwrite the record of an earlier batch. Raises EFxDFeException when the file
// cannot be locked, read or written.
#include <QString>

namespace NumeracaoLote {
// The number after the one kept in arquivo (1 for a new file), written back before it is returned.
qint64 Proximo(const QString &arquivo);
} // namespace NumeracaoLote
