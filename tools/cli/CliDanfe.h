#pragma once
// What the PDF subcommands (danfe, event-pdf) share: the DANFE component set up as the application
// runs it, options with and without values, and the output file the component writes to.
// Bad arguments raise CliFalha (exit 2).
#include "CliDocumento.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class TFxNFeDANFeRL;

namespace CliDanfe {
// Splits "--flag" and "--opcao valor" off the arguments; the rest are positional.
QStringList opcoes(const QStringList &args, const QStringList &comValor, const QStringList &flags,
                   QHash<QString, QString> &valores, QSet<QString> &marcadas);
// The application's fixed DANFE settings: total tax per item, order numbers, no invoice block,
// growing additional data, shaded rows, approximate taxes apart, narrow margins.
void configurarComoAplicacao(TFxNFeDANFeRL &danfe);
// Points the component at `saida` (folder and name), or at `padrao` in the current folder.
void destino(TFxNFeDANFeRL &danfe, const QString &saida, const QString &padrao);
} // namespace CliDanfe
