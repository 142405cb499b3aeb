/*
 * Maps each enum value to OpenSSL's own static digest object, which callers must not free; Sha1
 * falls out to the last return.
 */
#pragma once
// Private: the OpenSSL digest behind each DigestAlgorithm.
#include "DigestAlgorithm.h"

#include <openssl/evp.h>

inline const EVP_MD *evpDigest(DigestAlgorithm algorithm) {
    switch (algorithm) {
    case DigestAlgorithm::Sha256:
        return EVP_sha256();
    case DigestAlgorithm::Sha512:
        return EVP_sha512();
    case DigestAlgorithm::Sha1:
        break;
    }
    return EVP_sha1();
}
