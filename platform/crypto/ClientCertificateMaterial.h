#pragma once
// What the HTTPS transport needs to present the loaded certificate as TLS client certificate.
// privateKeyPem is a secret: hand it to the TLS library in memory and drop it; never log or store
// it. A key on a token comes as an OpenSSL handle instead, whose private operation the token does.
#include <QByteArray>
#include <memory>

struct evp_pkey_st;

struct ClientCertificateMaterial {
    QByteArray certificatePem; // the holder's certificate
    QByteArray chainPem;       // issuer certificates (may be empty)
    QByteArray privateKeyPem;  // unencrypted PKCS #8 (empty for a key on a token)
    std::shared_ptr<evp_pkey_st> keyOnToken;
};
