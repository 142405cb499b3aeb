// The NF-e reader on outside text (a bare NFe or an nfeProc), then the writer on what it read, as
// the application does with a document stored or received from another emitter. Any text that
// parses is also written back both ways the engine can write a tree, its own walk and libxml2's,
// which must give the same bytes.
#include "Entrada.h"
#include "LibXmlHandles_p.h"
#include "TNFeXmlReader.h"
#include "TNFeXmlWriter.h"
#include "XmlSerializacao_p.h"

#include <cstdlib>

namespace {
void escreverDosDoisModos(const QByteArray &texto) {
    XmlDocPtr doc = XmlSafe::parse(texto, nullptr);
    if (!doc)
        return;
    for (const bool comDeclaracao : {false, true}) {
        QByteArray nosso;
        if (XmlSerializacao::escreverSimples(doc.get(), comDeclaracao, nosso) &&
            nosso != XmlSerializacao::pelaLibxml2(doc.get(), comDeclaracao))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    const QByteArray texto = Entrada::Bytes(dados, tamanho);
    escreverDosDoisModos(texto);
    TNFe nfe;
    TNFeXmlReader leitor(&nfe);
    leitor.Arquivo = texto;
    bool lido = false;
    Entrada::Recusavel([&] { lido = leitor.LerXml(); });
    if (lido)
        Entrada::Recusavel([&] {
            TNFeXmlWriter escritor(nfe);
            escritor.GerarXml();
        });
    return 0;
}
