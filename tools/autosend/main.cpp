// trevix-autosend: the main window's automatic sending without a window, for a server that sends
// the day's invoices at night and over weekends (systemd unit, cron or by hand).
#include "ArgumentosAutosend.h"
#include "OperadorRegistro.h"
#include "ServicoEnvioAutomatico.h"
#include "SinalTermino.h"

#include <QGuiApplication>
#include <cstdio>

namespace {
void escrever(std::FILE *destino, const QString &texto) {
    std::fputs(texto.toUtf8().constData(), destino);
    std::fflush(destino);
}
} // namespace

int main(int argc, char **argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // The DANFE is drawn with Qt's painter, which needs a platform; a server has no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Our options are ours: none of them reaches Qt's own option parser.
    int argcQt = 1;
    char *argvQt[] = {argv[0], nullptr};
    QGuiApplication app(argcQt, argvQt);
    QCoreApplication::setApplicationName(QStringLiteral("trevix-autosend"));

    ArgumentosAutosend argumentos;
    try {
        argumentos = ArgumentosAutosend::Ler(args);
    } catch (const EUsoAutosend &e) {
        escrever(stderr, QStringLiteral("trevix-autosend: ") + e.Message() + '\n');
        return 2;
    }
    if (argumentos.Ajuda) {
        escrever(stdout, ArgumentosAutosend::Uso());
        return 0;
    }
    SinalTermino::Instalar();
    OperadorRegistro operador;
    try {
        ServicoEnvioAutomatico servico(argumentos, operador);
        return servico.Executar();
    } catch (const Exception &e) {
        operador.Log(QStringLiteral("Erro: ") + e.Message());
    } catch (const std::exception &e) {
        operador.Log(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
    }
    return 1;
}
