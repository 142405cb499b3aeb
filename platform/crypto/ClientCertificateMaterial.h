#pragma once
// What the HTTPS transport needs to present the loaded certificate as TLS client certificate.
// privateKeyPem is a secret: hand it to the TLS library in memory and drop it; never log or store
// it.
#include <QByteArray>

struct ClientCertificateMaterial {
    QByteArray certificatePem; // the holder's certificate
    QByteArray chainPem;       // issuer certificates (may be empty)
    QByteArray privateKeyPem;  // unencrypted PKCS #8
};
