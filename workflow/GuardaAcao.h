#pragma once
// One action at a time. While an action blocks in a web-service call the status popup lets the
// window process its events, so a second click (or the automatic-sending timer) would otherwise
// start a second action inside the first. An action holds a GuardaAcao for its whole run; another
// one asked for meanwhile is refused. Process-wide state of the user-interface thread.
#include <functional>

class GuardaAcao {
public:
    // Takes the slot when it is free; Ativa() tells whether it was taken.
    GuardaAcao();
    ~GuardaAcao();
    GuardaAcao(const GuardaAcao &) = delete;
    GuardaAcao &operator=(const GuardaAcao &) = delete;

    bool Ativa() const { return m_ativa; }
    static bool EmAndamento();
    // Called when an action starts and when the last one ends (the window shows itself busy).
    static void setAoMudar(std::function<void(bool emAndamento)> aoMudar);

private:
    bool m_ativa = false;
};
