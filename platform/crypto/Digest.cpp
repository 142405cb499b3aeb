/*
 * Hashes a whole buffer in one OpenSSL call, using a stack buffer big enough for the longest
 * digest and returning only the bytes written, such as 32 for Sha256.
 */
#include "Digest.h"

#include "DigestAlgorithm_p.h"
#include "ECryptoError.h"
#include "OpenSslHandles_p.h"

namespace Digest {
QByteArray compute(DigestAlgorithm algorithm, const QByteArray &data) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), md, &size, evpDigest(algorithm),
                   nullptr) != 1)
        throw ECryptoError(
            OpenSslText::takeErrors(QStringLiteral("Falha ao calcular o resumo (hash)")));
    return QByteArray(reinterpret_cast<const char *>(md), int(size));
}
} // namespace Digest
