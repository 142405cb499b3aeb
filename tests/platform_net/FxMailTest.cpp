#include "FxMail.h"

#include "NetError.h"
#include "TestPaths.h"
#include "TestPeer.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
QString sinkScript() {
    return TestPaths::fixture(QStringLiteral("platform_net/smtp_sink.py"));
}

QByteArray onlyMessage(const TestPeer &sink) {
    const QStringList files =
        QDir(sink.dir()).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name);
    if (files.size() != 1)
        return {};
    QFile f(sink.dir() + QLatin1Char('/') + files.first());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

FxMail invoiceMail(int port) {
    FxMail m;
    m.Host = QStringLiteral("127.0.0.1");
    m.Port = QString::number(port);
    m.From = QStringLiteral("nfe@empresademo.com.br");
    m.FromName = QStringLiteral("Nota Fiscal Eletrônica NFe 1234");
    m.Subject = QStringLiteral("Nota Fiscal Eletrônica");
    m.Body = {QStringLiteral("Segue em anexo a NF-e.")};
    m.AddAddress = {QStringLiteral("cliente@exemplo.com.br")};
    m.AddCC = {QStringLiteral("rca@empresademo.com.br"), QString()};
    m.Attachments.push_back({QStringLiteral("35261211222333000181550010000012341000012345-nfe.xml"),
                             QByteArrayLiteral("<nfeProc/>"), "application/xml"});
    return m;
}
} // namespace

// The message reaches a real SMTP server with recipients, copies, encoded texts and the attachment
// intact; an empty copy entry is skipped rather than failing the whole e-mail.
TEST(FxMailTest, DeliversMessageWithAttachment) {
    TestPeer sink(sinkScript(), {QStringLiteral("{dir}"), QStringLiteral("{port_file}")});
    invoiceMail(sink.port()).Send();
    const QByteArray eml = onlyMessage(sink);
    ASSERT_FALSE(eml.isEmpty());
    EXPECT_TRUE(eml.contains("X-Envelope-To: <cliente@exemplo.com.br>,<rca@empresademo.com.br>") ||
                eml.contains("X-Envelope-To: cliente@exemplo.com.br,rca@empresademo.com.br"))
        << eml.left(300).constData();
    EXPECT_TRUE(eml.contains("Subject: =?UTF-8?B?" +
                             QStringLiteral("Nota Fiscal Eletrônica").toUtf8().toBase64()));
    EXPECT_TRUE(eml.contains("filename=\"35261211222333000181550010000012341000012345-nfe.xml\""));
    EXPECT_TRUE(eml.contains(QByteArrayLiteral("<nfeProc/>").toBase64()));
    EXPECT_TRUE(eml.contains("X-Tls: no"));
}

// STARTTLS asked for must really be used, against a server verified with the configured roots.
TEST(FxMailTest, StartTlsIsUsedWhenAsked) {
    const QString pki = qEnvironmentVariable("TREVIX_PKI_DIR");
    TestPeer sink(sinkScript(), {QStringLiteral("{dir}"), QStringLiteral("{port_file}"),
                                 QStringLiteral("--starttls"), pki});
    FxMail m = invoiceMail(sink.port());
    m.SetTLS = true;
    m.CaBundle = pki + QStringLiteral("/ca.crt");
    m.Send();
    EXPECT_TRUE(onlyMessage(sink).contains("X-Tls: yes"));
}

// A header value from the database must not be able to add headers or recipients.
TEST(FxMailTest, LineBreaksCannotInjectHeaders) {
    FxMail m = invoiceMail(25);
    m.Subject = QStringLiteral("Nota\r\nBcc: intruso@exemplo.com");
    m.AddCC = {QStringLiteral("rca@empresademo.com.br\r\nBcc: intruso@exemplo.com")};
    const QByteArray text = m.BuildMessage();
    EXPECT_FALSE(text.contains("\r\nBcc:"));
}

// An unreachable server is a failure the caller sees, after the configured attempts.
TEST(FxMailTest, UnreachableServerRaises) {
    FxMail m = invoiceMail(1);
    m.Attempts = 2;
    EXPECT_THROW(m.Send(), ENetError);
}
