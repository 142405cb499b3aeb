#include "X509Certificate.h"

#include "Digest.h"
#include "ECryptoError.h"
#include "PkiFiles.h"
#include "PrivateKey.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
X509Certificate load(const QString &name) {
    return X509Certificate::fromPem(PkiFiles::bytes(name + QStringLiteral(".crt")));
}

QString opensslField(const QString &name, const QStringList &options) {
    QStringList args{QStringLiteral("x509"), QStringLiteral("-in"),
                     PkiFiles::path(name + QStringLiteral(".crt")), QStringLiteral("-noout")};
    const QString out =
        QString::fromUtf8(PkiFiles::run(QStringLiteral("openssl"), args + options)).trimmed();
    return out.mid(out.indexOf(QLatin1Char('=')) + 1);
}
} // namespace

// Serial, thumbprint and validity must be the ones the openssl tool reads from the same file.
TEST(X509CertificateTest, FieldsMatchTheOpensslTool) {
    for (const QString name : {"demo", "demo-nocolon", "other", "expired", "cpf"}) {
        SCOPED_TRACE(name.toStdString());
        const X509Certificate c = load(name);
        EXPECT_EQ(c.serialNumberHex(), PkiFiles::serial(name));
        EXPECT_EQ(c.thumbprintSha1Hex(),
                  opensslField(name, {QStringLiteral("-fingerprint"), QStringLiteral("-sha1")})
                      .remove(QLatin1Char(':')));
        const QString end =
            opensslField(name, {QStringLiteral("-enddate"), QStringLiteral("-dateopt"),
                                QStringLiteral("iso_8601")});
        QDateTime expected =
            QDateTime::fromString(end.chopped(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        expected.setTimeSpec(Qt::UTC);
        EXPECT_EQ(c.notAfter(), expected);
        EXPECT_EQ(c.issuerCommonName(), QStringLiteral("Trevix Test CA"));
    }
}

// The distinguished name must read like the Windows store's text, in encoding order, so that the
// company name and CNPJ can be cut out of it after "CN=".
TEST(X509CertificateTest, SubjectTextInStoreForm) {
    EXPECT_EQ(load(QStringLiteral("demo")).subjectText(),
              QStringLiteral(
                  "C=BR, O=ICP-Brasil, OU=Certificado PJ A1, CN=EMPRESA DEMO LTDA:11222333000181"));
    EXPECT_EQ(load(QStringLiteral("demo")).issuerText(),
              QStringLiteral("C=BR, O=ICP-Brasil, OU=Trevix Testes, CN=Trevix Test CA"));
}

// The ICP-Brasil otherName entries are read by OID, whatever else the extension holds.
TEST(X509CertificateTest, AlternativeNameOtherNames) {
    EXPECT_EQ(load(QStringLiteral("demo-nocolon")).subjectAltOtherNames("2.16.76.1.3.3"),
              QStringList{QStringLiteral("11222333000181")});
    EXPECT_TRUE(load(QStringLiteral("demo")).subjectAltOtherNames("2.16.76.1.3.1").isEmpty());
    const QStringList cpf = load(QStringLiteral("cpf")).subjectAltOtherNames("2.16.76.1.3.1");
    ASSERT_EQ(cpf.size(), 1);
    EXPECT_EQ(cpf.first().mid(8, 11), QStringLiteral("11144477735"));
}

// A positive serial whose first bit is set carries a zero byte in front, as the Windows store
// prints it; a short serial is not padded.
TEST(X509CertificateTest, SerialKeepsTheSignByte) {
    QTemporaryDir dir;
    const struct {
        const char *set;
        const char *expected;
    } cases[] = {{"0x80000000000000AB", "0080000000000000AB"}, {"0x01", "01"}, {"0x7F10", "7F10"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.set);
        const QString out = dir.filePath(QStringLiteral("c.crt"));
        int rc = -1;
        PkiFiles::run(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-key"),
                       PkiFiles::path(QStringLiteral("demo.key")), QStringLiteral("-subj"),
                       QStringLiteral("/CN=x"), QStringLiteral("-set_serial"), QLatin1String(c.set),
                       QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-out"), out},
                      &rc);
        ASSERT_EQ(rc, 0);
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(X509Certificate::fromPem(file.readAll()).serialNumberHex(),
                  QLatin1String(c.expected));
    }
}

// DER in, DER out: the certificate embedded in a signature must be the very bytes of the file.
TEST(X509CertificateTest, DerRoundTripAndBadInput) {
    const X509Certificate c = load(QStringLiteral("demo"));
    EXPECT_EQ(X509Certificate::fromDer(c.der()).der(), c.der());
    EXPECT_EQ(X509Certificate::fromPem(c.pem()).thumbprintSha1Hex(), c.thumbprintSha1Hex());
    EXPECT_THROW(X509Certificate::fromDer("not a certificate"), ECryptoError);
    EXPECT_THROW(
        X509Certificate::fromPem("-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n"),
        ECryptoError);
}

// A signature must verify only with the signer's certificate, only over the signed bytes, and only
// with the digest it was made with.
TEST(X509CertificateTest, SignAndVerify) {
    const PrivateKey key = PrivateKey::fromPem(PkiFiles::bytes(QStringLiteral("demo.key")));
    const X509Certificate demo = load(QStringLiteral("demo"));
    const X509Certificate other = load(QStringLiteral("other"));
    EXPECT_TRUE(demo.matchesKey(key));
    EXPECT_FALSE(other.matchesKey(key));
    for (const DigestAlgorithm a :
         {DigestAlgorithm::Sha1, DigestAlgorithm::Sha256, DigestAlgorithm::Sha512}) {
        const QByteArray signature = key.sign("conteúdo assinado", a);
        EXPECT_EQ(signature.size(), 256); // RSA 2048
        EXPECT_TRUE(demo.verifySignature("conteúdo assinado", signature, a));
        EXPECT_FALSE(demo.verifySignature("conteúdo alterado", signature, a));
        EXPECT_FALSE(other.verifySignature("conteúdo assinado", signature, a));
        QByteArray damaged = signature;
        damaged[10] = char(damaged[10] ^ 1);
        EXPECT_FALSE(demo.verifySignature("conteúdo assinado", damaged, a));
    }
    EXPECT_FALSE(
        demo.verifySignature("x", key.sign("x", DigestAlgorithm::Sha1), DigestAlgorithm::Sha256));
}

// Published test vectors of the three digests.
TEST(DigestTest, KnownVectors) {
    EXPECT_EQ(Digest::compute(DigestAlgorithm::Sha1, "abc").toHex(),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Digest::compute(DigestAlgorithm::Sha256, "abc").toHex(),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Digest::compute(DigestAlgorithm::Sha512, "").toHex().left(16), "cf83e1357eefb8bd");
}

// An encrypted key file must fail cleanly instead of prompting for a pass phrase on the terminal.
TEST(PrivateKeyTest, EncryptedPemIsRefusedWithoutPrompt) {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("enc.key"));
    int rc = -1;
    PkiFiles::run(QStringLiteral("openssl"),
                  {QStringLiteral("pkcs8"), QStringLiteral("-topk8"), QStringLiteral("-in"),
                   PkiFiles::path(QStringLiteral("demo.key")), QStringLiteral("-passout"),
                   QStringLiteral("pass:segredo"), QStringLiteral("-out"), out},
                  &rc);
    ASSERT_EQ(rc, 0);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    try {
        PrivateKey::fromPem(file.readAll());
        FAIL() << "an encrypted key was read without its pass phrase";
    } catch (const ECryptoError &e) {
        EXPECT_FALSE(e.Message().contains(QStringLiteral("PRIVATE KEY")));
    }
}
