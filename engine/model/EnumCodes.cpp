/*
 * Backs StrToEnum with one comparison, in which an empty text equals only an empty code.
 */
#include "EnumCodes.h"

namespace EnumCodesDetail {
bool sameCode(const QString &text, const char *code) {
    return QString::compare(text, QLatin1String(code), Qt::CaseInsensitive) == 0;
}
} // namespace EnumCodesDetail
