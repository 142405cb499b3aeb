#pragma once
// Runs the built fxnfe binary as an operator would, for the tests of every piece it fronts.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

namespace TestFxnfe {
struct Execucao {
    int codigo = -1; // the exit code; -1 when it crashed or did not end in time
    QByteArray saida;
    QByteArray erro;
};

// fxnfe with the arguments, in the test's environment plus `extra` (variables set there win).
Execucao executar(const QStringList &argumentos,
                  const QProcessEnvironment &extra = QProcessEnvironment());
// The same for another copy of the program, at `programa`.
Execucao executarPrograma(const QString &programa, const QStringList &argumentos,
                          const QProcessEnvironment &extra = QProcessEnvironment());
} // namespace TestFxnfe
