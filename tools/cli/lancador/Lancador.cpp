// fxnfe: the command line's front door. It loads nothing but the C library, picks the program
// beside it that holds the command and becomes it, so that validating a file never pays for loading
// OpenSSL, nor signing one for Qt's GUI, libcurl and libpq. The build says which commands each lean
// program holds; anything else, the help included, goes to fxnfe-completo.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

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
    if (comando && listado(FXNFE_COMANDOS_XML, comando))
        return "fxnfe-xml";
    if (comando && listado(FXNFE_COMANDOS_ASSINATURA, comando))
        return "fxnfe-assinatura";
    return "fxnfe-completo";
}

// The folder this program was started from, with the links in /usr/bin resolved.
bool pastaPropria(char *pasta, size_t capacidade) {
    const ssize_t lidos = readlink("/proc/self/exe", pasta, capacidade);
    if (lidos <= 0)
        return false;
    // A path that fills the buffer may have been cut short: it is not used.
    if (size_t(lidos) >= capacidade) {
        errno = ENAMETOOLONG;
        return false;
    }
    pasta[lidos] = '\0';
    char *barra = std::strrchr(pasta, '/');
    if (!barra) {
        errno = ENOENT;
        return false;
    }
    *barra = '\0';
    return true;
}
} // namespace

int main(int argc, char **argv) {
    char pasta[PATH_MAX];
    char caminho[PATH_MAX + 32];
    if (!pastaPropria(pasta, sizeof pasta)) {
        std::fprintf(stderr, "fxnfe: não foi possível localizar a pasta do programa: %s\n",
                     std::strerror(errno));
        return 2;
    }
    std::snprintf(caminho, sizeof caminho, "%s/%s", pasta,
                  programaDe(argc > 1 ? argv[1] : nullptr));
    argv[0] = caminho;
    execv(caminho, argv);
    std::fprintf(stderr, "Não foi possível executar %s: %s\n", caminho, std::strerror(errno));
    return 2;
}
