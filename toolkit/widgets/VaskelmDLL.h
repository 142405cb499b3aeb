#pragma once
// The external message library's Mensagem, which two input dialogs of the workflow use instead of
// the program's own: loaded at run time from the file "VaskelmDLL" in the executable's folder
// (never from a search path). When the library or its entry point is missing, the program's own
// dialog answers in its place, with the same results. Without an operator the answer comes from
// MensagemSeam. Process-wide state of the user-interface thread. Nothing throws.
#include "TTipoMensagem.h"

#include <QString>

namespace VaskelmDLL {

int Mensagem(const QString &Texto, TTipoMensagens TipoMensagem);

// The library file to load, as QLibrary takes it (without "lib" and ".so"). Setting it forgets the
// entry point found so far; the next call loads again.
void DefinirArquivo(const QString &arquivo);
QString Arquivo();

} // namespace VaskelmDLL
