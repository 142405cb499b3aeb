#pragma once
// Code 128 in code set C (two digits per symbol), the symbology of the access-key barcodes: start C
// (105), one symbol per pair of digits, the modulo-103 check symbol and the stop pattern.
// Stateless; throws EReportError for data that set C cannot carry (a non-digit or an odd number of
// digits).
#include <QString>
#include <vector>

class Code128C {
public:
    static constexpr int kStartC = 105;
    static constexpr int kStop = 106;
    static constexpr int kQuietZoneModules = 10;

    // Symbol values in print order: start, data pairs, check symbol, stop.
    static std::vector<int> symbols(const QString &digits);
    // The check symbol: (105 + sum of position x value) modulo 103, positions counted from 1.
    static int checkSymbol(const std::vector<int> &dataValues);
    // The bar and space widths (in modules) of one symbol value, bar first; the stop has seven.
    static QString widths(int symbol);
    // The whole code as modules, '1' a bar module and '0' a space module, without quiet zones.
    static QString modules(const QString &digits);
};
