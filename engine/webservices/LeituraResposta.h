#pragma once
// Field reading from the authorities' answers: texts, numbers and date-times by a path of element
// names (local names, so the answer's namespace prefixes do not matter). Absent elements read as
// empty, 0 or 0 date. Never throws.
#include "TDateTime.h"
#include "TFxXmlNode.h"

#include <QString>

namespace LeituraResposta {
// caminho: child names separated by "/", e.g. "infRec/nRec"; empty = the element itself.
TFxXmlNode No(const TFxXmlNode &no, const QString &caminho);
QString Texto(const TFxXmlNode &no, const QString &caminho);
int Inteiro(const TFxXmlNode &no, const QString &caminho);
// "YYYY-MM-DDThh:mm:ss" with or without an offset, read as the wall-clock time it states.
TDateTime DataHora(const TFxXmlNode &no, const QString &caminho);
TDateTime DataHoraDeTexto(const QString &texto);
} // namespace LeituraResposta
