// The NF-e reader on outside text (a bare NFe or an nfeProc), then the writer on what it read, as
// the application does with a document stored or received from another emitter.
#include "Entrada.h"
#include "TNFeXmlReader.h"
#include "TNFeXmlWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    TNFe nfe;
    TNFeXmlReader leitor(&nfe);
    leitor.Arquivo = Entrada::Bytes(dados, tamanho);
    bool lido = false;
    Entrada::Recusavel([&] { lido = leitor.LerXml(); });
    if (lido)
        Entrada::Recusavel([&] {
            TNFeXmlWriter escritor(nfe);
            escritor.GerarXml();
        });
    return 0;
}
