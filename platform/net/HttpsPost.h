#pragma once
// HTTPS POST with a client certificate, as SEFAZ's web services require (stand-in for
// WinHTTP/WinINet). One new connection per request, on the caller's thread, never longer than the
// time-out and never reading more than the cap. Only https addresses. Throws ENetError for every
// transport failure (IsTimeout, IsTooLarge tell the two limits apart);
// an HTTP status outside 200-202 is returned, not thrown, so that the caller can report it with the
// answer body.
#include <QByteArray>
#include <QString>
#include <memory>

struct evp_pkey_st;

enum class TlsVersion { Default, SSLv2, SSLv3, TLSv1_0, TLSv1_1, TLSv1_2, TLSv1_3, All };

struct HttpsRequest {
    QString url;
    QByteArray body;
    QByteArray contentType;      // e.g. "application/soap+xml; charset=utf-8"
    QByteArray soapAction;       // sent quoted in the SOAPAction header; empty = no header
    int timeoutMs = 15000;       // the whole exchange: resolve, connect, send and receive
    qint64 maxResponseBytes = 0; // the answer's cap; 0 = none
    TlsVersion tls = TlsVersion::TLSv1_2;
    // Client certificate and its private key, PEM, handed to the TLS library in memory only.
    QByteArray clientCertificatePem;
    QByteArray clientKeyPem;
    // Instead of clientKeyPem: a key that never leaves its token (an OpenSSL handle whose private
    // operation the token does); clientCertificatePem then holds the certificate and its chain.
    std::shared_ptr<evp_pkey_st> clientKeyOnToken;
    QString caBundle; // trusted roots for the server; empty = the system bundle
    QString proxyHost;
    int proxyPort = 0;
    QString proxyUser;
    QString proxyPassword;
};

struct HttpsResponse {
    int httpStatus = 0;
    QByteArray body;
};

namespace HttpsPost {
HttpsResponse send(const HttpsRequest &request);
}
