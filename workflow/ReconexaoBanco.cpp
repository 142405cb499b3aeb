#include "ReconexaoBanco.h"

#include "EDatabaseError.h"
#include "Exception.h"
#include "Mensagem.h"
#include "TFDConnection.h"

const char *const kTextoConexaoRestabelecida =
    "A conexão com o banco de dados foi perdida e foi restabelecida.";
const char *const kTextoConexaoPerdida =
    "A conexão com o banco de dados foi perdida e não pôde ser restabelecida.\n"
    "Verifique a rede e o servidor e clique em \"Selecionar\" para tentar de novo.";

void ExecutarComReconexao(TFDConnection &conexao, const std::function<void()> &trabalho) {
    // A connection already found lost (by an earlier statement) is re-established here too, and
    // said so, instead of silently by the next statement.
    if (conexao.Connected()) {
        try {
            trabalho();
            return;
        } catch (const EDatabaseError &) {
            if (conexao.Connected())
                throw;
        }
    }
    try {
        conexao.Open();
    } catch (const EDatabaseError &) {
        Mensagem(QString::fromUtf8(kTextoConexaoPerdida), Erro);
        throw EAbort();
    }
    trabalho();
    Mensagem(QString::fromUtf8(kTextoConexaoRestabelecida), Informacao);
}
