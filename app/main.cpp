#include "AjusteDeTela.h"
#include "Exception.h"
#include "TDM.h"
#include "TFormPrincipal.h"
#include "TFormStatus.h"
#include "TrevixApplication.h"

#include <QScreen>
#include <QTimer>
#include <cstring>
#include <memory>

namespace {
// The nine positional values as the ERP passed them. Taken before the application object exists,
// because Qt would otherwise consume values that look like its own options (a password "-reverse",
// say).
QStringList parametrosDaLinhaDeComando(int argc, char **argv) {
    QStringList parametros;
    for (int i = 1; i < argc; ++i)
        parametros << QString::fromLocal8Bit(argv[i]);
    return parametros;
}

// The password has been copied; blank it in the process arguments so that process listings stop
// showing it.
void apagarSenhaDosArgumentos(int argc, char **argv) {
    if (argc > 4)
        std::memset(argv[4], 'x', std::strlen(argv[4]));
}

// TREVIX_SCREENSHOT=path: save the main window as PNG once it is on screen, then quit (demo and
// docs).
void agendarCaptura(QWidget &janela) {
    const QString caminho = qEnvironmentVariable("TREVIX_SCREENSHOT");
    if (caminho.isEmpty())
        return;
    QTimer::singleShot(1500, &janela, [&janela, caminho] {
        QScreen *tela = janela.screen();
        QPixmap imagem = tela ? tela->grabWindow(janela.winId()) : QPixmap();
        if (imagem.isNull() || imagem.toImage().allGray())
            imagem = janela.grab();
        if (!imagem.save(caminho, "PNG"))
            TrevixApplication::MostrarErro(
                QStringLiteral("Não foi possível gravar \"%1\".").arg(caminho));
        QCoreApplication::quit();
    });
}
} // namespace

int main(int argc, char **argv) {
    const QStringList parametros = parametrosDaLinhaDeComando(argc, argv);
    apagarSenhaDosArgumentos(argc, argv);
    // The nine values are the ERP's data, never Qt's options: a login "-platform" or an "other"
    // value "-reverse" must not reach Qt's option parser. Qt gets the program name only; its own
    // settings still come from its environment variables (QT_QPA_PLATFORM and the like).
    int argcQt = 1;
    char *argvQt[] = {argv[0], nullptr};
    TrevixApplication app(argcQt, argvQt);

    // The data module comes first so that every window may use DM while it is created.
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFormPrincipal> principal;
    try {
        dm = std::make_unique<TDM>();
        DM = dm.get();
        principal = std::make_unique<TFormPrincipal>(parametros);
        FormPrincipal = principal.get();
    } catch (const Exception &e) {
        TrevixApplication::MostrarErro(e.Message());
        return 1;
    } catch (const std::exception &e) {
        TrevixApplication::MostrarErro(QString::fromUtf8(e.what()));
        return 1;
    }
    // The popup may be destroyed and re-created by the data module; whichever exists at the end
    // goes.
    FormStatus = new TFormStatus;
    // The search, input, export and list dialogs join here as their windows are built.

    AjustarATela(*principal);
    agendarCaptura(*principal);
    const int resultado = app.exec();

    delete FormStatus;
    FormPrincipal = nullptr;
    principal.reset();
    DM = nullptr;
    dm.reset();
    return resultado;
}
