#pragma once
// The access-key check the event writer alerts on, and the issuer document inside a key. Never
// throws.
#include <QString>

namespace ChaveNFe {
// The key without a leading non-digit prefix ("NFe").
QString SemPrefixo(const QString &chave);
// 44 characters, check digit, state code, year and month, and a valid issuer CPF or CNPJ.
bool Valida(const QString &chave);
// The issuer's CPF (11 digits) for the series 910-969 or emission form 3 with digit 30 = 2, else
// its CNPJ (14 digits).
QString DocumentoEmitente(const QString &chave);
} // namespace ChaveNFe
