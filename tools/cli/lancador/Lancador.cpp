// fxnfe: the command line's front door. It loads nothing but the C library, picks the program
// beside it that holds the command and becomes it, so that validating a file never pays for loading
// Qt, nor signing one for Qt's GUI, libcurl and libpq. The build says which commands each lean
// program holds; anything else, the help included, goes to fxnfe-completo.
#include "Vizinho.h"

#include <cstring>

namespace {
// Whether `comando` is one of the blank-separated words of `lista`.
bool listado(const char *lista, const char *comando) {
    const size_t tamanho = std::strlen(comando);
    for (const char *p = lista; tamanho > 0 && *p;) {
        const char *fim = std::strchr(p, ' ');
        const size_t palavra = fim ? size_t(fim - p) : std::strlen(p);
        if (palavra == tamanho && std::strncmp(p, comando, tamanho) == 0)
            return true;
        if (!fim)
            break;
        p = fim + 1;
    }
    return false;
}

const char *programaDe(const char *comando) {
    if (comando && listado(FXNFE_COMANDOS_VALIDACAO, comando))
        return "fxnfe-validacao";
    if (comando && listado(FXNFE_COMANDOS_XML, comando))
        return "fxnfe-xml";
    if (comando && listado(FXNFE_COMANDOS_ASSINATURA, comando))
        return "fxnfe-assinatura";
    return "fxnfe-completo";
}
} // namespace

int main(int argc, char **argv) {
    return tornarSeVizinho(programaDe(argc > 1 ? argv[1] : nullptr), argv);
}
