/*
 * Keeps one busy flag that the first guard sets and only that guard clears, reporting both changes
 * to a callback.
 */
#include "GuardaAcao.h"

namespace {
bool emAndamento = false;
std::function<void(bool)> &aoMudar() {
    static std::function<void(bool)> f;
    return f;
}
} // namespace

GuardaAcao::GuardaAcao() {
    if (emAndamento)
        return;
    emAndamento = m_ativa = true;
    if (aoMudar())
        aoMudar()(true);
}

GuardaAcao::~GuardaAcao() {
    if (!m_ativa)
        return;
    // Cleared before the callback runs, so EmAndamento() already answers false inside it.
    emAndamento = false;
    if (aoMudar())
        aoMudar()(false);
}

bool GuardaAcao::EmAndamento() {
    return emAndamento;
}

void GuardaAcao::setAoMudar(std::function<void(bool)> f) {
    aoMudar() = std::move(f);
}
