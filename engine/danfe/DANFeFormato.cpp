/*
 * Builds the printed texts from values without consulting a locale. Valor for doubles and Mascara
 * both round through Decompor, which works on decimal digits, while Valor for fixed4 uses integer
 * arithmetic. Decompor drops the sign, so its callers put it back, and only when a non-zero digit
 * is left to print. The document, CEP and phone functions first reduce or pad their input and then
 * cut it into groups.
 */
#include "DANFeFormato.h"

#include <QDateTime>
#include <cmath>

namespace {

const QChar kZero = QLatin1Char('0');

// Adds one to a string of decimal digits; "999" becomes "1000".
QString incrementar(QString digitos) {
    // The carry runs from the right: "199" turns both nines into zeros and raises the 1, giving
    // "200".
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (digitos[i] != QLatin1Char('9')) {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return digitos;
        }
        digitos[i] = kZero;
    }
    // Reached when every digit was a nine, so the result is one digit longer than the input;
    // Decompor allows for that.
    return QLatin1Char('1') + digitos;
}

// Each '*' takes the next digit and other characters are copied. Stopping once the digits run out
// avoids a dangling separator: "1234" under "****-****" gives "1234", not "1234-". Digits beyond
// the mask are dropped.
QString aplicarMascara(const QString &digitos, const QString &mascara) {
    QString saida;
    qsizetype usado = 0;
    for (const QChar c : mascara) {
        if (c == QLatin1Char('*')) {
            if (usado >= digitos.size())
                break;
            saida += digitos[usado++];
        } else {
            if (usado >= digitos.size())
                break;
            saida += c;
        }
    }
    return saida;
}

} // namespace

void DANFeFormato::Decompor(double valor, int casas, QString &inteiro, QString &decimais) {
    casas = qBound(0, casas, 10);
    inteiro = QStringLiteral("0");
    decimais = QString(casas, kZero);
    // NaN and infinity leave with the zero set above, as a plain zero does.
    if (!std::isfinite(valor) || valor == 0)
        return;
    // A double carries 15 significant digits; rounding those first keeps 1.005 from becoming
    // 1.00 because of its binary tail.
    const QString e = QString::number(std::fabs(valor), 'e', 14);
    const qsizetype posE = e.indexOf(QLatin1Char('e'));
    QString mantissa = e.left(posE);
    mantissa.remove(QLatin1Char('.'));
    // 1234.5 arrives as "1.23450000000000e+03": the mantissa becomes 15 bare digits, the exponent
    // 3, and the point falls after 4 digits.
    const int expoente = e.mid(posE + 1).toInt();
    // mantissa = d0 d1 ... d14, value = d0.d1...d14 x 10^expoente
    QString todos; // every digit, with the point after `pontoEm` digits
    qsizetype pontoEm = 0;
    if (expoente >= 0) {
        todos = mantissa;
        pontoEm = expoente + 1;
        // Large values have more integer digits than the mantissa holds: 1e20 needs 21, so six
        // zeros are added.
        while (todos.size() < pontoEm)
            todos += kZero;
    } else {
        // 0.05 has exponent -2: one zero goes before the mantissa and one more serves as the
        // integer part, giving "00500..." with the point after the first digit.
        todos = QString(-expoente - 1, kZero) + mantissa;
        todos.prepend(kZero);
        pontoEm = 1;
    }
    // The extra digit guarantees that the rounding digit read below exists.
    while (todos.size() < pontoEm + casas + 1)
        todos += kZero;
    // For 1.005 with two decimals this keeps "100"; the next digit is 5, so it becomes "101", that
    // is 1.01.
    QString mantido = todos.left(pontoEm + casas);
    if (todos[pontoEm + casas] >= QLatin1Char('5'))
        mantido = incrementar(mantido);
    // Counted from the right because a carry may have lengthened the number: 9.995 goes from "999"
    // to "1000" and splits into "10" and "00".
    const qsizetype corte = mantido.size() - casas;
    inteiro = mantido.left(corte);
    decimais = mantido.mid(corte);
    while (inteiro.size() > 1 && inteiro[0] == kZero)
        inteiro.remove(0, 1);
}

QString DANFeFormato::Agrupar(const QString &inteiro) {
    QString saida;
    const qsizetype n = inteiro.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot precedes a digit when the digits still to come, itself included, are a multiple of
        // three: "1234567" gets one at index 1 and one at index 4. The i > 0 test prevents a
        // leading dot.
        if (i > 0 && (n - i) % 3 == 0)
            saida += QLatin1Char('.');
        saida += inteiro[i];
    }
    return saida;
}

QString DANFeFormato::Valor(double valor, int casas) {
    QString inteiro, decimais;
    Decompor(valor, casas, inteiro, decimais);
    // Tests the rounded digits, not the value, so -0.001 prints "0,00" without a minus.
    const bool zero = (inteiro + decimais).count(kZero) == (inteiro + decimais).size();
    QString texto = Agrupar(inteiro);
    if (!decimais.isEmpty())
        texto += QLatin1Char(',') + decimais;
    return valor < 0 && !zero ? QLatin1Char('-') + texto : texto;
}

QString DANFeFormato::Valor(fixed4 valor, int casas) {
    casas = qBound(0, casas, 4);
    // Exact on the ten-thousandths, so money never meets a binary rounding.
    qint64 divisor = 1;
    // Two decimals give a divisor of 100, four give 1, in which case nothing is rounded.
    for (int i = casas; i < 4; ++i)
        divisor *= 10;
    // Rounding on the absolute count sends halves away from zero for both signs: -1.2350 is 12350,
    // plus 50, over 100, which is 124 and prints "-1,24".
    const qint64 absoluto = valor.count() < 0 ? -valor.count() : valor.count();
    const qint64 arredondado = (absoluto + divisor / 2) / divisor;
    qint64 escala = 1;
    for (int i = 0; i < casas; ++i)
        escala *= 10;
    QString texto = Agrupar(QString::number(arredondado / escala));
    if (casas > 0)
        texto +=
            QLatin1Char(',') + QStringLiteral("%1").arg(arredondado % escala, casas, 10, kZero);
    return valor.count() < 0 && arredondado != 0 ? QLatin1Char('-') + texto : texto;
}

QString DANFeFormato::Mascara(double valor, const QString &mascara) {
    const qsizetype ponto = mascara.indexOf(QLatin1Char('.'));
    int obrigatorias = 0;
    int opcionais = 0;
    if (ponto >= 0)
        for (qsizetype i = ponto + 1; i < mascara.size(); ++i) {
            // A hash followed by a later zero counts as required, since the zero's position must
            // be printed: "0.#0" has two required decimals, "0.00##" two required and two
            // optional.
            if (mascara[i] == kZero)
                obrigatorias += 1 + opcionais, opcionais = 0;
            else if (mascara[i] == QLatin1Char('#'))
                ++opcionais;
        }
    // Only the part before the point is searched for the comma; the mask's count of integer digits
    // has no effect.
    const bool agrupar =
        mascara.left(ponto >= 0 ? ponto : mascara.size()).contains(QLatin1Char(','));
    QString inteiro, decimais;
    Decompor(valor, obrigatorias + opcionais, inteiro, decimais);
    // Rounding uses all the decimals first, then optional trailing zeros go: under "0.00##", 1.5
    // gives "1,50" and 1.2345 gives "1,2345".
    while (decimais.size() > obrigatorias && decimais.endsWith(kZero))
        decimais.chop(1);
    QString texto = agrupar ? Agrupar(inteiro) : inteiro;
    if (!decimais.isEmpty())
        texto += QLatin1Char(',') + decimais;
    const bool zero = (inteiro + decimais).count(kZero) == (inteiro + decimais).size();
    return valor < 0 && !zero ? QLatin1Char('-') + texto : texto;
}

QString DANFeFormato::NumeroDocumento(int nNF, bool formatar) {
    if (!formatar)
        return QString::number(nNF);
    // Groups are cut from the right, so a ten-digit number keeps its extra digit in the first
    // group: 1234567890 gives "1234.567.890".
    const QString d = QStringLiteral("%1").arg(nNF, 9, 10, kZero);
    return d.left(d.size() - 6) + QLatin1Char('.') + d.mid(d.size() - 6, 3) + QLatin1Char('.') +
           d.right(3);
}

QString DANFeFormato::Serie(int serie) {
    return QStringLiteral("%1").arg(serie, 3, 10, kZero);
}

QString DANFeFormato::CNPJCPF(const QString &documento) {
    QString s;
    // Punctuation already present is removed first, so a formatted document comes out the same.
    // Letters are kept, in upper case.
    for (const QChar c : documento)
        if (c.isLetterOrNumber())
            s += c.toUpper();
    if (s.size() == 11)
        return s.left(3) + QLatin1Char('.') + s.mid(3, 3) + QLatin1Char('.') + s.mid(6, 3) +
               QLatin1Char('-') + s.mid(9, 2);
    if (s.size() >= 12 && s.size() <= 14) {
        s = s.rightJustified(14, kZero);
        return s.left(2) + QLatin1Char('.') + s.mid(2, 3) + QLatin1Char('.') + s.mid(5, 3) +
               QLatin1Char('/') + s.mid(8, 4) + QLatin1Char('-') + s.mid(12, 2);
    }
    return documento;
}

QString DANFeFormato::CEP(int cep) {
    if (cep <= 0)
        return {};
    QString d = QString::number(cep);
    // Up to five digits are taken as the prefix alone, and the suffix becomes 000: 1234 gives
    // "01234-000". Six or seven digits are a full CEP that lost leading zeros: 1234567 gives
    // "01234-567".
    if (d.size() <= 5)
        d = d.rightJustified(5, kZero) + QStringLiteral("000");
    else
        d = d.rightJustified(8, kZero);
    return d.left(5) + QLatin1Char('-') + d.mid(5);
}

QString DANFeFormato::Fone(const QString &fone) {
    // The digits with their leading zeros are kept aside, because the toll-free test needs to know
    // whether there was one.
    const QString original = Digitos(fone);
    QString d = original;
    while (d.startsWith(kZero))
        d.remove(0, 1);
    if (d.isEmpty())
        return {};
    const qsizetype n = d.size();
    // "08001234567" leaves "8001234567", ten digits with "00" after the first. Without this case,
    // which must precede the general ten-digit one, it would print as area code 80.
    if (n == 10 && original.startsWith(kZero) && d.mid(1, 2) == QLatin1String("00"))
        // Toll-free and shared-cost numbers (0800, 0300...) keep their leading zero.
        return aplicarMascara(kZero + d, QStringLiteral("****-***-****"));
    if (n <= 8)
        return aplicarMascara(d, QStringLiteral("****-****"));
    if (n == 9)
        return aplicarMascara(d, QStringLiteral("*****-****"));
    if (n == 10)
        return aplicarMascara(d, QStringLiteral("(**)****-****"));
    if (n == 11)
        return aplicarMascara(d, QStringLiteral("(**)*****-****"));
    if (n == 12)
        return aplicarMascara(d, QStringLiteral("+**(**)****-****"));
    // From 13 digits on, the first two are the country code, and zeros between it and the area
    // code are dropped: 55011987654321 gives "+55(11)98765-4321".
    QString resto = d.mid(2);
    while (resto.startsWith(kZero))
        resto.remove(0, 1);
    return aplicarMascara(d.left(2) + resto, QStringLiteral("+**(**)*****-****"));
}

QString DANFeFormato::EmGruposDeQuatro(const QString &digitos) {
    QString saida;
    for (qsizetype i = 0; i < digitos.size(); i += 4) {
        if (i > 0)
            saida += QLatin1Char(' ');
        saida += digitos.mid(i, 4);
    }
    return saida;
}

QString DANFeFormato::ChaveAgrupada(const QString &chave) {
    return EmGruposDeQuatro(Digitos(chave));
}

QString DANFeFormato::Digitos(const QString &texto) {
    QString saida;
    // The explicit range admits ASCII digits only, unlike QChar::isDigit, which accepts those of
    // other scripts.
    for (const QChar c : texto)
        if (c >= kZero && c <= QLatin1Char('9'))
            saida += c;
    return saida;
}

QString DANFeFormato::Data(TDateTime data) {
    if (data == 0)
        return {};
    return DateTimeUtil::toQDate(data).toString(QStringLiteral("dd/MM/yyyy"));
}

QString DANFeFormato::DataHora(TDateTime dataHora) {
    if (dataHora == 0)
        return {};
    return DateTimeUtil::toWallClock(dataHora).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString DANFeFormato::Hora(TDateTime dataHora) {
    if (dataHora == 0)
        return {};
    return DateTimeUtil::toDateAndTime(dataHora).second.toString(QStringLiteral("HH:mm:ss"));
}
