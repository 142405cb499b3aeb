#include "EnvioAutomatico.h"

#include "EnvioNFe.h"
#include "Exception.h"
#include "GuardaAcao.h"
#include "MensagemDeErro.h"
#include "OperadorAcao.h"
#include "TFDQuery.h"

#include <climits>

namespace {
constexpr int kMsPorMinuto = 60000;
// How often a tick that found a manual action running looks again.
constexpr int kEsperaMs = 250;

} // namespace

EnvioAutomatico::EnvioAutomatico(ContextoAcoes &ctx, EnvioNFe &envio, QObject *parent)
    : QObject(parent), m_ctx(ctx), m_envio(envio) {
    m_timer.setObjectName(QStringLiteral("TimerEnvAuto"));
    m_timer.setInterval(600000);
    connect(&m_timer, &QTimer::timeout, this, &EnvioAutomatico::TimerEnvAutoTimer);
    m_espera.setSingleShot(true);
    m_espera.setInterval(kEsperaMs);
    connect(&m_espera, &QTimer::timeout, this, &EnvioAutomatico::TimerEnvAutoTimer);
}

FiltroListaNF EnvioAutomatico::FiltroDoCiclo(FiltroListaNF filtro, const QDate &hoje) {
    filtro.De = hoje;
    filtro.Ate = hoje;
    filtro.NaoEnviado = true;
    filtro.Rejeitado = false;
    filtro.Autorizado = false;
    filtro.Cancelado = false;
    filtro.Inutilizado = false;
    filtro.Denegado = false;
    return filtro;
}

OpcoesAcoes EnvioAutomatico::OpcoesDoCiclo(OpcoesAcoes opcoes) {
    opcoes.Preview = false;
    opcoes.GerarXML = false;
    opcoes.EnviarEmail = true;
    opcoes.ConfirmarGerarXML = false;
    return opcoes;
}

int EnvioAutomatico::Minutos(const QString &texto) {
    bool ok = false;
    const int minutos = texto.trimmed().toInt(&ok);
    // A period the timer cannot hold in milliseconds would wrap round to a wrong one.
    if (!ok || minutos <= 0 || minutos > INT_MAX / kMsPorMinuto)
        return 0;
    return minutos;
}

void EnvioAutomatico::cbEnvioAutoClick(bool marcado, const QString &minutos,
                                       const std::function<void()> &desmarcar) {
    const int periodo = Minutos(minutos);
    if (periodo == 0) {
        m_ctx.Operador.Mensagem(QStringLiteral("Informe o tempo para o envio automático."),
                                tmAdvertencia);
        // An unchecked box never leaves a timer sending behind the operator's back.
        Desligar();
        if (desmarcar)
            desmarcar();
        throw EAbort();
    }
    if (!marcado) {
        Desligar();
        return;
    }
    Ligar(periodo);
    m_ctx.Operador.Mensagem(QStringLiteral("Processo de envio automático ativado, por favor não "
                                           "feche a rotina Trevix 4.0"),
                            tmInformacao);
}

void EnvioAutomatico::Ligar(int minutos) {
    m_timer.setInterval(minutos * kMsPorMinuto);
    m_timer.start();
}

void EnvioAutomatico::Desligar() {
    m_timer.stop();
    m_espera.stop();
}

void EnvioAutomatico::TimerEnvAutoTimer() {
    // A tick inside our own cycle (the status popup lets timers run while the engine blocks) is
    // the same cycle's; the next one comes with the timer.
    if (m_emCiclo)
        return;
    if (GuardaAcao::EmAndamento()) {
        m_espera.start();
        return;
    }
    ExecutarCiclo();
}

EnvioAutomatico::Resultado EnvioAutomatico::ExecutarCiclo() {
    GuardaAcao guarda;
    if (!guarda.Ativa())
        return Resultado::Adiado;
    m_emCiclo = true;
    struct FimDoCiclo {
        bool &emCiclo;
        ~FimDoCiclo() { emCiclo = false; }
    } fim{m_emCiclo};
    Resultado resultado = Resultado::Enviado;
    try {
        if (Preparar)
            Preparar();
        m_ctx.Reselecionar();
        if (!m_ctx.Lista.Active() || m_ctx.Lista.IsEmpty())
            resultado = Resultado::Vazio;
        else
            m_envio.bbEnviarClick();
    } catch (const EAbort &) {
        // The send has shown and logged why it stopped.
        resultado = Resultado::Falhou;
    } catch (const std::exception &e) {
        m_ctx.Operador.Log(QStringLiteral("--> Envio automático: ") + MensagemDeErro(e));
        resultado = Resultado::Falhou;
    }
    emit cicloTerminado(resultado);
    return resultado;
}
