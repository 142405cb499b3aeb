#pragma once
// The command table of fxnfe: each subcommand lives in a file of its own and registers itself with
// a static CliRegistration, so adding one (sign, verify, send, ...) touches no other file.
#include <QStringList>
#include <QTextStream>
#include <functional>

// Exit codes shared by every subcommand.
enum CliExit : int { cliOk = 0, cliInvalido = 1, cliUso = 2 };

struct CliCommand {
    QString nome;
    QString uso;    // arguments after the command name, e.g. "ARQUIVO"
    QString resumo; // one line for the help text
    std::function<int(const QStringList &args, QTextStream &out, QTextStream &err)> executar;
};

namespace CliCommands {
const QList<CliCommand> &todos();
const CliCommand *encontrar(const QString &nome);
} // namespace CliCommands

class CliRegistration {
public:
    explicit CliRegistration(CliCommand command);
};
