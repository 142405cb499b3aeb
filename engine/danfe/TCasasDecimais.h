#pragma once
// How the DANFE formats item quantities, unit values and rates (TFxNFeDANFeRL::CasasDecimais):
// a number of decimals (tdetInteger) or a mask (tdetMascara) such as ",0.00". Plain data.
#include "DANFeTipos.h"

#include <QString>

class TCasasDecimais {
public:
    TFormatoDecimais Formato = tdetInteger;
    int qCom = 2;
    int vUnCom = 2;
    int Aliquota = 2;
    QString MaskqCom = QStringLiteral(",0.00");
    QString MaskvUnCom = QStringLiteral(",0.00");
    QString MaskAliquota = QStringLiteral(",0.00");
};
