/*
 * Assembles 35 digits from fixed-width fields and appends the check digit computed over them. Each
 * field is cut or zero-padded to its width, since one extra or missing character would shift all
 * that follow.
 */
#include "DadosContingencia.h"

#include "DANFeFormato.h"
#include "TNFe.h"

#include <cmath>

// Expects decimal digits only, as characters are converted by subtracting '0'. For "123" the sum
// is 3*2 + 2*3 + 1*4 = 16, the remainder 5 and the digit 6.
int DadosContingencia::Digito(const QString &digitos) {
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += (digitos[i].unicode() - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto <= 1 ? 0 : 11 - resto;
}

QString DadosContingencia::Gerar(const TNFe &nfe) {
    const QChar zero = QLatin1Char('0');
    const bool estrangeiro =
        nfe.Dest.EnderDest.UF.trimmed().compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0;
    QString uf;
    if (estrangeiro)
        uf = QStringLiteral("99");
    else {
        // The first two digits of a municipality code are its state: 3550308 gives 35.
        const int cMun =
            nfe.Ide.tpNF == tnSaida ? nfe.Dest.EnderDest.cMun : nfe.Emit.enderEmit.cMun;
        uf = QString::number(cMun).left(2).rightJustified(2, zero);
    }
    const TFxTipoEmissao tpEmis = nfe.Ide.tpEmis;
    const bool tipoProprio =
        tpEmis == teContingencia || tpEmis == teFSDA || tpEmis == teSVCAN || tpEmis == teSVCRS;
    const QString tipo = tipoProprio ? EnumToStr(tpEmis) : QStringLiteral("0");
    const QString destinatario =
        estrangeiro ? QString(14, zero)
                    : DANFeFormato::Digitos(nfe.Dest.CNPJCPF).right(14).rightJustified(14, zero);
    // The count is in ten-thousandths, so adding 50 before dividing by 100 rounds to cents:
    // 1234550 becomes 12346.
    const qint64 centavos = (nfe.Total.ICMSTot.vNF.count() + 50) / 100;
    const QString valor = QString::number(centavos).right(14).rightJustified(14, zero);
    const QString icms =
        nfe.Total.ICMSTot.vICMS.count() != 0 ? QStringLiteral("1") : QStringLiteral("2");
    const QString st =
        nfe.Total.ICMSTot.vST.count() != 0 ? QStringLiteral("1") : QStringLiteral("2");
    const QString dia =
        nfe.Ide.dEmi == 0
            ? QStringLiteral("00")
            : QStringLiteral("%1").arg(DateTimeUtil::toQDate(nfe.Ide.dEmi).day(), 2, 10, zero);
    const QString corpo = uf + tipo + destinatario + valor + icms + st + dia;
    return corpo + QString::number(Digito(corpo));
}
