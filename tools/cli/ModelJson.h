#pragma once
// The document model as JSON: every filled field under its layout name, groups as objects, lists as
// arrays. A field counts as filled when it differs from its empty value; code lists print their
// code, date-times their ISO text. Never throws.
#include "TNFe.h"

#include <QJsonObject>

namespace ModelJson {
QJsonObject toJson(TNFe &nfe);
} // namespace ModelJson
