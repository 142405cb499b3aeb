/*
 * Checks what Pkcs12Bundle::parse takes out of PFX bytes and how it reports bytes or a password it
 * cannot use. The input is either a file of the test PKI or one that exportPfx has the openssl
 * tool pack from the demo certificate and key. Expected serials come from the PKI's own list, so
 * the parsed certificate is compared with a value that parse did not produce.
 */
#include "Pkcs12Bundle.h"

#include "ECryptoError.h"
#include "PkiFiles.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// The extra options follow the fixed ones, so a test can choose the encryption or add
// certificates. An empty result means that openssl failed or its output could not be read; check
// for it before parsing.
QByteArray exportPfx(const QTemporaryDir &dir, const QStringList &extra) {
    const QString out = dir.filePath(QStringLiteral("x.pfx"));
    int rc = -1;
    PkiFiles::run(
        QStringLiteral("openssl"),
        QStringList{QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-in"),
                    PkiFiles::path(QStringLiteral("demo.crt")), QStringLiteral("-inkey"),
                    PkiFiles::path(QStringLiteral("demo.key")), QStringLiteral("-passout"),
                    QStringLiteral("pass:") + PkiFiles::password(), QStringLiteral("-out"), out} +
            extra,
        &rc);
    QFile file(out);
    return rc == 0 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// The holder's certificate and the matching key come out of the file.
TEST(Pkcs12BundleTest, ReadsCertificateAndKey) {
    const Pkcs12Bundle b =
        Pkcs12Bundle::parse(PkiFiles::bytes(QStringLiteral("demo.pfx")), PkiFiles::password());
    EXPECT_EQ(b.certificate.serialNumberHex(), PkiFiles::serial(QStringLiteral("demo")));
    EXPECT_TRUE(b.certificate.matchesKey(b.key));
}

// Files exported by Windows use RC2/3DES (OpenSSL's legacy provider) and usually carry the issuer
// chain.
TEST(Pkcs12BundleTest, LegacyEncryptionAndChain) {
    QTemporaryDir dir;
    const QByteArray legacy =
        exportPfx(dir, {QStringLiteral("-legacy"), QStringLiteral("-certfile"),
                        PkiFiles::path(QStringLiteral("ca.crt"))});
    ASSERT_FALSE(legacy.isEmpty());
    const Pkcs12Bundle b = Pkcs12Bundle::parse(legacy, PkiFiles::password());
    EXPECT_EQ(b.certificate.serialNumberHex(), PkiFiles::serial(QStringLiteral("demo")));
    // Only the CA added by -certfile counts here: the holder's own certificate is in
    // b.certificate, so the size is 1 and not 2.
    ASSERT_EQ(b.chain.size(), 1);
    EXPECT_EQ(b.chain.first().subjectCommonName(), QStringLiteral("Trevix Test CA"));
}

// A wrong password and a damaged file get distinct messages, and neither shows the password tried.
TEST(Pkcs12BundleTest, FailuresNameTheProblemButNotThePassword) {
    const struct {
        QByteArray pfx;
        QString password;
        QString message;
    } cases[] = {
        {PkiFiles::bytes(QStringLiteral("demo.pfx")), QStringLiteral("senha-errada-123"),
         QStringLiteral("Senha do certificado inválida")},
        {QByteArray("isto não é um PFX"), PkiFiles::password(),
         QStringLiteral("Arquivo PFX inválido ou corrompido")},
    };
    for (const auto &c : cases) {
        try {
            Pkcs12Bundle::parse(c.pfx, c.password);
            // Reached only when parse throws nothing. ADD_FAILURE does not leave the test, so the
            // remaining case still runs.
            ADD_FAILURE() << "accepted";
        } catch (const ECryptoError &e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_FALSE(e.Message().contains(c.password));
        }
    }
}
