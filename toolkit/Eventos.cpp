/*
 * Defines the process-wide variables and keeps a borrowed connection pointer. SetConnection has to
 * run before the first DefaultConnection call, which throws rather than dereference a null
 * pointer.
 */
#include "Eventos.h"

#include "Exception.h"

namespace Eventos {
int ColAntDBGridBL = 0;
bool NaoPassouOnEnter = false;
bool BotaoAtivo = false;
QString ConteudoDBEditAntLook;
QString UsuarioLogado;
QString IPServidor;
QString BancoDados;

namespace {
TFDConnection *g_connection = nullptr;
}

void SetConnection(TFDConnection *connection) {
    g_connection = connection;
}

TFDConnection &DefaultConnection() {
    if (!g_connection)
        throw Exception(QStringLiteral("Nenhuma conexão com o banco de dados foi configurada."));
    return *g_connection;
}
} // namespace Eventos
