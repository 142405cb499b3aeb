// fxnfe: the NF-e engine from the command line. Exit codes: 0 ok, 1 invalid document, 2 usage or
// unreadable input.
//
// Built three times (see CMakeLists.txt). fxnfe-completo holds every command. fxnfe-xml and
// fxnfe-assinatura hold a few document commands each and link only what those need; the launcher
// fxnfe sends them only their own commands, and any other command line that still reaches one of
// them is handed over to fxnfe-completo beside it.
#include "CliCommand.h"
#include "CliDocumento.h"
#include "Exception.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#ifdef FXNFE_COMPLETO
#include <QGuiApplication>
#elif defined(Q_OS_UNIX)
#include "Vizinho.h"
#else
#include <QProcess>
#endif

namespace {
void ajuda(QTextStream &s) {
    s << "Uso: fxnfe COMANDO [ARGUMENTOS]" << Qt::endl << Qt::endl << "Comandos:" << Qt::endl;
    for (const CliCommand &c : CliCommands::todos())
        s << "  " << c.nome << ' ' << c.uso << Qt::endl << "      " << c.resumo << Qt::endl;
}

#ifdef FXNFE_COMPLETO
// Laying out a PDF measures text, which needs the font database of a GUI application; it never
// shows a window, so it draws offscreen.
std::unique_ptr<QCoreApplication> criarAplicacao(int &argc, char **argv) {
    const QByteArray comando = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (comando == "danfe" || comando == "event-pdf") {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}
#else
std::unique_ptr<QCoreApplication> criarAplicacao(int &argc, char **argv) {
    return std::make_unique<QCoreApplication>(argc, argv);
}

// Runs the same command line in fxnfe-completo and ends with its exit code; the standard streams
// are the same, so a caller sees one program.
int passarAoCompleto(char **argv) {
#ifdef Q_OS_UNIX
    return tornarSeVizinho("fxnfe-completo", argv);
#else
    const QString programa =
        QCoreApplication::applicationDirPath() + QStringLiteral("/fxnfe-completo");
    QProcess processo;
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.setInputChannelMode(QProcess::ForwardedInputChannel);
    processo.start(programa, QCoreApplication::arguments().mid(1));
    if (processo.waitForFinished(-1) && processo.exitStatus() == QProcess::NormalExit)
        return processo.exitCode();
    QTextStream(stderr) << QStringLiteral("Não foi possível executar %1").arg(programa) << Qt::endl;
    return cliUso;
#endif
}
#endif
} // namespace

int main(int argc, char **argv) {
    const std::unique_ptr<QCoreApplication> app = criarAplicacao(argc, argv);
#ifndef FXNFE_COMPLETO
    if (argc < 2 || !CliCommands::encontrar(QString::fromLocal8Bit(argv[1])))
        return passarAoCompleto(argv);
#endif
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app->arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") ||
        args.first() == QLatin1String("-h")) {
        ajuda(args.isEmpty() ? err : out);
        return args.isEmpty() ? cliUso : cliOk;
    }
    const QString nome = args.takeFirst();
    const CliCommand *comando = CliCommands::encontrar(nome);
    if (!comando) {
        err << "Comando desconhecido: " << nome << Qt::endl;
        ajuda(err);
        return cliUso;
    }
    try {
        return comando->executar(args, out, err);
    } catch (const CliFalha &f) {
        out.flush();
        err << f.mensagem << Qt::endl;
        return f.codigo;
    } catch (const Exception &e) {
        out.flush();
        err << e.Message() << Qt::endl;
        return cliUso;
    }
}
