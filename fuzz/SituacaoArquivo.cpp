// The send workflow's reading of a situation file (the consultation's answer as saved), which it
// reads as text.
#include "Entrada.h"
#include "SituacaoNFeXML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    Entrada::Recusavel([&] { SituacaoNFeXML::Analisar(Entrada::Texto(dados, tamanho)); });
    return 0;
}
