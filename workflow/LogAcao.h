#pragma once
// What every action's log shares: the separator line that opens and closes a run, and a tab's own
// log (the range voiding's, the recipient events') that an action writes beside the message log.
// The window hands in its text widgets; tests record the lines.
#include <QString>

// "* " and 93 hyphens.
QString LinhaSeparadora();

class LogDaAba {
public:
    virtual ~LogDaAba() = default;
    virtual void Limpar() = 0;
    virtual void Escrever(const QString &linha) = 0;
};
