#pragma once
// The security object's enumerations and their stored names ("cryWinCrypt", "LT_TLSv1_2", ...),
// converted both ways with EnumToStr/StrToEnum, and the named library bundles of SSLLib.
#include "EnumCodes.h"

#include <QtGlobal>

// Certificate and cryptography back end.
enum TSSLCryptLib : quint8 { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt, cryCNGCrypt };
template <> struct TEnumCodes<TSSLCryptLib> {
    static constexpr auto items =
        std::to_array<std::pair<TSSLCryptLib, const char *>>({{cryNone, "cryNone"},
                                                              {cryOpenSSL, "cryOpenSSL"},
                                                              {cryCapicom, "cryCapicom"},
                                                              {cryWinCrypt, "cryWinCrypt"},
                                                              {cryCNGCrypt, "cryCNGCrypt"}});
};

// HTTPS transport.
enum TSSLHttpLib : quint8 { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
template <> struct TEnumCodes<TSSLHttpLib> {
    static constexpr auto items =
        std::to_array<std::pair<TSSLHttpLib, const char *>>({{httpNone, "httpNone"},
                                                             {httpWinINet, "httpWinINet"},
                                                             {httpWinHttp, "httpWinHttp"},
                                                             {httpOpenSSL, "httpOpenSSL"},
                                                             {httpIndy, "httpIndy"}});
};

// XML signature and schema back end.
enum TSSLXmlSignLib : quint8 { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
template <> struct TEnumCodes<TSSLXmlSignLib> {
    static constexpr auto items =
        std::to_array<std::pair<TSSLXmlSignLib, const char *>>({{xsNone, "xsNone"},
                                                                {xsXmlSec, "xsXmlSec"},
                                                                {xsMsXml, "xsMsXml"},
                                                                {xsMsXmlCapicom, "xsMsXmlCapicom"},
                                                                {xsLibXml2, "xsLibXml2"}});
};

// A named combination of the three back ends above; libCustom is any other combination.
enum TSSLLib : quint8 {
    libNone,
    libOpenSSL,
    libCapicom,
    libCapicomDelphiSoap,
    libWinCrypt,
    libCustom
};
template <> struct TEnumCodes<TSSLLib> {
    static constexpr auto items = std::to_array<std::pair<TSSLLib, const char *>>(
        {{libNone, "libNone"},
         {libOpenSSL, "libOpenSSL"},
         {libCapicom, "libCapicom"},
         {libCapicomDelphiSoap, "libCapicomDelphiSoap"},
         {libWinCrypt, "libWinCrypt"},
         {libCustom, "libCustom"}});
};

// Secure protocol of the transport.
enum TSSLType : quint8 {
    LT_all,
    LT_SSLv2,
    LT_SSLv3,
    LT_TLSv1,
    LT_TLSv1_1,
    LT_TLSv1_2,
    LT_TLSv1_3,
    LT_SSHv2
};
template <> struct TEnumCodes<TSSLType> {
    static constexpr auto items =
        std::to_array<std::pair<TSSLType, const char *>>({{LT_all, "LT_all"},
                                                          {LT_SSLv2, "LT_SSLv2"},
                                                          {LT_SSLv3, "LT_SSLv3"},
                                                          {LT_TLSv1, "LT_TLSv1"},
                                                          {LT_TLSv1_1, "LT_TLSv1_1"},
                                                          {LT_TLSv1_2, "LT_TLSv1_2"},
                                                          {LT_TLSv1_3, "LT_TLSv1_3"},
                                                          {LT_SSHv2, "LT_SSHv2"}});
};

// Digest (and RSA signature) algorithm of signatures and CalcHash.
enum TSSLDgst : quint8 { dgstSHA1, dgstSHA256, dgstSHA512 };
template <> struct TEnumCodes<TSSLDgst> {
    static constexpr auto items = std::to_array<std::pair<TSSLDgst, const char *>>(
        {{dgstSHA1, "dgstSHA1"}, {dgstSHA256, "dgstSHA256"}, {dgstSHA512, "dgstSHA512"}});
};

// Canonicalisation of signatures: Canonical XML 1.0 or Exclusive XML Canonicalization 1.0.
enum TSSLC14NMode : quint8 { cmC14N_1_0, cmExcC14N_1_0 };
template <> struct TEnumCodes<TSSLC14NMode> {
    static constexpr auto items = std::to_array<std::pair<TSSLC14NMode, const char *>>(
        {{cmC14N_1_0, "cmC14N_1_0"}, {cmExcC14N_1_0, "cmExcC14N_1_0"}});
};

// Which certificate store serves cryWinCrypt: the user's own, or one shared by the machine.
enum TSSLStoreLocation : quint8 { slCurrentUser, slLocalMachine };
template <> struct TEnumCodes<TSSLStoreLocation> {
    static constexpr auto items = std::to_array<std::pair<TSSLStoreLocation, const char *>>(
        {{slCurrentUser, "slCurrentUser"}, {slLocalMachine, "slLocalMachine"}});
};

// Output form of CalcHash.
enum TSSLHashOutput : quint8 { outBinary, outHexa, outBase64 };
template <> struct TEnumCodes<TSSLHashOutput> {
    static constexpr auto items = std::to_array<std::pair<TSSLHashOutput, const char *>>(
        {{outBinary, "outBinary"}, {outHexa, "outHexa"}, {outBase64, "outBase64"}});
};

// The three back ends a bundle stands for.
struct TSSLLibBundle {
    TSSLCryptLib crypt;
    TSSLHttpLib http;
    TSSLXmlSignLib xmlSign;
};

// The triple a named bundle sets; false for libCustom, which changes nothing.
bool SSLLibBundle(TSSLLib lib, TSSLLibBundle &bundle);
// The bundle whose triple matches, else libCustom.
TSSLLib SSLLibFromBundle(const TSSLLibBundle &bundle);
