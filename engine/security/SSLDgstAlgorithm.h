/*
 * Maps the digest setting to the platform's digest type, with SHA-1 for dgstSHA1 and any value not
 * listed.
 */
#pragma once
// The platform digest behind each TSSLDgst.
#include "DFeSSLTypes.h"
#include "DigestAlgorithm.h"

inline DigestAlgorithm AlgoritmoDoDgst(TSSLDgst dgst) {
    switch (dgst) {
    case dgstSHA256:
        return DigestAlgorithm::Sha256;
    case dgstSHA512:
        return DigestAlgorithm::Sha512;
    case dgstSHA1:
        break;
    }
    return DigestAlgorithm::Sha1;
}
