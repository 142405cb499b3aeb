#include "HttpsPost.h"

#include "CurlHandles_p.h"
#include "NetError.h"

#include <QUrl>
#include <chrono>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

namespace {
// What the callbacks called from libcurl share with the request.
struct Transfer {
    QByteArray *body = nullptr;
    qint64 limit = 0; // 0: no cap
    bool tooLarge = false;
    std::chrono::steady_clock::time_point deadline;
    bool pastDeadline = false;
};

// Called from C: a C++ exception must never unwind through libcurl, so every failure becomes the
// "stop" return value.
size_t collect(char *data, size_t size, size_t count, void *target) noexcept {
    auto *transfer = static_cast<Transfer *>(target);
    const size_t bytes = size * count;
    if (transfer->limit > 0 && transfer->body->size() + qint64(bytes) > transfer->limit) {
        // Reading stops at the cap: nothing beyond it is ever held in memory.
        transfer->tooLarge = true;
        return 0;
    }
    try {
        transfer->body->append(data, qsizetype(bytes));
    } catch (...) {
        return 0;
    }
    return bytes;
}

// libcurl's own time-out covers each phase; this one ends the whole transfer, whatever it is
// doing, at the caller's deadline.
int progress(void *target, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept {
    auto *transfer = static_cast<Transfer *>(target);
    if (std::chrono::steady_clock::now() < transfer->deadline)
        return 0;
    transfer->pastDeadline = true;
    return 1;
}

long sslVersion(TlsVersion v) {
    switch (v) {
    case TlsVersion::SSLv2:
    case TlsVersion::SSLv3:
        // Modern TLS libraries no longer speak these; ask for the oldest TLS so the failure comes
        // from the peer.
        return long(CURL_SSLVERSION_TLSv1_0) | long(CURL_SSLVERSION_MAX_TLSv1_0);
    case TlsVersion::TLSv1_0:
        return long(CURL_SSLVERSION_TLSv1_0) | long(CURL_SSLVERSION_MAX_TLSv1_0);
    case TlsVersion::TLSv1_1:
        return long(CURL_SSLVERSION_TLSv1_1) | long(CURL_SSLVERSION_MAX_TLSv1_1);
    case TlsVersion::TLSv1_2:
        return long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2);
    case TlsVersion::TLSv1_3:
        return long(CURL_SSLVERSION_TLSv1_3) | long(CURL_SSLVERSION_MAX_TLSv1_3);
    case TlsVersion::All:
    case TlsVersion::Default:
        break;
    }
    return CURL_SSLVERSION_DEFAULT;
}

// The client certificate and a key kept on a token, put into libcurl's TLS context: libcurl's own
// options take keys only as files, blobs or engine names, and none of those keeps the key on the
// token under the session this process logged in.
CURLcode instalarChaveNoToken(CURL *, void *sslContext, void *target) noexcept {
    const auto *request = static_cast<const HttpsRequest *>(target);
    auto *context = static_cast<SSL_CTX *>(sslContext);
    BIO *bio = BIO_new_mem_buf(request->clientCertificatePem.constData(),
                               int(request->clientCertificatePem.size()));
    if (!bio)
        return CURLE_SSL_CERTPROBLEM;
    bool ok = false;
    if (X509 *certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        ok = SSL_CTX_use_certificate(context, certificate) == 1;
        X509_free(certificate);
        while (ok) {
            X509 *issuer = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
            if (!issuer)
                break;
            // add0 takes the reference over on success only.
            if (SSL_CTX_add0_chain_cert(context, issuer) != 1) {
                X509_free(issuer);
                ok = false;
            }
        }
    }
    BIO_free(bio);
    ERR_clear_error(); // the end of the PEM text reports itself as an error
    if (!ok || SSL_CTX_use_PrivateKey(context, request->clientKeyOnToken.get()) != 1)
        return CURLE_SSL_CERTPROBLEM;
    return CURLE_OK;
}

void check(CURLcode rc, const char *what) {
    if (rc != CURLE_OK)
        throw ENetError(int(rc), 0,
                        QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                     QString::fromUtf8(curl_easy_strerror(rc))));
}
} // namespace

namespace HttpsPost {
HttpsResponse send(const HttpsRequest &request) {
    CurlGlobal::ensureInitialised();
    CurlEasyPtr curl(curl_easy_init());
    if (!curl)
        throw ENetError(-1, 0, QStringLiteral("não foi possível iniciar o cliente HTTP"));
    CURL *c = curl.get();
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    const QByteArray url = request.url.toUtf8();
    HttpsResponse response;

    check(curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer), "ERRORBUFFER");
    check(curl_easy_setopt(c, CURLOPT_URL, url.constData()), "URL");
    // Only HTTPS: a table entry can never make us send in clear, read files or speak other
    // protocols, and a redirect is never followed.
    if (!request.url.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        throw ENetError(int(CURLE_UNSUPPORTED_PROTOCOL), 0,
                        QStringLiteral("somente endereços https são aceitos: ") + request.url);
    check(curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https"), "PROTOCOLS");
    check(curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L), "FOLLOWLOCATION");
    check(curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L), "NOSIGNAL");
    check(curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L), "FORBID_REUSE");
    check(curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L), "FRESH_CONNECT");
    check(curl_easy_setopt(c, CURLOPT_POST, 1L), "POST");
    check(curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.body.constData()), "POSTFIELDS");
    check(curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size())),
          "POSTFIELDSIZE");
    check(curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(request.timeoutMs)), "TIMEOUT");
    check(curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(request.timeoutMs)),
          "CONNECTTIMEOUT");
    check(curl_easy_setopt(c, CURLOPT_SSLVERSION, sslVersion(request.tls)), "SSLVERSION");
    check(curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L), "SSL_VERIFYPEER");
    check(curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L), "SSL_VERIFYHOST");
    const QByteArray ca = request.caBundle.toLocal8Bit();
    if (!ca.isEmpty())
        check(curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData()), "CAINFO");

    curl_blob cert{const_cast<char *>(request.clientCertificatePem.constData()),
                   size_t(request.clientCertificatePem.size()), CURL_BLOB_NOCOPY};
    curl_blob key{const_cast<char *>(request.clientKeyPem.constData()),
                  size_t(request.clientKeyPem.size()), CURL_BLOB_NOCOPY};
    if (request.clientKeyOnToken && !request.clientCertificatePem.isEmpty()) {
        check(curl_easy_setopt(c, CURLOPT_SSL_CTX_FUNCTION, instalarChaveNoToken),
              "SSL_CTX_FUNCTION");
        check(curl_easy_setopt(c, CURLOPT_SSL_CTX_DATA, &request), "SSL_CTX_DATA");
    } else if (!request.clientCertificatePem.isEmpty()) {
        check(curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "PEM"), "SSLCERTTYPE");
        check(curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &cert), "SSLCERT_BLOB");
        check(curl_easy_setopt(c, CURLOPT_SSLKEYTYPE, "PEM"), "SSLKEYTYPE");
        check(curl_easy_setopt(c, CURLOPT_SSLKEY_BLOB, &key), "SSLKEY_BLOB");
    }

    const QByteArray proxyHost = request.proxyHost.toUtf8();
    const QByteArray proxyUser = request.proxyUser.toUtf8();
    const QByteArray proxyPassword = request.proxyPassword.toUtf8();
    if (!proxyHost.isEmpty()) {
        check(curl_easy_setopt(c, CURLOPT_PROXY, proxyHost.constData()), "PROXY");
        if (request.proxyPort > 0)
            check(curl_easy_setopt(c, CURLOPT_PROXYPORT, long(request.proxyPort)), "PROXYPORT");
        if (!proxyUser.isEmpty()) {
            check(curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUser.constData()),
                  "PROXYUSERNAME");
            check(curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyPassword.constData()),
                  "PROXYPASSWORD");
        }
    } else {
        // No proxy unless configured: environment variables must not reroute the tax authority's
        // traffic.
        check(curl_easy_setopt(c, CURLOPT_PROXY, ""), "PROXY");
    }

    CurlSlistPtr headers;
    CurlGlobal::append(headers, ("Content-Type: " + request.contentType).constData());
    if (!request.soapAction.isEmpty())
        CurlGlobal::append(headers, ("SOAPAction: \"" + request.soapAction + "\"").constData());
    CurlGlobal::append(headers, "Expect:");
    check(curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get()), "HTTPHEADER");
    Transfer transfer;
    transfer.body = &response.body;
    transfer.limit = request.maxResponseBytes;
    transfer.deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(request.timeoutMs);
    check(curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, collect), "WRITEFUNCTION");
    check(curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer), "WRITEDATA");
    if (request.maxResponseBytes > 0)
        check(curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxResponseBytes)),
              "MAXFILESIZE");
    check(curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progress), "XFERINFOFUNCTION");
    check(curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer), "XFERINFODATA");
    check(curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L), "NOPROGRESS");

    const CURLcode rc = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.httpStatus = int(status);
    if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        throw ENetError(
            int(CURLE_FILESIZE_EXCEEDED), int(status),
            QStringLiteral("resposta acima do limite de %1 bytes").arg(request.maxResponseBytes));
    if (transfer.pastDeadline)
        throw ENetError(int(CURLE_OPERATION_TIMEDOUT), int(status),
                        QStringLiteral("tempo limite de %1 ms esgotado").arg(request.timeoutMs));
    if (rc != CURLE_OK) {
        QString description = QString::fromUtf8(errorBuffer).trimmed();
        if (description.isEmpty())
            description = QString::fromUtf8(curl_easy_strerror(rc));
        throw ENetError(int(rc), int(status), description, response.body);
    }
    return response;
}
} // namespace HttpsPost
