/*
 * Checks document numbers, product codes, states, municipalities and countries by format and
 * arithmetic alone, with no look-up outside the tables here. The validators that return text give
 * an empty string for a valid value and a message otherwise, so callers test isEmpty; the others
 * return a plain bool. The functions hold no changing state and can be called in any order.
 */
#include "FxValidador.h"

#include <array>
#include <utility>

namespace {
// The size is part of the type, so adding an entry means raising 27 as well. Codes and
// abbreviations are both unique, which lets the table be searched in either direction.
constexpr std::array<std::pair<int, const char *>, 27> states{{
    {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"},
    {21, "MA"}, {22, "PI"}, {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"},
    {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"}, {33, "RJ"}, {35, "SP"}, {41, "PR"},
    {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"},
}};

// An empty text counts as all the same; the callers have checked the length before.
bool allSame(const QString &s) {
    for (QChar c : s)
        if (c != s.at(0))
            return false;
    return true;
}

// Modulo-11 digit over character values (code minus 48), weights 2..maxWeight from the right.
int modulo11(const QString &text, int maxWeight) {
    // With a maxWeight of 9 the weights start again at 2 after eight characters. With 11 they
    // never wrap for a CPF, whose ten digits at most reach exactly 11.
    int sum = 0;
    int weight = 2;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        sum += (text.at(i).unicode() - 48) * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}
} // namespace

namespace FxValidador {
QString ApenasAlfanumericos(const QString &text) {
    QString out;
    // Plain ASCII ranges, so accented letters and digits of other scripts are dropped.
    for (QChar c : text)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            out.append(c);
    return out;
}

QString ApenasNumeros(const QString &text) {
    QString out;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

QString ValidarCNPJ(const QString &value) {
    // Lower-case letters are accepted by raising them first, which also matters for the digit: "A"
    // counts as 17. Punctuation is not removed here and fails the length test.
    const QString cnpj = value.toUpper();
    if (cnpj.size() != 14)
        return QStringLiteral("CNPJ deve ter 14 caracteres");
    for (int i = 0; i < 14; ++i) {
        const QChar c = cnpj.at(i);
        const bool digit = c >= u'0' && c <= u'9';
        const bool letter = c >= u'A' && c <= u'Z';
        // The alphanumeric CNPJ allows letters in its first twelve characters; check digits stay
        // digits.
        if (!(digit || (letter && i < 12)))
            return QStringLiteral("CNPJ com caracteres inválidos");
    }
    if (allSame(cnpj))
        return QStringLiteral("CNPJ inválido");
    const int d1 = modulo11(cnpj.left(12), 9);
    // Uses the first digit as computed, not as typed, so both can be compared together at the end.
    const int d2 = modulo11(cnpj.left(12) + QString::number(d1), 9);
    if (cnpj.mid(12) != QString::number(d1) + QString::number(d2))
        return QStringLiteral("CNPJ com dígito verificador inválido");
    return {};
}

QString ValidarCPF(const QString &cpf) {
    if (cpf.size() != 11 || ApenasNumeros(cpf) != cpf)
        return QStringLiteral("CPF deve ter 11 dígitos");
    // Repeated digits pass the arithmetic and need their own refusal: for eleven 1s the sums are
    // 54 and 65, both leave 10, and both digits come out as 1.
    if (allSame(cpf))
        return QStringLiteral("CPF inválido");
    const int d1 = modulo11(cpf.left(9), 11);
    const int d2 = modulo11(cpf.left(10), 11);
    if (cpf.mid(9) != QString::number(d1) + QString::number(d2))
        return QStringLiteral("CPF com dígito verificador inválido");
    return {};
}

QString ValidarGTIN(const QString &gtin) {
    const int n = int(gtin.size());
    if (n != 8 && n != 12 && n != 13 && n != 14)
        return QStringLiteral("GTIN com tamanho inválido");
    if (ApenasNumeros(gtin) != gtin)
        return QStringLiteral("GTIN com caracteres inválidos");
    int sum = 0;
    // Weights run 3, 1, 3 from the digit beside the check digit leftwards, so one loop serves all
    // four lengths. For 12345670 the sum is 60 and the digit 0.
    for (int i = n - 2, weight = 3; i >= 0; --i, weight = weight == 3 ? 1 : 3)
        sum += (gtin.at(i).unicode() - '0') * weight;
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    if ((10 - sum % 10) % 10 != gtin.at(n - 1).unicode() - '0')
        return QStringLiteral("GTIN com dígito verificador inválido");
    return {};
}

int UFParaCodigo(const QString &uf) {
    for (const auto &[code, name] : states)
        if (uf.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return code;
    // No state has code 0, so it can stand for not found.
    return 0;
}

QString CodigoParaUF(int cUF) {
    for (const auto &[code, name] : states)
        if (code == cUF)
            return QString::fromLatin1(name);
    return {};
}

bool ValidarCodigoUF(int cUF) {
    return !CodigoParaUF(cUF).isEmpty();
}

bool ValidarUF(const QString &uf, bool aceitarExterior) {
    // "EX" is not in the table and, unlike the states, must be in upper case.
    return UFParaCodigo(uf) != 0 || (aceitarExterior && uf == QLatin1String("EX"));
}

bool ValidarMunicipio(int cMun) {
    // Accepted ahead of the other tests, since its leading 99 is no state code.
    if (cMun == 9999999)
        return true;
    // The range guarantees the seven digits indexed below, and dividing by 100000 leaves the
    // state: 3550308 gives 35.
    if (cMun < 1000000 || cMun > 9999999 || !ValidarCodigoUF(cMun / 100000))
        return false;
    // Codes the IBGE issued before its check-digit rule; they stay valid as they are.
    static const int exceptions[] = {2201919, 2202251, 2201988, 2611533, 3117836,
                                     3152131, 4305871, 5203939, 5203962};
    for (int e : exceptions)
        if (e == cMun)
            return true;
    const QString digits = QString::number(cMun);
    int sum = 0;
    for (int i = 0; i < 6; ++i) {
        int product = (digits.at(i).unicode() - '0') * (i % 2 == 0 ? 1 : 2);
        // Taking 9 from a two-digit product equals adding its digits. For 3550308 the terms are 3,
        // 1, 5, 0, 3 and 0, the sum is 12 and the digit 8.
        sum += product > 9 ? product - 9 : product;
    }
    return (10 - sum % 10) % 10 == digits.at(6).unicode() - '0';
}

bool ValidarCodigoPais(int cPais) {
    // A range test only; it does not tell whether a country has the code.
    return cPais > 0 && cPais <= 9999;
}
} // namespace FxValidador
