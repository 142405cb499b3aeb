/*
 * Builds the access key from fixed-width pieces and closes it with a check digit computed over
 * them. Drawing the numeric code is a separate step: the caller takes one from GerarCodigoNumerico
 * and hands it to Gerar, which does not test it again.
 */
#include "ChaveAcesso.h"

#include "FxValidador.h"

#include <QRandomGenerator>

namespace ChaveAcesso {
int DigitoModulo11(const QString &text) {
    int sum = 0;
    int weight = 2;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        sum += (text.at(i).unicode() - 48) * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    // For "43" the sum is 3*2 + 4*3 = 18, the remainder 7 and the digit 4.
    const int r = sum % 11;
    return r > 1 ? 11 - r : 0;
}

bool CodigoRejeitado(int codigo, int digitos) {
    if (codigo == 0)
        return true;
    // Padding comes first so that 1234567 is seen as 01234567 and caught as a run.
    const QString text = QString::number(codigo).rightJustified(digitos, u'0');
    bool repeated = true;
    for (QChar c : text)
        repeated = repeated && c == text.at(0);
    if (repeated)
        return true;
    // Ascending runs that wrap after 9: 12345678, 23456789, 34567890 ... 01234567.
    for (int start = 0; start <= 9; ++start) {
        QString run;
        for (int i = 0; i < digitos; ++i)
            run.append(QChar(u'0' + (start + i) % 10));
        if (run == text)
            return true;
    }
    return false;
}

int GerarCodigoNumerico(int nNF, int digitos, const std::function<int(int)> &sorteio) {
    // The limit is exclusive. A sorteio that keeps returning a rejected value would keep this loop
    // going forever.
    const int limite = digitos == 7 ? 9999999 : 99999999;
    for (;;) {
        const int codigo =
            sorteio ? sorteio(limite) : int(QRandomGenerator::global()->bounded(quint32(limite)));
        if (codigo != nNF && !CodigoRejeitado(codigo, digitos))
            return codigo;
    }
}

QString Gerar(int cUF, TDateTime dEmi, const QString &CNPJCPF, int modelo, int serie, int nNF,
              int tpEmis, int codigo) {
    const QDate data = DateTimeUtil::toQDate(dEmi);
    QString key;
    // Each part is padded and then cut to its width, 43 characters in all; a value too long loses
    // its leading digits, so series 1234 becomes 234.
    key += QString::number(cUF).rightJustified(2, u'0').right(2);
    key += data.toString(QStringLiteral("yyMM"));
    key += FxValidador::ApenasAlfanumericos(CNPJCPF).rightJustified(14, u'0').right(14);
    key += QString::number(modelo).rightJustified(2, u'0').right(2);
    key += QString::number(serie).rightJustified(3, u'0').right(3);
    key += QString::number(nNF).rightJustified(9, u'0').right(9);
    key += QString::number(tpEmis).right(1);
    key += QString::number(codigo).rightJustified(8, u'0').right(8);
    return key + QString::number(DigitoModulo11(key));
}
} // namespace ChaveAcesso
