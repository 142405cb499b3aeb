/*
 * Supplies the owner's certificate and key by serial number, looking in the user's store folder
 * first and on the PKCS#11 tokens second. Both paths end in DefinirCertificado, which receives the
 * certificate, its key, a chain (empty for a token) and the A1 or A3 type. The store is opened
 * anew from the owner's current StoreName and StoreLocation for each operation, so a changed
 * setting takes effect on the next call. Token loading, listing and import turn ECryptoError into
 * EFxDFeException, keeping its message.
 */
#include "TDFeWinCrypt.h"

#include "CertificateStore.h"
#include "ECryptoError.h"
#include "FxDFeException.h"
#include "PinPrompt.h"
#include "Pkcs11Tokens.h"
#include "TDFeSSL.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

CertificateStore TDFeWinCrypt::AbrirStore() const {
    const QString name = FpDFeSSL.StoreName();
    // Neither dots nor slashes match, so a name such as "../x" cannot lead out of the default
    // folder; an empty name fails too.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    QString folder = CertificateStore::defaultFolder();
    if (name.compare(QLatin1String("My"), Qt::CaseInsensitive) != 0)
        folder += QLatin1Char('/') + name;
    // A folder that does not exist passes the test below. One that exists needs execute permission
    // as well as read, because on Unix its files cannot be reached without it.
    const QFileInfo info(folder);
    // A store that was never written to is simply empty; a name that is not a plain folder name,
    // another location or a folder that cannot be read is a store that cannot be opened.
    if (FpDFeSSL.StoreLocation() != slCurrentUser || !plainName.match(name).hasMatch() ||
        (info.exists() && (!info.isDir() || !info.isReadable() || !info.isExecutable())))
        throw EFxDFeException(QStringLiteral("TDFeWinCrypt. Erro ao abrir StoreName: ") + name +
                              QStringLiteral(" Location: ") +
                              QString::number(int(FpDFeSSL.StoreLocation())));
    return CertificateStore(folder);
}

void TDFeWinCrypt::CarregarPorNumeroSerie(const QString &numeroSerie) {
    const CertificateStore store = AbrirStore();
    const std::optional<X509Certificate> certificado = store.find(numeroSerie);
    // The store wins when both places hold the serial; the token is tried only after a miss and
    // with a module configured.
    if (!certificado && !FpDFeSSL.ModuloPKCS11().isEmpty())
        return CarregarDoToken(numeroSerie);
    if (!certificado)
        throw EFxDFeException(QStringLiteral("Certificado Série: \"") + numeroSerie +
                              QStringLiteral("\", não encontrado!"));
    DefinirCertificado(*certificado, store.privateKey(numeroSerie), store.chain(numeroSerie),
                       tpcA1);
}

void TDFeWinCrypt::CarregarDoToken(const QString &numeroSerie) {
    // The configured PIN (fxnfe's --pin-file) is handed over once and then gone; else the
    // operator is asked. A refused PIN is never tried again from here.
    const Pkcs11Tokens::PinSource pin = [this](const QString &token,
                                               const X509Certificate &certificado) {
        if (!FpDFeSSL.Senha().isEmpty())
            return FpDFeSSL.TomarSenha();
        // Without a prompt the PIN is an empty text. With one, the operator sees the token's label
        // and the holder's name taken from the subject.
        PinPrompt *prompt = FpDFeSSL.SolicitantePIN();
        return prompt ? prompt->askPin(token, TDadosCertificado::RazaoSocialDoSubject(
                                                  certificado.subjectText()))
                      : QString();
    };
    TokenCertificate achado;
    PrivateKey chave;
    try {
        const Pkcs11Tokens tokens(FpDFeSSL.ModuloPKCS11());
        // Besides returning the key, the call fills achado with the certificate and token label
        // that are used after the try block.
        chave = tokens.privateKey(numeroSerie, pin, &achado);
    } catch (const EPinRecusado &e) {
        // Called only to discard a configured PIN that may still be held, so that the next load
        // does not offer it again.
        FpDFeSSL.TomarSenha();
        throw EFxDFeException(e.Message());
    } catch (const ECryptoError &e) {
        throw EFxDFeException(e.Message());
    }
    DefinirCertificado(achado.certificate, chave, {}, tpcA3, achado.tokenLabel);
}

QList<TDadosCertificado> TDFeWinCrypt::LerCertificadosStore() {
    QList<TDadosCertificado> lista;
    try {
        for (const X509Certificate &certificado : AbrirStore().certificates())
            lista << TDadosCertificado::FromCertificate(certificado, tpcA1);
        if (!FpDFeSSL.ModuloPKCS11().isEmpty()) {
            for (const TokenCertificate &c : Pkcs11Tokens(FpDFeSSL.ModuloPKCS11()).certificates()) {
                TDadosCertificado dados = TDadosCertificado::FromCertificate(c.certificate, tpcA3);
                // FromCertificate leaves Token empty, and Local() would then report the store as
                // the key's place.
                dados.Token = c.tokenLabel;
                lista << dados;
            }
        }
    } catch (const ECryptoError &e) {
        // The listing is all or nothing: a token failure also drops the store rows already
        // gathered.
        throw EFxDFeException(e.Message());
    }
    return lista;
}

void TDFeWinCrypt::ImportarPFXStore(const QByteArray &pfx, const QString &senha) {
    try {
        AbrirStore().importPkcs12(pfx, senha);
    } catch (const ECryptoError &e) {
        throw EFxDFeException(e.Message());
    }
}
