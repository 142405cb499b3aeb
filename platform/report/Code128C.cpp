/*
 * Turns a string of digits into the bars and spaces of a barcode in three steps. symbols()
 * validates the digits and builds the list of symbol values, taking the check value from
 * checkSymbol(). widths() looks each value up in the table, and modules() chains the two into one
 * string of '1' and '0'. The table is indexed by symbol value, so its order must not change.
 */
#include "Code128C.h"

#include "EReportError.h"

#include <array>

namespace {

// Element widths of the 107 Code 128 symbols (bar, space, bar, space, bar, space[, bar]), ISO/IEC
// 15417 order.
constexpr std::array<const char *, 107> kWidths = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

} // namespace

int Code128C::checkSymbol(const std::vector<int> &dataValues) {
    // The start symbol goes in unweighted, and the first data value also has weight 1. For "1234"
    // the sum is 105 + 1 x 12 + 2 x 34 = 185, and 185 modulo 103 gives 82.
    int sum = kStartC;
    for (std::size_t i = 0; i < dataValues.size(); ++i)
        sum += static_cast<int>(i + 1) * dataValues[i];
    return sum % 103;
}

std::vector<int> Code128C::symbols(const QString &digits) {
    // The even length checked here is what keeps digits[i + 1] inside the string in the loop
    // below.
    if (digits.isEmpty() || digits.size() % 2 != 0)
        throw EReportError(
            QStringLiteral("Código de barras Code 128 C requer um número par de dígitos: \"%1\"")
                .arg(digits));
    std::vector<int> data;
    data.reserve(digits.size() / 2);
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const QChar hi = digits[i];
        const QChar lo = digits[i + 1];
        // Compared with the ASCII range because QChar::isDigit would also accept digits of other
        // scripts, which the subtraction below would turn into wrong values.
        if (hi < u'0' || hi > u'9' || lo < u'0' || lo > u'9')
            throw EReportError(
                QStringLiteral("Código de barras Code 128 C aceita apenas dígitos: \"%1\"")
                    .arg(digits));
        data.push_back((hi.unicode() - u'0') * 10 + (lo.unicode() - u'0'));
    }
    std::vector<int> out;
    // Three more than the data: start, check and stop. "1234" gives 105, 12, 34, 82, 106.
    out.reserve(data.size() + 3);
    out.push_back(kStartC);
    out.insert(out.end(), data.begin(), data.end());
    out.push_back(checkSymbol(data));
    out.push_back(kStop);
    return out;
}

QString Code128C::widths(int symbol) {
    if (symbol < 0 || symbol >= static_cast<int>(kWidths.size()))
        throw EReportError(QStringLiteral("Símbolo Code 128 inválido: %1").arg(symbol));
    return QString::fromLatin1(kWidths[static_cast<std::size_t>(symbol)]);
}

QString Code128C::modules(const QString &digits) {
    QString out;
    for (int symbol : symbols(digits)) {
        const QString w = widths(symbol);
        // Even positions are bars and odd ones spaces, so "212222" starts 11011. Each symbol fills
        // 11 modules and the stop 13, which makes 57 for "1234".
        for (qsizetype i = 0; i < w.size(); ++i)
            out += QString(w[i].digitValue(), i % 2 == 0 ? QLatin1Char('1') : QLatin1Char('0'));
    }
    return out;
}
