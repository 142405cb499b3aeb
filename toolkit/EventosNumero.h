#pragma once
// Number text utility of unit EventosNumero. Nothing here throws.
#include <QString>

// The text from its first character that is not "0": "0012" -> "12", "000" -> "0", "" -> "".
QString ValorSemZerosAEsq(const QString &Conteudo);
