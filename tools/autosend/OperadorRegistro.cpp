/*
 * Writes log lines and messages to standard error, flushing after each line, and drops blank
 * lines.
 */
#include "OperadorRegistro.h"

#include "FormMensLayout.h"

#include <QDateTime>
#include <cstdio>

void OperadorRegistro::Log(const QString &linha) {
    if (linha.trimmed().isEmpty())
        return;
    const QString texto =
        QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + linha + '\n';
    std::fputs(texto.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

// The layout supplies both caption and answer. CR LF pairs become slashes, so "a\r\nb" is logged
// as "a / b" after the caption.
int OperadorRegistro::Mensagem(const QString &texto, TTipoMensagens tipo) {
    FormMensLayout layout;
    layout.Aplicar(tipo);
    const int resposta = layout.ResultadoSemOperador();
    // A message of several lines stays one log entry.
    Log(QStringLiteral("%1: %2").arg(
        layout.Caption(), QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral(" / "))));
    return resposta;
}
