#pragma once
// Kinds of field content, shared by the XML writers (how a value is rendered) and readers (how a
// text is converted).
#include <QtGlobal>

enum TFxTipoCampo : quint8 {
    tcStr,
    tcInt,
    tcInt64,
    tcDat,
    tcDatHor,
    tcEsp,
    tcDe1,
    tcDe2,
    tcDe3,
    tcDe4,
    tcDe5,
    tcDe6,
    tcDe7,
    tcDe8,
    tcDe10,
    tcHor,
    tcDatCFe,
    tcHorCFe,
    tcDatVcto,
    tcDatHorCFe,
    tcBool,
    tcStrOrig,
    tcNumStr
};

// Number of decimals of a decimal kind, or -1 for the other kinds.
inline int DecimaisDoTipo(TFxTipoCampo tipo) {
    switch (tipo) {
    case tcDe1:
        return 1;
    case tcDe2:
        return 2;
    case tcDe3:
        return 3;
    case tcDe4:
        return 4;
    case tcDe5:
        return 5;
    case tcDe6:
        return 6;
    case tcDe7:
        return 7;
    case tcDe8:
        return 8;
    case tcDe10:
        return 10;
    default:
        return -1;
    }
}
