#pragma once
// The 44-character access key of a fiscal document, its modulo-11 check digit and the random
// numeric code (cNF) drawn for it. Never throws.
#include "TDateTime.h"

#include <QString>
#include <functional>

namespace ChaveAcesso {
// Modulo-11 digit over character values (code minus 48, so letters of an alphanumeric CNPJ count
// above 9), weights 2..9 from the right; remainders 0 and 1 give 0.
int DigitoModulo11(const QString &text);

// A code of `digitos` digits (8 for the NF-e), uniformly drawn and redrawn while it equals nNF or
// one of the repetitive or sequential values the authorities reject. sorteio(n) must return a value
// in [0, n).
int GerarCodigoNumerico(int nNF, int digitos = 8, const std::function<int(int)> &sorteio = {});
bool CodigoRejeitado(int codigo, int digitos = 8);

// 43 characters plus the check digit. codigo is used as given (the caller draws it).
QString Gerar(int cUF, TDateTime dEmi, const QString &CNPJCPF, int modelo, int serie, int nNF,
              int tpEmis, int codigo);
} // namespace ChaveAcesso
