#pragma once
// Decimal text of the numbers written into XML: '.' (or the configured separator), no thousands
// separator, a fixed count of decimals, rounded to nearest with halves away from zero. Doubles are
// taken at 15 significant digits, as the original's floating values were, so 0.1 + 0.2 writes as
// 0.30; fixed4 and decimal10 values are exact. Never throws.
#include <QString>

class decimal10;
class fixed4;

struct TXmlDecimal {
    QString text;   // the rendered number
    bool digitsCut; // non-zero digits beyond the allowed decimals were rounded away
    bool integral;  // the value has no fractional part
};

namespace XmlDecimal {
TXmlDecimal format(double value, int decimals, QChar separator = u'.');
TXmlDecimal format(const fixed4 &value, int decimals, QChar separator = u'.');
TXmlDecimal format(const decimal10 &value, int decimals, QChar separator = u'.');
TXmlDecimal formatInteger(qint64 value, int decimals, QChar separator = u'.');
} // namespace XmlDecimal
