#include "TDFeWinCrypt.h"

#include "CertificateStore.h"
#include "ECryptoError.h"
#include "FxDFeException.h"
#include "TDFeSSL.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

CertificateStore TDFeWinCrypt::AbrirStore() const {
    const QString name = FpDFeSSL.StoreName();
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    QString folder = CertificateStore::defaultFolder();
    if (name.compare(QLatin1String("My"), Qt::CaseInsensitive) != 0)
        folder += QLatin1Char('/') + name;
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
    if (!certificado)
        throw EFxDFeException(QStringLiteral("Certificado Série: \"") + numeroSerie +
                              QStringLiteral("\", não encontrado!"));
    DefinirCertificado(*certificado, store.privateKey(numeroSerie), store.chain(numeroSerie),
                       tpcA1);
}

QList<TDadosCertificado> TDFeWinCrypt::LerCertificadosStore() {
    QList<TDadosCertificado> lista;
    try {
        for (const X509Certificate &certificado : AbrirStore().certificates())
            lista << TDadosCertificado::FromCertificate(certificado, tpcA1);
    } catch (const ECryptoError &e) {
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
