#pragma once
// The borderless "Comunicando com SEFAZ" popup that names the engine's current web-service step.
// Created at start-up as FormStatus; the data module shows, updates and hides it on engine status
// changes.
#include "TStatusFxNFe.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TFormStatus;
}

class TFormStatus : public QWidget {
    Q_OBJECT
public:
    explicit TFormStatus(QWidget *parent = nullptr);
    ~TFormStatus() override;

    // Puts the step's text into lblStatus, shows the popup centred on the screen and raises it.
    void mostrar(const QString &texto);
    QString textoStatus() const;

    // The text shown for an engine status; empty for the statuses that show nothing.
    static QString TextoDoStatus(TStatusFxNFe status);

private:
    std::unique_ptr<Ui::TFormStatus> ui;
};

// The process-wide popup; null until start-up creates it or after it was destroyed.
extern TFormStatus *FormStatus;
