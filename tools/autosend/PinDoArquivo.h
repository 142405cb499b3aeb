#pragma once
// The A3 token's PIN for a service without an operator: the first line of a file only its owner may
// read, read when the token asks for its login and not kept. Given once per process: tokens lock
// after a few wrong PINs, so after a refused (or lost) login the service never offers it again; the
// cycles then fail with the token's message until the file is checked and the service restarted.
#include "PinPrompt.h"

class OperadorAcao;

class PinDoArquivo : public PinPrompt {
public:
    PinDoArquivo(QString caminho, OperadorAcao &operador);
    QString askPin(const QString &tokenLabel, const QString &holder) override;

private:
    QString m_caminho;
    OperadorAcao &m_operador;
    bool m_dado = false;
};
