// The enveloped-signature check on outside XML (documents and events read back or received). The
// canonical form of the text's first elements is also taken both ways the engine can take it, its
// own walk and libxml2's, which must give the same bytes.
#include "Entrada.h"
#include "TDFeSSL.h"
#include "TDFeSSLXmlSignLibXml2.h"
#include "XmlReferencia_p.h"

#include <cstdlib>
#include <exception>

namespace {
void canonicoDosDoisModos(const QByteArray &texto) {
    XmlDocPtr doc = XmlSafe::parse(texto, nullptr, true);
    if (!doc)
        return;
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    xmlNode *assinatura = XmlReferencia::findDSig(raiz, "Signature");
    int restantes = 16;
    XmlReferencia::firstElement(raiz, [&](xmlNode *apice) {
        for (xmlNode *excluido : {assinatura, static_cast<xmlNode *>(nullptr)}) {
            QByteArray nosso;
            if (!XmlReferencia::canonicalizeSimples(apice, excluido, nosso))
                continue;
            // Where the walk gives a form, libxml2 gives the same one: it neither refuses the
            // subtree nor writes other bytes.
            QByteArray deles;
            try {
                deles =
                    XmlReferencia::canonicalizeLibxml2(doc.get(), apice, excluido, false, false);
            } catch (const std::exception &) {
                std::abort();
            }
            if (nosso != deles)
                std::abort();
        }
        return --restantes == 0;
    });
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    static TDFeSSL ssl;
    const QByteArray texto = Entrada::Bytes(dados, tamanho);
    canonicoDosDoisModos(texto);
    TDFeSSLXmlSignLibXml2 assinatura(ssl);
    QString erro;
    Entrada::Recusavel([&] { assinatura.VerificarAssinatura(texto, erro); });
    return 0;
}
