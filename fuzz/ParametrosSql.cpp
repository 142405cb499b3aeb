// The dataset layer's scan of SQL text for its ":name" parameters (quotes, comments, casts).
#include "Entrada.h"
#include "SqlParamScanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    Entrada::Recusavel([&] { SqlParamScanner::scan(Entrada::Texto(dados, tamanho)); });
    return 0;
}
