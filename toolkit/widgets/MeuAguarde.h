#pragma once
// A wait notice: shows Mensagem in a small green window for DelayMiliSegundos milliseconds while
// the calling thread waits, then removes it. The window exists only during the call, also when
// something fails. Without a widget application the notice goes to standard error and the wait
// still happens. Nothing throws of its own.
#include <QString>

void MeuAguarde(const QString &Mensagem, int DelayMiliSegundos);
