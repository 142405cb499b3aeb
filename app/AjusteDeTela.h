#pragma once
// Shows the main window on its screen the way an all-day window opens: maximised, and without a
// window manager (a bare X server, a kiosk) at least fitted to the screen's work area, so that no
// part of it sits under a task bar.
class QWidget;

void AjustarATela(QWidget &janela);
