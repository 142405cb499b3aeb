#pragma once
// The 36 digits a DANFE printed on security paper (FS, FS-DA) carries beside the key: state,
// emission type, recipient, total, ICMS flags, day of emission and a modulo-11 digit. Throws
// nothing.
#include <QString>

class TNFe;

class DadosContingencia {
public:
    static QString Gerar(const TNFe &nfe);
    // The check digit of the first 35 digits: weights 2..9 from the right, 0 for remainders 0
    // and 1.
    static int Digito(const QString &digitos);
};
