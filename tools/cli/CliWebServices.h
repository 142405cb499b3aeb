#pragma once
// What the web-service subcommands (status, send, consult) share: an engine set up from the
// command line (service table, CA bundle, certificate, state, environment, folder, time-out) and
// the printing of a client's answer. Bad option values raise CliFalha (exit 2); failures of the
// exchange itself raise CliFalha with exit 1.
#include "CliDocumento.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>

class TFxNFe;
class TNFeWebService;

namespace CliWebServices {
// The options every web-service subcommand takes, and their line in the usage text.
QStringList nomesOpcoes();
QString usoOpcoes();

// Takes the flags (options without a value) out of args.
QStringList separarFlags(const QStringList &args, const QStringList &flags, QStringList &achadas);

// Applies the options to a new engine.
void configurar(TFxNFe &fxnfe, const QHash<QString, QString> &valores);

// Runs the exchange; an engine failure becomes CliFalha with exit 1.
bool executar(const std::function<bool()> &exchange);
qint64 executarValor(const std::function<qint64()> &passo);

// cStat, xMotivo, the message and where the exchange went.
void imprimir(QTextStream &out, const TNFeWebService &servico);
// One line per loaded document: its key, status, message and protocol.
void imprimirNotas(QTextStream &out, const TFxNFe &fxnfe);

// --lote when given (a positive number), else the installation's next batch number.
qint64 lote(TFxNFe &fxnfe, const QHash<QString, QString> &valores);
// Loads an NFe or nfeProc file into the engine. The file is the operator's: nothing the engine
// writes later goes to it (the documents forget where they came from).
void carregarNFe(TFxNFe &fxnfe, const QString &arquivo);
} // namespace CliWebServices
