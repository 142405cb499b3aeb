#pragma once
// Every message, warning and question of the program: shows Texto in the message dialog with the
// buttons, icon and caption of the kinds in TipoMensagem and returns the button that closed it: 6
// yes, 7 no, 1 OK, 2 cancel (also Esc and the close box). Line breaks may be CR LF, CR or LF.
// Without an operator the answer comes from MensagemSeam. Raises nothing of its own; the dialog is
// gone before anything raised on the way reaches the caller.
#include "TTipoMensagem.h"

#include <QString>

int Mensagem(const QString &Texto, TTipoMensagens TipoMensagem);
