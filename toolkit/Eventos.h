#pragma once
// The shared database and field helpers of unit Eventos, with its process-wide variables.
// The variables live in namespace Eventos because the start-up values of the main window carry some
// of the same names (UsuarioLogado) and are other variables. The free functions are in the headers
// included below.
#include "EmptyMarkers.h"
#include "EventosBanco.h"
#include "EventosCampo.h"
#include "EventosDigitos.h"
#include "EventosValor.h"

#include <QString>

class TFDConnection;

namespace Eventos {
// Index of the last search column of the list forms; starts at 0.
extern int ColAntDBGridBL;
// The next entry into a lookup code field shall record that field's state; starts false.
extern bool NaoPassouOnEnter;
// A list form of the lookup controller is open.
extern bool BotaoAtivo;
// The code text recorded at the last recorded entry into a lookup code field.
extern QString ConteudoDBEditAntLook;
// Declared for the grid export; nothing in this system assigns them, so they stay empty.
extern QString UsuarioLogado;
extern QString IPServidor;
extern QString BancoDados;

// The data module hands its connection over once it exists; ExecutaQuery and EncontraValor run on
// it. The connection is not owned. DefaultConnection raises Exception while none is set.
void SetConnection(TFDConnection *connection);
TFDConnection &DefaultConnection();
} // namespace Eventos
