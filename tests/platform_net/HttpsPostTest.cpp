#include "HttpsPost.h"

#include "NetError.h"
#include "TestPaths.h"
#include "TestPeer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {
QString pki(const QString &name) {
    return qEnvironmentVariable("TREVIX_PKI_DIR") + QLatin1Char('/') + name;
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing " + path.toStdString());
    return f.readAll();
}

class HttpsPostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        peer =
            new TestPeer(TestPaths::fixture(QStringLiteral("platform_net/tls_echo.py")),
                         {qEnvironmentVariable("TREVIX_PKI_DIR"), QStringLiteral("{port_file}")});
    }
    static void TearDownTestSuite() {
        delete peer;
        peer = nullptr;
    }
    HttpsRequest request(const QString &path) const {
        HttpsRequest r;
        r.url = QStringLiteral("https://127.0.0.1:%1%2").arg(peer->port()).arg(path);
        r.body = QByteArrayLiteral("<soap12:Envelope>ç</soap12:Envelope>");
        r.contentType = "application/soap+xml; charset=utf-8";
        r.soapAction =
            "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF";
        r.timeoutMs = 5000;
        r.clientCertificatePem = readFile(pki(QStringLiteral("demo.crt")));
        r.clientKeyPem = readFile(pki(QStringLiteral("demo.key")));
        r.caBundle = pki(QStringLiteral("ca.crt"));
        return r;
    }
    static TestPeer *peer;
};
TestPeer *HttpsPostTest::peer = nullptr;
} // namespace

// The client certificate, the quoted SOAP action, the content type and the body bytes must all
// reach the peer.
TEST_F(HttpsPostTest, PresentsClientCertificateAndHeaders) {
    const HttpsResponse r = HttpsPost::send(request(QStringLiteral("/ws")));
    ASSERT_EQ(r.httpStatus, 200);
    const QJsonObject seen = QJsonDocument::fromJson(r.body).object();
    EXPECT_EQ(seen["client_cn"].toString(), QStringLiteral("EMPRESA DEMO LTDA:11222333000181"));
    EXPECT_EQ(
        seen["soap_action"].toString(),
        QStringLiteral(
            "\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF\""));
    EXPECT_EQ(seen["content_type"].toString(),
              QStringLiteral("application/soap+xml; charset=utf-8"));
    EXPECT_EQ(seen["body"].toString(), QStringLiteral("<soap12:Envelope>ç</soap12:Envelope>"));
    EXPECT_EQ(seen["tls"].toString(), QStringLiteral("TLSv1.2"));
}

// A server error status is an answer to report, not a transport failure.
TEST_F(HttpsPostTest, ServerErrorStatusIsReturned) {
    const HttpsResponse r = HttpsPost::send(request(QStringLiteral("/status/500")));
    EXPECT_EQ(r.httpStatus, 500);
    EXPECT_FALSE(r.body.isEmpty());
}

// Transport failures must raise, never come back as an empty success: no client certificate, an
// untrusted server, a peer slower than the time-out, a closed port.
TEST_F(HttpsPostTest, TransportFailuresRaise) {
    struct Case {
        const char *name;
        std::function<void(HttpsRequest &)> change;
        bool timeout;
    };
    const std::vector<Case> cases = {
        {"no client certificate", [](HttpsRequest &r) { r.clientCertificatePem.clear(); }, false},
        {"server not trusted",
         [](HttpsRequest &r) { r.caBundle = pki(QStringLiteral("demo.crt")); }, false},
        {"slow answer",
         [](HttpsRequest &r) {
             r.url.replace(QStringLiteral("/ws"), QStringLiteral("/delay/3000"));
             r.timeoutMs = 500;
         },
         true},
        {"closed port", [](HttpsRequest &r) { r.url = QStringLiteral("https://127.0.0.1:1/ws"); },
         false},
    };
    for (const Case &c : cases) {
        HttpsRequest r = request(QStringLiteral("/ws"));
        c.change(r);
        try {
            HttpsPost::send(r);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const ENetError &e) {
            EXPECT_NE(e.InternalCode(), 0) << c.name;
            EXPECT_FALSE(e.Description().isEmpty()) << c.name;
            EXPECT_EQ(e.IsTimeout(), c.timeout) << c.name;
            // The key material must never leak into what is shown or logged.
            EXPECT_FALSE(e.Message().contains(QLatin1String("PRIVATE KEY"))) << c.name;
        }
    }
}

// Only web schemes: an address table entry must not turn the transport into a file reader.
TEST_F(HttpsPostTest, RefusesOtherSchemes) {
    HttpsRequest r = request(QStringLiteral("/ws"));
    r.url = QStringLiteral("file:///etc/hostname");
    EXPECT_THROW(HttpsPost::send(r), ENetError);
}
