#pragma once
// The user's certificate store: a folder into which PKCS #12 files are imported once (the password
// is asked only then). Each certificate is kept as "<SERIAL>.crt" (PEM, the certificate followed by
// its issuer chain) beside "<SERIAL>.key", its private key as unencrypted PKCS #8 PEM. Protection
// is the file system's, as for SSH keys: the folder is made 0700 and key files are created 0600, so
// only the user (and root) can read them; no store password has to be kept anywhere. Keys are read
// into memory only when used. Methods throw ECryptoError for unreadable or unwritable files; a
// missing certificate is not an error.
#include "PrivateKey.h"
#include "X509Certificate.h"

#include <QList>
#include <QString>
#include <optional>

class CertificateStore {
public:
    explicit CertificateStore(QString folder);

    // The folder of the current user's store: environment TREVIX_CERT_STORE (tests, demo), else the
    // setting "Certificados/Repositorio" (QSettings), else <AppLocalDataLocation>/certificates.
    static QString defaultFolder();

    const QString &folder() const { return m_folder; }

    // Reads a PKCS #12 file and stores its certificate, chain and key, replacing an earlier import
    // of the same serial. Returns the certificate.
    X509Certificate importPkcs12(const QByteArray &pfx, const QString &password);
    // Every stored certificate, ordered by serial; unreadable files are skipped.
    QList<X509Certificate> certificates() const;
    // The certificate whose serial (upper-case hexadecimal) is exactly serial.
    std::optional<X509Certificate> find(const QString &serial) const;
    // The issuer chain stored with the certificate (may be empty).
    QList<X509Certificate> chain(const QString &serial) const;
    PrivateKey privateKey(const QString &serial) const;
    // Removes certificate and key; false when there was nothing to remove.
    bool remove(const QString &serial);

private:
    QString pathOf(const QString &serial, const char *suffix) const;
    void ensureFolder() const;

    QString m_folder;
};
