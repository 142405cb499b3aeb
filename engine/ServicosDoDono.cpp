/*
 * Keeps an owner and its DANFE component pointing at each other. Both pointers are written
 * directly here, never through the component's setFxNFe, so the two setters cannot call each other
 * in a loop.
 */
#include "ServicosDoDono.h"

#include "TFxNFeDANFeClass.h"

ServicosDoDono::~ServicosDoDono() {
    if (m_danfe)
        m_danfe->m_fxNFe = nullptr;
}

void ServicosDoDono::setDANFE(TFxNFeDANFeClass *danfe) {
    if (danfe == m_danfe)
        return;
    if (m_danfe)
        m_danfe->m_fxNFe = nullptr;
    m_danfe = danfe;
    if (danfe) {
        // A component taken over from another owner leaves that owner without a DANFE.
        if (danfe->m_fxNFe && danfe->m_fxNFe != this)
            danfe->m_fxNFe->m_danfe = nullptr;
        danfe->m_fxNFe = this;
    }
}

void ServicosDoDono::desvincularDANFE(TFxNFeDANFeClass *danfe) {
    if (m_danfe == danfe)
        m_danfe = nullptr;
}

TFxNFeDANFeClass *ServicosDoDono::DANFEObrigatorio() {
    if (!m_danfe)
        GerarException(QStringLiteral("Componente DANFE não associado."));
    return m_danfe;
}
