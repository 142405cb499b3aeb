/*
 * Finds the running program's folder through /proc/self/exe and replaces the process image with a
 * sibling program by execv, keeping the same process and open streams.
 */
#include "Vizinho.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
bool lerPasta(char *pasta, size_t capacidade) {
    const ssize_t lidos = readlink("/proc/self/exe", pasta, capacidade);
    if (lidos <= 0)
        return false;
    // A path that fills the buffer may have been cut short: it is not used.
    if (size_t(lidos) >= capacidade) {
        // readlink succeeded here, so errno is set by hand for the message pastaPropria prints.
        errno = ENAMETOOLONG;
        return false;
    }
    // readlink writes no terminator; the capacity check above leaves room for this one.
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

const char *pastaPropria() {
    static char pasta[PATH_MAX];
    if (lerPasta(pasta, sizeof pasta))
        return pasta;
    std::fprintf(stderr, "fxnfe: não foi possível localizar a pasta do programa: %s\n",
                 std::strerror(errno));
    return nullptr;
}

int tornarSeVizinho(const char *programa, char **argv) {
    const char *pasta = pastaPropria();
    if (!pasta)
        return 2;
    char caminho[PATH_MAX + 32];
    std::snprintf(caminho, sizeof caminho, "%s/%s", pasta, programa);
    argv[0] = caminho;
    // A successful execv discards unflushed stdio buffers, so pending output must leave first.
    std::fflush(stdout);
    execv(caminho, argv);
    std::fprintf(stderr, "Não foi possível executar %s: %s\n", caminho, std::strerror(errno));
    return 2;
}
