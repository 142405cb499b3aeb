/*
 * Turns SIGTERM or SIGINT into a flag that is never cleared and that Pedido reads.
 */
#include "SinalTermino.h"

#include <csignal>

namespace {
volatile std::sig_atomic_t pedido = 0;

extern "C" void aoSinal(int) {
    pedido = 1;
}
} // namespace

void SinalTermino::Instalar() {
    std::signal(SIGTERM, aoSinal);
    std::signal(SIGINT, aoSinal);
}

bool SinalTermino::Pedido() {
    return pedido != 0;
}
