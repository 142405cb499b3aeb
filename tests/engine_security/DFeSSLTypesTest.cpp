#include "DFeSSLTypes.h"

#include <gtest/gtest.h>

namespace {
template <typename E> void roundTrip() {
    for (const auto &[member, name] : TEnumCodes<E>::items) {
        bool ok = false;
        EXPECT_EQ(EnumToStr(member), QLatin1String(name));
        EXPECT_EQ(StrToEnum<E>(ok, QString::fromLatin1(name).toLower()), member);
        EXPECT_TRUE(ok);
    }
    bool ok = true;
    StrToEnum<E>(ok, QStringLiteral("desconhecido"));
    EXPECT_FALSE(ok);
}
} // namespace

// Stored setting names must read back as the value they were written from, in any case.
TEST(DFeSSLTypesTest, NamesRoundTrip) {
    roundTrip<TSSLCryptLib>();
    roundTrip<TSSLHttpLib>();
    roundTrip<TSSLXmlSignLib>();
    roundTrip<TSSLLib>();
    roundTrip<TSSLType>();
    roundTrip<TSSLDgst>();
    roundTrip<TSSLC14NMode>();
    roundTrip<TSSLStoreLocation>();
    roundTrip<TSSLHashOutput>();
}

// A named bundle sets its triple; a triple names its bundle, or libCustom when none matches.
TEST(DFeSSLTypesTest, Bundles) {
    const struct {
        TSSLLib lib;
        TSSLLibBundle bundle;
    } casos[] = {
        {libNone, {cryNone, httpNone, xsNone}},
        {libOpenSSL, {cryOpenSSL, httpOpenSSL, xsLibXml2}},
        {libCapicom, {cryCapicom, httpWinINet, xsMsXmlCapicom}},
        {libCapicomDelphiSoap, {cryCapicom, httpIndy, xsMsXmlCapicom}},
        {libWinCrypt, {cryWinCrypt, httpWinHttp, xsLibXml2}},
    };
    for (const auto &c : casos) {
        TSSLLibBundle b{};
        ASSERT_TRUE(SSLLibBundle(c.lib, b));
        EXPECT_EQ(b.crypt, c.bundle.crypt);
        EXPECT_EQ(b.http, c.bundle.http);
        EXPECT_EQ(b.xmlSign, c.bundle.xmlSign);
        EXPECT_EQ(SSLLibFromBundle(c.bundle), c.lib);
    }
    TSSLLibBundle b{};
    EXPECT_FALSE(SSLLibBundle(libCustom, b));
    EXPECT_EQ(SSLLibFromBundle({cryWinCrypt, httpNone, xsLibXml2}), libCustom);
}
