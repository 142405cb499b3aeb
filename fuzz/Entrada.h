#pragma once
// What every harness shares: the input as Qt bytes and text, and the rule that an input refused
// with one of the engine's exceptions is a normal outcome; anything else (a crash, a leak, an
// abort, an allocation above the limit) is what the fuzzer is looking for.
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <exception>

namespace Entrada {
inline QByteArray Bytes(const uint8_t *dados, size_t tamanho) {
    return QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
}
inline QString Texto(const uint8_t *dados, size_t tamanho) {
    return QString::fromUtf8(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
}
template <typename F> void Recusavel(F &&f) {
    try {
        f();
    } catch (const std::exception &) {
    }
}
} // namespace Entrada
