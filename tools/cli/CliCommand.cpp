/*
 * Keeps the commands in one list, filled by static CliRegistration objects and searched by exact
 * name.
 */
#include "CliCommand.h"

namespace {
QList<CliCommand> &registry() {
    // Created on the first call, so a registration from any file finds it ready whatever the order
    // of static initialisation.
    static QList<CliCommand> commands;
    return commands;
}
} // namespace

CliRegistration::CliRegistration(CliCommand command) {
    registry().append(std::move(command));
}

namespace CliCommands {
const QList<CliCommand> &todos() {
    return registry();
}

const CliCommand *encontrar(const QString &nome) {
    for (const CliCommand &c : registry())
        if (c.nome == nome)
            return &c;
    return nullptr;
}
} // namespace CliCommands
