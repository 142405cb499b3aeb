/*
 * Runs a program to its end and returns its exit code and both output channels, with executar only
 * filling in the path of the built binary.
 */
#include "TestFxnfe.h"

#include "TestPaths.h"

#include <QProcess>

namespace TestFxnfe {
Execucao executar(const QStringList &argumentos, const QProcessEnvironment &extra) {
    return executarPrograma(TestPaths::binDir() + QStringLiteral("/fxnfe"), argumentos, extra);
}

Execucao executarPrograma(const QString &programa, const QStringList &argumentos,
                          const QProcessEnvironment &extra) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(extra);
    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    processo.start(programa, argumentos);
    Execucao e;
    // A hung command fails the test through its -1 instead of hanging the run.
    if (!processo.waitForFinished(120000)) {
        processo.kill();
        processo.waitForFinished();
        // A program that could not be started ends here too, with codigo still -1.
        return e;
    }
    // After a crash codigo stays -1, but the output is still collected.
    if (processo.exitStatus() == QProcess::NormalExit)
        e.codigo = processo.exitCode();
    e.saida = processo.readAllStandardOutput();
    e.erro = processo.readAllStandardError();
    return e;
}
} // namespace TestFxnfe
