// The service-address table as an installation may edit it, and the resolution of one service
// through its "Usar" chain.
#include "Entrada.h"
#include "TServicosIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    Entrada::Recusavel([&] {
        const TServicosIni tabela(Entrada::Bytes(dados, tamanho), QStringLiteral("FxNFeServicos"));
        for (const char *secao : {"NFe_SP_H", "NFe_SVRS_H", "NFe_AN_P"})
            Entrada::Recusavel([&] {
                tabela.LerServico(QString::fromLatin1(secao), QStringLiteral("NfeStatusServico"), 4.0);
            });
    });
    return 0;
}
