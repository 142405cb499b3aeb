#pragma once
// The application object. Exceptions must not unwind through Qt's event loop, so every delivered
// event is guarded here: the silent abort (EAbort) ends the current action without a word, anything
// else is shown in the error dialog, as the original's message loop did.
#include <QApplication>

class TrevixApplication : public QApplication {
    Q_OBJECT
public:
    TrevixApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Shows a failure to the operator and writes it to standard error. With TREVIX_NONINTERACTIVE=1
    // set (unattended runs, tests) no dialog is shown.
    static void MostrarErro(const QString &texto);
};
