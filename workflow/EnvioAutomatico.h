#pragma once
// The automatic sending: a timer that every few minutes lists the invoices not sent yet (of the
// day, or of every date) and sends them with the send action, e-mailing each authorised one. The
// main window and the service without a window (trevix-autosend) run this same cycle; each side
// says how it prepares a cycle (the window moves its filter and option boxes) through Preparar and
// selects the list through the context's Reselecionar. Cycles never overlap one another nor a
// manual action (GuardaAcao): a tick that comes while an action runs waits for its end. Lives on
// the user-interface thread; borrows the context and the send action. A failed cycle has been
// logged through the operator and leaves the timer running; nothing here throws but EAbort from
// cbEnvioAutoClick.
#include "ContextoAcoes.h"
#include "FiltroListaNF.h"

#include <QObject>
#include <QTimer>
#include <functional>

class EnvioNFe;

class EnvioAutomatico : public QObject {
    Q_OBJECT
public:
    enum class Resultado {
        Adiado,  // another action was running; nothing was done
        Vazio,   // nothing to send: the list was only refreshed
        Enviado, // the send action ran to its end
        Falhou,  // the send (or the selection) failed; the failure was logged
    };

    EnvioAutomatico(ContextoAcoes &ctx, EnvioNFe &envio, QObject *parent = nullptr);

    // The list of a cycle from the filter set by the operator: today's period (the "any date" box
    // as it is), only the invoices not sent; the load, invoice, client, RCA, state and collection
    // filters kept.
    static FiltroListaNF FiltroDoCiclo(FiltroListaNF filtro, const QDate &hoje);
    // The options of a cycle: no preview, no new XML (so no confirmation), e-mail to the
    // recipient; synchronous mode, the RCA copy and the copies kept.
    static OpcoesAcoes OpcoesDoCiclo(OpcoesAcoes opcoes);
    // The period in minutes typed in "Minutos"; 0 when it is not a whole number from 1 to the
    // largest period the timer can hold.
    static int Minutos(const QString &texto);

    // "Envio automático" changed to marcado. With minutes that are not valid: warns, unchecks the
    // box through desmarcar (which calls this again), stops the timer and ends with EAbort.
    // Checked: starts the timer with the minutes and says so; unchecked: stops it.
    void cbEnvioAutoClick(bool marcado, const QString &minutos,
                          const std::function<void()> &desmarcar);
    void Ligar(int minutos);
    void Desligar();
    QTimer &TimerEnvAuto() { return m_timer; }

    // Called at the start of each cycle, before the list is selected again.
    std::function<void()> Preparar;

    // One tick of the timer: a cycle now, or as soon as the manual action in progress ends.
    void TimerEnvAutoTimer();
    // One cycle now, unless another action is running.
    Resultado ExecutarCiclo();

signals:
    void cicloTerminado(EnvioAutomatico::Resultado resultado);

private:
    ContextoAcoes &m_ctx;
    EnvioNFe &m_envio;
    QTimer m_timer;
    // Looks again, while a manual action runs, for the moment it has ended.
    QTimer m_espera;
    bool m_emCiclo = false;
};
