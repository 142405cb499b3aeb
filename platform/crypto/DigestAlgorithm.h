#pragma once
// Digests the signature code can use; RSA signatures are made over them with PKCS #1 v1.5 padding.
enum class DigestAlgorithm { Sha1, Sha256, Sha512 };
