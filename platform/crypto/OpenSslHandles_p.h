#pragma once
// Private to platform/crypto: owners for OpenSSL handles, and the text of OpenSSL's error queue.
// A raw handle is wrapped on the line that obtains it; owners are move-only.
#include <QString>
#include <memory>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

struct BioDeleter {
    void operator()(BIO *p) const { BIO_free_all(p); }
};
struct X509Deleter {
    void operator()(X509 *p) const { X509_free(p); }
};
struct EvpPkeyDeleter {
    void operator()(EVP_PKEY *p) const { EVP_PKEY_free(p); }
};
struct EvpMdCtxDeleter {
    void operator()(EVP_MD_CTX *p) const { EVP_MD_CTX_free(p); }
};
struct Pkcs12Deleter {
    void operator()(PKCS12 *p) const { PKCS12_free(p); }
};
struct X509StackDeleter {
    void operator()(STACK_OF(X509) * p) const { sk_X509_pop_free(p, X509_free); }
};
struct GeneralNamesDeleter {
    void operator()(GENERAL_NAMES *p) const { GENERAL_NAMES_free(p); }
};

using BioPtr = std::unique_ptr<BIO, BioDeleter>;
using X509Ptr = std::unique_ptr<X509, X509Deleter>;
using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, EvpPkeyDeleter>;
using EvpMdCtxPtr = std::unique_ptr<EVP_MD_CTX, EvpMdCtxDeleter>;
using Pkcs12Ptr = std::unique_ptr<PKCS12, Pkcs12Deleter>;
using X509StackPtr = std::unique_ptr<STACK_OF(X509), X509StackDeleter>;
using GeneralNamesPtr = std::unique_ptr<GENERAL_NAMES, GeneralNamesDeleter>;

namespace OpenSslText {
// Empties OpenSSL's error queue of this thread and returns its first reason text (library wording,
// which never carries key material or passwords), or fallback when the queue is empty.
QString takeErrors(const QString &fallback = QString());
// A memory BIO's whole content.
QByteArray bioBytes(BIO *bio);
} // namespace OpenSslText
