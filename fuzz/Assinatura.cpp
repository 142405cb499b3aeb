// The enveloped-signature check on outside XML (documents and events read back or received).
#include "Entrada.h"
#include "TDFeSSL.h"
#include "TDFeSSLXmlSignLibXml2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    static TDFeSSL ssl;
    TDFeSSLXmlSignLibXml2 assinatura(ssl);
    QString erro;
    Entrada::Recusavel([&] { assinatura.VerificarAssinatura(Entrada::Bytes(dados, tamanho), erro); });
    return 0;
}
