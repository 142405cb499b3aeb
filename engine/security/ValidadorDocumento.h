#pragma once
// Check digits of the Brazilian tax ids a certificate carries: CNPJ (numeric or the alphanumeric
// form) and CPF. Each check returns an empty text when the id is valid, else the reason, shown to
// the operator.
#include <QString>

namespace ValidadorDocumento {
QString ValidarCNPJ(const QString &cnpj);
QString ValidarCPF(const QString &cpf);
// Keeps only letters and digits ("11.222.333/0001-81" -> "11222333000181").
QString ApenasLetrasENumeros(const QString &text);
} // namespace ValidadorDocumento
