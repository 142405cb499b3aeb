// The list forms' rewrite of their query for a new search column and direction, on SQL text as a
// form's definition may hold it. The first byte picks the variant and the direction.
#include "Entrada.h"
#include "ReescritaSqlLista.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    if (tamanho < 1)
        return 0;
    const QString sql = Entrada::Texto(dados + 1, tamanho - 1);
    const auto variante = VarianteReescrita(dados[0] % 4);
    const QString direcao = dados[0] & 4 ? kDesc : QString();
    Entrada::Recusavel([&] {
        ReescreverSqlLista(sql, QStringLiteral("PARNOME"), direcao, variante);
        DirecaoTecla(sql, dados[0] & 8);
        DirecaoTitulo(sql, dados[0] & 16);
        DirecaoTituloL2(sql, dados[0] & 32);
    });
    return 0;
}
