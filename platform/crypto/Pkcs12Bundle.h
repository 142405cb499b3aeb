#pragma once
// The content of a PKCS #12 (.pfx/.p12) file: the holder's certificate, its private key and the
// issuer chain. parse() throws ECryptoError for a wrong password ("Senha do certificado inválida")
// or an unreadable file; the password is never part of the text.
#include "PrivateKey.h"
#include "X509Certificate.h"

#include <QList>

class Pkcs12Bundle {
public:
    static Pkcs12Bundle parse(const QByteArray &pfx, const QString &password);

    X509Certificate certificate;
    PrivateKey key;
    QList<X509Certificate> chain;
};
