#pragma once
// The operator of the automatic sending service: nobody. Log lines go to standard error with a
// timestamp; a message is written the same way and answered as its dialog is answered when nobody
// can press a button (OK where offered, else cancel: never yes or no); inputs are given up and tabs
// do not exist. Nothing throws.
#include "OperadorAcao.h"

class OperadorRegistro : public OperadorAcao {
public:
    void LimparLog() override {}
    void Log(const QString &linha) override;
    int Mensagem(const QString &texto, TTipoMensagens tipo) override;
    void AtivarAba(int) override {}
    bool PedirTexto(const QString &, const QString &, QString &) override { return false; }
    bool PedirExportacao(QString &, bool &, bool &) override { return false; }
};
