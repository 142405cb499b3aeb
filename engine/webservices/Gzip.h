#pragma once
// gzip (RFC 1952) compression for the compressed authorisation batch. Raises EFxDFeException when
// zlib fails.
#include <QByteArray>

namespace Gzip {
QByteArray Compactar(const QByteArray &dados);
}
