#pragma once
// Checks of document numbers and codes used by the writers to raise alerts: CNPJ (numeric or
// alphanumeric), CPF, GTIN, state and municipality codes. Each returns an empty text when the value
// passes, else the reason. Never throws.
#include <QString>

namespace FxValidador {
QString ValidarCNPJ(const QString &cnpj);
QString ValidarCPF(const QString &cpf);
QString ValidarGTIN(const QString &gtin);
bool ValidarCodigoUF(int cUF);
bool ValidarUF(const QString &uf, bool aceitarExterior = true);
// IBGE municipality code: seven digits, a known state prefix and the IBGE check digit.
bool ValidarMunicipio(int cMun);
bool ValidarCodigoPais(int cPais);
// The state's IBGE code ("SP" -> 35), 0 when unknown; and the reverse.
int UFParaCodigo(const QString &uf);
QString CodigoParaUF(int cUF);
// Letters and digits only.
QString ApenasAlfanumericos(const QString &text);
QString ApenasNumeros(const QString &text);
} // namespace FxValidador
