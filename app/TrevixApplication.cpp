/*
 * Guards event delivery with one handler per exception family and sends failures through a single
 * exit, MostrarErro, which main also calls.
 */
#include "TrevixApplication.h"

#include "Exception.h"

#include <QMessageBox>
#include <cstdio>

TrevixApplication::TrevixApplication(int &argc, char **argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Trevix"));
    setApplicationVersion(QStringLiteral("4.0"));
}

bool TrevixApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort &) {
        // Caught ahead of the broader handlers, so that none of them can report an abort as an
        // error.
        return true;
    } catch (const Exception &e) {
        MostrarErro(e.Message());
    } catch (const std::exception &e) {
        MostrarErro(QString::fromUtf8(e.what()));
    }
    return true;
}

void TrevixApplication::MostrarErro(const QString &texto) {
    // Written and flushed before the dialog, which blocks until it is closed.
    std::fprintf(stderr, "trevix: %s\n", texto.toLocal8Bit().constData());
    std::fflush(stderr);
    if (qEnvironmentVariableIntValue("TREVIX_NONINTERACTIVE") == 1)
        return;
    QMessageBox::critical(activeWindow(), QStringLiteral("Trevix 4.0"), texto);
}
