// The import of a PFX file brought by the operator; the password is the test PKI's, so that its files
// (seeds) get past the integrity check into the key and certificate bags.
#include "Entrada.h"
#include "Pkcs12Bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho) {
    Entrada::Recusavel([&] { Pkcs12Bundle::parse(Entrada::Bytes(dados, tamanho), QStringLiteral("trevix-test")); });
    return 0;
}
