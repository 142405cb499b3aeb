/*
 * Translates between a named library bundle and its three back ends by searching one table in
 * either direction.
 */
#include "DFeSSLTypes.h"

namespace {
struct NamedBundle {
    TSSLLib lib;
    TSSLLibBundle bundle;
};
// The triples are all different, so the reverse search has at most one match. libCustom has no
// row, which makes SSLLibBundle return false for it.
constexpr NamedBundle namedBundles[] = {
    {libNone, {cryNone, httpNone, xsNone}},
    {libOpenSSL, {cryOpenSSL, httpOpenSSL, xsLibXml2}},
    {libCapicom, {cryCapicom, httpWinINet, xsMsXmlCapicom}},
    {libCapicomDelphiSoap, {cryCapicom, httpIndy, xsMsXmlCapicom}},
    {libWinCrypt, {cryWinCrypt, httpWinHttp, xsLibXml2}},
};
} // namespace

bool SSLLibBundle(TSSLLib lib, TSSLLibBundle &bundle) {
    for (const NamedBundle &named : namedBundles)
        if (named.lib == lib) {
            bundle = named.bundle;
            return true;
        }
    return false;
}

// All three parts must match: cryCapicom with httpWinHttp and xsMsXmlCapicom gives libCustom.
TSSLLib SSLLibFromBundle(const TSSLLibBundle &bundle) {
    for (const NamedBundle &named : namedBundles)
        if (named.bundle.crypt == bundle.crypt && named.bundle.http == bundle.http &&
            named.bundle.xmlSign == bundle.xmlSign)
            return named.lib;
    return libCustom;
}
