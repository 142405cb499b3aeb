#pragma once
// The DANFE's font settings (TFxNFeDANFeRL::Fonte): family, bold values and the sizes of the
// issuer name, the issuer address, the boxed values and the additional-data texts. Plain data.
#include "DANFeTipos.h"

class TFonteDANFe {
public:
    TNomeFonte Nome = nfTimesNewRoman;
    bool Negrito = false;
    int TamanhoFonteRazaoSocial = 8;
    // 0 or less means 7.
    int TamanhoFonteEndereco = 0;
    int TamanhoFonteDemaisCampos = 8;
    int TamanhoFonteInformacoesComplementares = 8;
};
