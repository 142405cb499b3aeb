#pragma once
// The folder of the running program, where the engine's default folders (Docs, Schemas, pdf) and
// the replaceable service table live. Never throws.
#include <QString>

namespace PastaAplicacao {
// The executable's folder without a trailing separator; the current folder when no application
// object exists yet.
QString Caminho();
// Caminho() + "/" + relativo.
QString Com(const QString &relativo);
} // namespace PastaAplicacao
