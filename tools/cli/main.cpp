// fxnfe: the NF-e engine from the command line. Exit codes: 0 ok, 1 invalid document, 2 usage or
// unreadable input.
#include "CliCommand.h"
#include "CliDocumento.h"
#include "Exception.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

namespace {
void ajuda(QTextStream &s) {
    s << "Uso: fxnfe COMANDO [ARGUMENTOS]" << Qt::endl << Qt::endl << "Comandos:" << Qt::endl;
    for (const CliCommand &c : CliCommands::todos())
        s << "  " << c.nome << ' ' << c.uso << Qt::endl << "      " << c.resumo << Qt::endl;
}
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
} // namespace

int main(int argc, char **argv) {
    const std::unique_ptr<QCoreApplication> app = criarAplicacao(argc, argv);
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
