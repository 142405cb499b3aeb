#pragma once
// Field reading shared by the event and voiding answers: a child element's text by local name (the
// authorities' namespace prefixes vary), and its integer and date-time forms. Absent elements read
// as empty, 0 or 0 date. Never throws.
#include "TDateTime.h"
#include "TFxXmlNode.h"

#include <QString>

namespace CamposResposta {
QString Texto(const TFxXmlNode &no, const QString &nome);
int Inteiro(const TFxXmlNode &no, const QString &nome);
TDateTime DataHora(const TFxXmlNode &no, const QString &nome);
} // namespace CamposResposta
