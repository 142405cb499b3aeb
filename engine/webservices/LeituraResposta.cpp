/*
 * Reads typed values out of an answer by walking a path of child elements. Texto is built on No,
 * and the number and date readers on Texto, so a missing element turns into a null node, then an
 * empty string, then 0.
 */
#include "LeituraResposta.h"

#include <QDateTime>

namespace LeituraResposta {
TFxXmlNode No(const TFxXmlNode &no, const QString &caminho) {
    TFxXmlNode atual = no;
    // Empty parts are skipped, so an empty path runs no step and returns the node itself.
    for (const QString &nome : caminho.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (atual.isNull())
            break;
        atual = atual.ChildAnyNs(nome);
    }
    return atual;
}

QString Texto(const TFxXmlNode &no, const QString &caminho) {
    const TFxXmlNode alvo = No(no, caminho);
    return alvo.isNull() ? QString() : alvo.Content().trimmed();
}

int Inteiro(const TFxXmlNode &no, const QString &caminho) {
    return Texto(no, caminho).toInt();
}

TDateTime DataHora(const TFxXmlNode &no, const QString &caminho) {
    return DataHoraDeTexto(Texto(no, caminho));
}

TDateTime DataHoraDeTexto(const QString &texto) {
    // The offset is the authority's; the value is kept as the clock time it was written with.
    const QDateTime valor =
        QDateTime::fromString(texto.left(19), QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (valor.isValid())
        return DateTimeUtil::fromQDateTime(valor);
    // A text without a readable time, such as "2024-05-10", still gives its date; anything else
    // gives 0.
    const QDate data = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    return data.isValid() ? DateTimeUtil::fromQDate(data) : 0;
}
} // namespace LeituraResposta
