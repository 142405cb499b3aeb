/*
 * Validates CNPJ and CPF ids by length, then characters, then repetition, then the two modulo 11
 * check digits. The order matters, since allSame needs a non-empty text and checkDigit needs
 * characters already known to be allowed. Punctuation is rejected, so a formatted id has to pass
 * through ApenasLetrasENumeros first.
 */
#include "ValidadorDocumento.h"

namespace {
// Needed because an id like "11111111111" satisfies the check digits.
bool allSame(const QString &text) {
    return text.count(text.at(0)) == text.size();
}

// Modulo 11 over the given characters with weights 2..max from the right; a remainder below 2 gives
// 0. Letters count as their code minus that of '0', which is how the alphanumeric CNPJ extends the
// rule.
int checkDigit(const QString &text, int maxWeight) {
    // For "112223330001" and maximum weight 9 the sum is 102, the remainder 3 and the digit 8.
    // With that 8 appended the sum is 120, the remainder 10 and the digit 1, hence the ending
    // "81".
    int sum = 0, weight = 2;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        sum += (text.at(i).unicode() - u'0') * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    return rest < 2 ? 0 : 11 - rest;
}
} // namespace

namespace ValidadorDocumento {
QString ApenasLetrasENumeros(const QString &text) {
    QString out;
    for (const QChar c : text)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            out += c;
    return out;
}

QString ValidarCNPJ(const QString &cnpj) {
    if (cnpj.size() != 14)
        return QStringLiteral("CNPJ deve ter 14 caracteres");
    for (qsizetype i = 0; i < 14; ++i) {
        const QChar c = cnpj.at(i);
        const bool digit = c >= u'0' && c <= u'9';
        // Upper-case letters are allowed in the first 12 places only; the two check digits are
        // numeric.
        if (!(digit || (i < 12 && c >= u'A' && c <= u'Z')))
            return QStringLiteral("CNPJ com caracteres inválidos: ") + cnpj;
    }
    if (allSame(cnpj))
        return QStringLiteral("CNPJ inválido: ") + cnpj;
    const QString base = cnpj.left(12);
    const int first = checkDigit(base, 9);
    const int second = checkDigit(base + QChar(u'0' + first), 9);
    if (cnpj.at(12) != QChar(u'0' + first) || cnpj.at(13) != QChar(u'0' + second))
        return QStringLiteral("CNPJ inválido (dígito verificador): ") + cnpj;
    return QString();
}

QString ValidarCPF(const QString &cpf) {
    if (cpf.size() != 11)
        return QStringLiteral("CPF deve ter 11 dígitos");
    for (const QChar c : cpf)
        if (c < u'0' || c > u'9')
            return QStringLiteral("CPF deve ter apenas dígitos: ") + cpf;
    if (allSame(cpf))
        return QStringLiteral("CPF inválido: ") + cpf;
    const QString base = cpf.left(9);
    // With maximum weight 11 the weights never start over, as at most ten characters are summed.
    const int first = checkDigit(base, 11);
    const int second = checkDigit(base + QChar(u'0' + first), 11);
    if (cpf.at(9) != QChar(u'0' + first) || cpf.at(10) != QChar(u'0' + second))
        return QStringLiteral("CPF inválido (dígito verificador): ") + cpf;
    return QString();
}
} // namespace ValidadorDocumento
