#include "CertificateStore.h"

#include "ECryptoError.h"
#include "PkiFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Qt's owner bits (0x7000) and group/other bits (0x0077); the "user" bits repeat the owner's for
// the caller.
constexpr QFileDevice::Permissions ownerGroupOther = QFileDevice::Permissions(0x7077);

struct StoreFixture : ::testing::Test {
    QTemporaryDir dir;
    QString folder() const { return dir.filePath(QStringLiteral("store")); }
    CertificateStore store{QString()};
    void SetUp() override { store = CertificateStore(folder()); }
    X509Certificate import(const QString &name) {
        return store.importPkcs12(PkiFiles::bytes(name + QStringLiteral(".pfx")),
                                  PkiFiles::password());
    }
};
} // namespace

// Private keys must be readable by their owner only, in a folder only the owner may enter, from the
// start.
TEST_F(StoreFixture, ImportKeepsKeysOwnerOnly) {
    const X509Certificate c = import(QStringLiteral("demo"));
    const QString serial = PkiFiles::serial(QStringLiteral("demo"));
    EXPECT_EQ(c.serialNumberHex(), serial);
    const QString key = folder() + QLatin1Char('/') + serial + QStringLiteral(".key");
    ASSERT_TRUE(QFile::exists(key));
    EXPECT_EQ(int(QFile::permissions(key) & ownerGroupOther), 0x6000);      // rw-------
    EXPECT_EQ(int(QFile::permissions(folder()) & ownerGroupOther), 0x7000); // rwx------
    EXPECT_FALSE(QFile::exists(key + QStringLiteral(".tmp")));
}

// An existing folder that others could read is closed before a key goes into it.
TEST_F(StoreFixture, LooseFolderIsTightened) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    QFile::setPermissions(folder(), QFileDevice::Permissions(0x7755));
    import(QStringLiteral("demo"));
    EXPECT_EQ(int(QFile::permissions(folder()) & ownerGroupOther), 0x7000);
}

// Listing, lookup by exact serial and the key that belongs to the certificate.
TEST_F(StoreFixture, ListFindAndKey) {
    for (const QString name : {"other", "demo", "cpf"})
        import(name);
    import(QStringLiteral("demo")); // again: replaces, does not duplicate
    const QList<X509Certificate> all = store.certificates();
    QStringList serials;
    for (const X509Certificate &c : all)
        serials << c.serialNumberHex();
    EXPECT_EQ(serials, (QStringList{PkiFiles::serial(QStringLiteral("demo")),
                                    PkiFiles::serial(QStringLiteral("other")),
                                    PkiFiles::serial(QStringLiteral("cpf"))}));
    const QString serial = PkiFiles::serial(QStringLiteral("other"));
    const std::optional<X509Certificate> found = store.find(serial);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(found->matchesKey(store.privateKey(serial)));
    EXPECT_TRUE(store.chain(serial).isEmpty());
}

// Serials come from typed settings: anything but exact upper-case hexadecimal finds nothing and
// never reaches outside the folder.
TEST_F(StoreFixture, OnlyExactSerialsFindCertificates) {
    import(QStringLiteral("demo"));
    const QString serial = PkiFiles::serial(QStringLiteral("demo"));
    QFile outside(dir.filePath(QStringLiteral("evil.crt")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(PkiFiles::bytes(QStringLiteral("demo.crt")));
    outside.close();
    for (const QString &s : {serial.toLower(), QStringLiteral(" ") + serial,
                             QStringLiteral("../evil"), QString(), QStringLiteral("FFFF")}) {
        SCOPED_TRACE(s.toStdString());
        EXPECT_FALSE(store.find(s).has_value());
        EXPECT_THROW(store.privateKey(s), ECryptoError);
    }
}

// A failed import (wrong password) leaves nothing behind.
TEST_F(StoreFixture, FailedImportWritesNothing) {
    EXPECT_THROW(
        store.importPkcs12(PkiFiles::bytes(QStringLiteral("demo.pfx")), QStringLiteral("errada")),
        ECryptoError);
    EXPECT_TRUE(store.certificates().isEmpty());
    EXPECT_TRUE(QDir(folder()).entryList(QDir::Files).isEmpty());
}

// One damaged file must not hide the other certificates; removing takes certificate and key.
TEST_F(StoreFixture, DamagedFileSkippedAndRemove) {
    import(QStringLiteral("demo"));
    QFile broken(folder() + QStringLiteral("/ABCDEF.crt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("garbage");
    broken.close();
    EXPECT_EQ(store.certificates().size(), 1);
    const QString serial = PkiFiles::serial(QStringLiteral("demo"));
    EXPECT_TRUE(store.remove(serial));
    EXPECT_FALSE(store.find(serial).has_value());
    EXPECT_FALSE(QFile::exists(folder() + QLatin1Char('/') + serial + QStringLiteral(".key")));
    EXPECT_FALSE(store.remove(serial));
}

// Tests and the demo point the store elsewhere through the environment.
TEST(CertificateStoreTest, DefaultFolderFollowsEnvironment) {
    qputenv("TREVIX_CERT_STORE", "/tmp/trevix-store-x");
    EXPECT_EQ(CertificateStore::defaultFolder(), QStringLiteral("/tmp/trevix-store-x"));
    qunsetenv("TREVIX_CERT_STORE");
    EXPECT_TRUE(CertificateStore::defaultFolder().endsWith(QStringLiteral("/certificates")));
}
