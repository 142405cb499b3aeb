#include "TConfiguracoesNFe.h"
#include "TDFeSSL.h"
#include "TFxNFe.h"

#include <gtest/gtest.h>

namespace {
struct CasoBundle {
    const char *nome;
    TSSLCryptLib crypt;
    TSSLHttpLib http;
    TSSLLib lib;
    TSSLXmlSignLib xmlSign;
    TSSLLibBundle esperado;
    TSSLLib libEsperada;
};
} // namespace

// The application applies crypto, HTTP, bundle and signature values in that order: a named bundle
// must override the first two whatever they say, and the result must reach the security object.
TEST(ConfiguracoesTest, BundleAppliedInTheApplicationsOrder) {
    const CasoBundle casos[] = {
        {"winCrypt over OpenSSL values",
         cryOpenSSL,
         httpOpenSSL,
         libWinCrypt,
         xsLibXml2,
         {cryWinCrypt, httpWinHttp, xsLibXml2},
         libWinCrypt},
        {"winCrypt over none",
         cryNone,
         httpNone,
         libWinCrypt,
         xsLibXml2,
         {cryWinCrypt, httpWinHttp, xsLibXml2},
         libWinCrypt},
        {"winCrypt over Capicom/Indy",
         cryCapicom,
         httpIndy,
         libWinCrypt,
         xsLibXml2,
         {cryWinCrypt, httpWinHttp, xsLibXml2},
         libWinCrypt},
        {"custom keeps the columns",
         cryWinCrypt,
         httpWinHttp,
         libCustom,
         xsLibXml2,
         {cryWinCrypt, httpWinHttp, xsLibXml2},
         libWinCrypt},
        {"signature set afterwards survives",
         cryWinCrypt,
         httpWinHttp,
         libOpenSSL,
         xsXmlSec,
         {cryOpenSSL, httpOpenSSL, xsXmlSec},
         libCustom},
        {"none clears everything",
         cryOpenSSL,
         httpWinHttp,
         libNone,
         xsNone,
         {cryNone, httpNone, xsNone},
         libNone},
    };
    for (const CasoBundle &c : casos) {
        SCOPED_TRACE(c.nome);
        TFxNFe engine;
        TGeralConfNFe &geral = engine.Configuracoes.Geral;
        geral.setSSLLib(libCustom);
        geral.setSSLCryptLib(c.crypt);
        geral.setSSLHttpLib(c.http);
        geral.setSSLLib(c.lib);
        geral.setSSLXmlSignLib(c.xmlSign);
        EXPECT_EQ(geral.SSLCryptLib(), c.esperado.crypt);
        EXPECT_EQ(geral.SSLHttpLib(), c.esperado.http);
        EXPECT_EQ(geral.SSLXmlSignLib(), c.esperado.xmlSign);
        EXPECT_EQ(geral.SSLLib(), c.libEsperada);
        EXPECT_EQ(engine.SSL.SSLCryptLib(), c.esperado.crypt);
        EXPECT_EQ(engine.SSL.SSLHttpLib(), c.esperado.http);
        EXPECT_EQ(engine.SSL.SSLXmlSignLib(), c.esperado.xmlSign);
    }
}

// Setting the back ends one at a time must name the bundle only once the triple matches one.
TEST(ConfiguracoesTest, BackEndsRecomputeTheBundleName) {
    TFxNFe engine;
    TGeralConfNFe &geral = engine.Configuracoes.Geral;
    EXPECT_EQ(geral.SSLLib(), libNone);
    geral.setSSLCryptLib(cryWinCrypt);
    EXPECT_EQ(geral.SSLLib(), libCustom);
    geral.setSSLHttpLib(httpWinHttp);
    EXPECT_EQ(geral.SSLLib(), libCustom);
    geral.setSSLXmlSignLib(xsLibXml2);
    EXPECT_EQ(geral.SSLLib(), libWinCrypt);
    geral.setSSLHttpLib(httpOpenSSL);
    EXPECT_EQ(geral.SSLLib(), libCustom);
}

// The day level cannot exist without the month level.
TEST(ConfiguracoesTest, DayImpliesMonthAndClearingMonthClearsDay) {
    TFxNFe engine;
    TArquivosConfNFe &a = engine.Configuracoes.Arquivos;
    a.setSepararPorDia(true);
    EXPECT_TRUE(a.SepararPorMes());
    a.setSepararPorMes(false);
    EXPECT_FALSE(a.SepararPorDia());
    a.setSepararPorMes(true);
    EXPECT_FALSE(a.SepararPorDia());
}

// Certificate, transport and proxy settings must reach the security object the HTTPS client and
// the signer read, and corrected values must be the ones kept.
TEST(ConfiguracoesTest, SettingsAreForwardedToTheSecurityObject) {
    TFxNFe engine;
    TConfiguracoesNFe &c = engine.Configuracoes;
    c.Certificados.setNumeroSerie(QStringLiteral(" 1a2b 3c4d "));
    c.WebServices.setTimeOut(15000);
    c.WebServices.setSSLType(LT_TLSv1_3);
    c.WebServices.setProxyHost(QStringLiteral("127.0.0.1"));
    c.WebServices.setProxyPass(QStringLiteral("segredo"));
    EXPECT_EQ(engine.SSL.NumeroSerie(), QStringLiteral("1A2B3C4D"));
    EXPECT_EQ(c.Certificados.NumeroSerie(), QStringLiteral("1A2B3C4D"));
    EXPECT_EQ(engine.SSL.TimeOut(), 15000);
    EXPECT_EQ(engine.SSL.SSLType(), LT_TLSv1_3);
    EXPECT_EQ(engine.SSL.ProxyHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(engine.SSL.ProxyPass(), QStringLiteral("segredo"));

    c.WebServices.setTentativas(0);
    c.WebServices.setIntervaloTentativas(200);
    EXPECT_EQ(c.WebServices.Tentativas(), 5);
    EXPECT_EQ(c.WebServices.IntervaloTentativas(), 1000);
}

// An unknown state (or code) from the company's settings must not replace a known one.
TEST(ConfiguracoesTest, UnknownStateKeepsThePreviousOne) {
    TFxNFe engine;
    TWebServicesConfNFe &ws = engine.Configuracoes.WebServices;
    ws.setUF(QStringLiteral("mg"));
    EXPECT_EQ(ws.UF(), QStringLiteral("MG"));
    EXPECT_EQ(ws.UFCodigo(), 31);
    ws.setUF(QStringLiteral("XX"));
    ws.setUFCodigo(99);
    EXPECT_EQ(ws.UF(), QStringLiteral("MG"));
    EXPECT_EQ(ws.UFCodigo(), 31);
    ws.setUFCodigo(43);
    EXPECT_EQ(ws.UF(), QStringLiteral("RS"));
}
