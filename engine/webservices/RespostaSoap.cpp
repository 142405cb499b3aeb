#include "RespostaSoap.h"

#include <QRegularExpression>
#include <QString>

namespace RespostaSoap {
QByteArray Extrair(const QByteArray &resposta, const QStringList &elementos) {
    const QString texto = QString::fromUtf8(resposta);
    for (const QString &nome : elementos) {
        const QString escapado = QRegularExpression::escape(nome);
        const QRegularExpression inicio(QStringLiteral("<(?:[\\w.-]+:)?") + escapado +
                                            QStringLiteral("(?:\\s[^>]*)?>"),
                                        QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch a = inicio.match(texto);
        if (!a.hasMatch() || a.captured().endsWith(QStringLiteral("/>")))
            continue;
        const QRegularExpression fim(QStringLiteral("</(?:[\\w.-]+:)?") + escapado +
                                         QStringLiteral("\\s*>"),
                                     QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch b = fim.match(texto, a.capturedEnd());
        if (!b.hasMatch())
            continue;
        return texto.mid(a.capturedEnd(), b.capturedStart() - a.capturedEnd()).trimmed().toUtf8();
    }
    return {};
}

QList<QByteArray> Elementos(const QByteArray &texto, const QString &nome) {
    QList<QByteArray> encontrados;
    const QByteArray abre = "<" + nome.toUtf8();
    const QByteArray fecha = "</" + nome.toUtf8() + ">";
    qsizetype pos = 0;
    while ((pos = texto.indexOf(abre, pos)) >= 0) {
        const qsizetype depois = pos + abre.size();
        const char c = depois < texto.size() ? texto.at(depois) : '\0';
        // "<protNFe" must not match "<protNFeX".
        if (c != '>' && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            pos = depois;
            continue;
        }
        const qsizetype fim = texto.indexOf(fecha, depois);
        if (fim < 0)
            break;
        encontrados << texto.mid(pos, fim + fecha.size() - pos);
        pos = fim + fecha.size();
    }
    return encontrados;
}
} // namespace RespostaSoap
