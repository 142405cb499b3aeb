/*
 * Leaves each change of the link to the owner's setDANFE, which updates both sides.
 */
#include "TFxNFeDANFeClass.h"

#include "ServicosDoDono.h"

TFxNFeDANFeClass::~TFxNFeDANFeClass() {
    if (m_fxNFe)
        m_fxNFe->desvincularDANFE(this);
}

void TFxNFeDANFeClass::setFxNFe(ServicosDoDono *engine) {
    if (engine == m_fxNFe)
        return;
    // This also resets m_fxNFe, through the back pointer.
    if (m_fxNFe)
        m_fxNFe->setDANFE(nullptr);
    if (engine)
        engine->setDANFE(this);
}
