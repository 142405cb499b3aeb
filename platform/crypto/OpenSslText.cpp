/*
 * Drains the OpenSSL error queue, keeping its oldest entry, and copies a memory BIO's bytes so
 * that they outlive it.
 */
#include "OpenSslHandles_p.h"

#include <openssl/err.h>

namespace OpenSslText {
QString takeErrors(const QString &fallback) {
    QString first;
    // Entries left in the queue would surface in a later, unrelated failure.
    while (const unsigned long code = ERR_get_error()) {
        if (first.isEmpty()) {
            char buffer[256];
            ERR_error_string_n(code, buffer, sizeof buffer);
            first = QString::fromUtf8(buffer);
        }
    }
    return first.isEmpty() ? fallback : first;
}

QByteArray bioBytes(BIO *bio) {
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return size > 0 ? QByteArray(data, int(size)) : QByteArray();
}
} // namespace OpenSslText
