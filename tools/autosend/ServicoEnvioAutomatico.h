#pragma once
// One run of trevix-autosend: the data module's pieces without widgets, connected to the ERP's
// database and set up for the company as the window sets itself up, and the window's automatic
// sending cycle, once or every few minutes until SIGTERM. Creation raises EDatabaseError when the
// server refuses and Exception when the company has no settings row; a failed cycle is logged and
// the next one runs.
#include "ArgumentosAutosend.h"
#include "ContextoAcoes.h"
#include "EnvioAutomatico.h"
#include "EnvioNFe.h"
#include "ModuloNFe.h"
#include "PinPrompt.h"
#include "SaidaNFe.h"

#include <memory>

class ServicoEnvioAutomatico {
public:
    ServicoEnvioAutomatico(const ArgumentosAutosend &args, OperadorAcao &operador);

    // Runs one cycle (--once) or the timer until SIGTERM; the exit code: 0, or 1 when the only
    // cycle failed.
    int Executar();

private:
    void selecionar();

    ArgumentosAutosend m_args;
    OperadorAcao &m_operador;
    ModuloNFe m_modulo;
    std::unique_ptr<PinPrompt> m_pin;
    std::unique_ptr<ContextoAcoes> m_ctx;
    std::unique_ptr<SaidaNFe> m_saida;
    std::unique_ptr<EnvioNFe> m_envio;
    std::unique_ptr<EnvioAutomatico> m_auto;
};
