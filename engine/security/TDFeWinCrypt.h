#pragma once
// Crypto back end cryWinCrypt: certificates of the user's store (CertificateStore, the stand-in for
// the Windows system store) picked by serial number; the PFX sources work as with cryOpenSSL.
// StoreName "My" is the store folder itself, another plain name a sub-folder of it; slLocalMachine
// has no counterpart here and fails like a store that cannot be opened. With ModuloPKCS11 set, the
// certificates on that module's tokens (A3) come beside the store's: listed after them and loaded
// by serial when the store has no such certificate; their keys stay on the token.
#include "TDFeOpenSSL.h"

class CertificateStore;

class TDFeWinCrypt : public TDFeOpenSSL {
public:
    explicit TDFeWinCrypt(TDFeSSL &dfeSSL) : TDFeOpenSSL(dfeSSL, cryWinCrypt) {}

    QList<TDadosCertificado> LerCertificadosStore() override;
    void ImportarPFXStore(const QByteArray &pfx, const QString &senha) override;

protected:
    void CarregarPorNumeroSerie(const QString &numeroSerie) override;

private:
    CertificateStore AbrirStore() const;
    void CarregarDoToken(const QString &numeroSerie);
};
