/*
 * Builds the unsigned text of a voiding request by joining strings. GerarXML puts the result of ID
 * into the Id attribute, and both ask cpfMatoGrosso, so the padded document in the id and the CPF
 * tag change together. Nothing is stored, so a change to a field shows in the next call.
 */
#include "TinutNFe.h"

#include "FxValidador.h"

namespace {
QString doisDigitosDoAno(int ano) {
    // 2024 and 24 both give 24, since the value is padded to four digits and the last two are
    // kept.
    return QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0')).mid(2, 2);
}

QString escapar(const QString &texto) {
    // The apostrophe is replaced last, so the ampersand of its entity is not escaped again.
    return texto.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&apos;"));
}
} // namespace

bool TinutNFe::cpfMatoGrosso() const {
    // Mato Grosso lets a person void numbers of the series kept for individuals.
    return cUF == 51 && FxValidador::ApenasNumeros(CNPJ).size() == 11;
}

QString TinutNFe::ID() const {
    const QString doc = FxValidador::ApenasNumeros(CNPJ);
    // The zeros bring an 11-digit CPF to the 14 places of a CNPJ, so the id has 2 + 2 + 2 + 14 + 2
    // + 3 + 9 + 9 = 43 characters with either document.
    return QStringLiteral("ID") + QStringLiteral("%1").arg(cUF, 2, 10, QLatin1Char('0')) +
           doisDigitosDoAno(ano) + (cpfMatoGrosso() ? QStringLiteral("000") + doc : doc) +
           QStringLiteral("%1").arg(modelo, 2, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(serie, 3, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(nNFIni, 9, 10, QLatin1Char('0')) +
           QStringLiteral("%1").arg(nNFFin, 9, 10, QLatin1Char('0'));
}

QByteArray TinutNFe::GerarXML() const {
    const QString doc = FxValidador::ApenasNumeros(CNPJ);
    const QString tagDoc = cpfMatoGrosso() ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    // Numbers go into the elements without padding, so series 1 is 1 here and 001 in the id.
    const QString texto =
        QStringLiteral("<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"") + Versao +
        QStringLiteral("\"><infInut Id=\"") + ID() + QStringLiteral("\"><tpAmb>") +
        (tpAmb == taProducao ? QStringLiteral("1") : QStringLiteral("2")) +
        QStringLiteral("</tpAmb><xServ>INUTILIZAR</xServ><cUF>") + QString::number(cUF) +
        QStringLiteral("</cUF><ano>") + QString::number(ano > 2000 ? ano - 2000 : ano) +
        QStringLiteral("</ano><") + tagDoc + u'>' + doc + QStringLiteral("</") + tagDoc +
        QStringLiteral("><mod>") + QString::number(modelo) + QStringLiteral("</mod><serie>") +
        QString::number(serie) + QStringLiteral("</serie><nNFIni>") + QString::number(nNFIni) +
        QStringLiteral("</nNFIni><nNFFin>") + QString::number(nNFFin) +
        QStringLiteral("</nNFFin><xJust>") + escapar(xJust.trimmed()) +
        QStringLiteral("</xJust></infInut></inutNFe>");
    return texto.toUtf8();
}
