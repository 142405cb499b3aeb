#pragma once
// Runs a piece of database work and, when it fails because the server connection was lost (a
// restarted server, a dropped network) or the connection was found lost before, connects again and
// runs it once more. The clerk is told in
// Portuguese what happened instead of libpq's English text. A failure that is not a lost connection
// is raised as it came.
#include <functional>

class TFDConnection;

// Returns normally when the work succeeded (at first or after reconnecting); after the message
// "could not be re-established" raises EAbort, so that the action that asked stops quietly.
void ExecutarComReconexao(TFDConnection &conexao, const std::function<void()> &trabalho);

// The two texts shown.
extern const char *const kTextoConexaoRestabelecida;
extern const char *const kTextoConexaoPerdida;
