#pragma once
// Crypto back end cryOpenSSL: the certificate comes from a PFX file (ArquivoPFX) or PFX bytes
// (DadosPFX) opened with Senha; hashing and signing through OpenSSL.
#include "TDFeSSLCryptClass.h"

class TDFeOpenSSL : public TDFeSSLCryptClass {
public:
    explicit TDFeOpenSSL(TDFeSSL &dfeSSL, TSSLCryptLib lib = cryOpenSSL)
        : TDFeSSLCryptClass(dfeSSL, lib) {}

protected:
    bool Disponivel() const override { return true; }
};
