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
    try {
        trabalho();
        return;
    } catch (const EDatabaseError &) {
        if (conexao.Connected())
            throw;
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
