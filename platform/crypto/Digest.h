#pragma once
// Message digests over OpenSSL. Throws ECryptoError when OpenSSL refuses (it does not for the known
// digests).
#include "DigestAlgorithm.h"

#include <QByteArray>

namespace Digest {
QByteArray compute(DigestAlgorithm algorithm, const QByteArray &data);
}
