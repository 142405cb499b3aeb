/*
 * Keeps certificates and their private keys as pairs of PEM files in one folder, with no index or
 * cache: the disk is read again on each call. An import parses the PKCS #12 bytes, secures the
 * folder and then writes the two files, each through a temporary file and a rename. Lookups turn a
 * serial into a path, so the public methods that take a serial check its form first. The folder
 * path is the only state, so several instances on one folder see each other's imports.
 */
#include "CertificateStore.h"

#include "ECryptoError.h"
#include "Pkcs12Bundle.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {
constexpr QFileDevice::Permissions ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions ownerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Serials come from settings typed by people: only a hexadecimal text may become part of a path.
bool isSerial(const QString &serial) {
    // Lower-case digits, slashes, dots and an empty text all fail: 0A1F passes, 0a1f and ../0A1F
    // do not.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]+$"));
    return hex.match(serial).hasMatch();
}

QByteArray readAll(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ECryptoError(QStringLiteral("Não foi possível ler ") + path + QStringLiteral(": ") +
                           file.errorString());
    return file.readAll();
}

// Writes to a new temporary file created owner-only from the start, then renames it over the
// target, so that a reader never sees a half-written file and the content is never readable by
// others.
void writeOwnerOnly(const QString &path, const QByteArray &content) {
    const QString temporary = path + QStringLiteral(".tmp");
    // NewOnly refuses an existing file, so a leftover from an interrupted write has to go first.
    QFile::remove(temporary);
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnlyFile))
        throw ECryptoError(QStringLiteral("Não foi possível gravar ") + path +
                           QStringLiteral(": ") + file.errorString());
    // A short write counts as a failure, and the flush makes buffered data reach the system before
    // the rename may replace a good file.
    const bool written = file.write(content) == content.size() && file.flush();
    file.close();
    std::error_code error;
    // This rename replaces an existing target, which QFile::rename refuses to do. The error_code
    // form does not throw for a failed rename, so the temporary file can be removed before the
    // error is reported.
    if (written)
        std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                                QFile::encodeName(path).toStdString(), error);
    if (!written || error) {
        QFile::remove(temporary);
        throw ECryptoError(QStringLiteral("Não foi possível gravar ") + path);
    }
}
} // namespace

CertificateStore::CertificateStore(QString folder) : m_folder(std::move(folder)) {}

QString CertificateStore::defaultFolder() {
    const QString fromEnvironment = qEnvironmentVariable("TREVIX_CERT_STORE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const QString fromSettings =
        QSettings().value(QStringLiteral("Certificados/Repositorio")).toString();
    if (!fromSettings.isEmpty())
        return fromSettings;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/certificates");
}

QString CertificateStore::pathOf(const QString &serial, const char *suffix) const {
    return m_folder + QLatin1Char('/') + serial + QLatin1String(suffix);
}

void CertificateStore::ensureFolder() const {
    if (!QDir().mkpath(m_folder))
        throw ECryptoError(QStringLiteral("Não foi possível criar a pasta de certificados ") +
                           m_folder);
    // The folder holds private keys: whatever made it, only its owner may enter it.
    if (!QFile::setPermissions(m_folder, ownerOnlyFolder))
        throw ECryptoError(QStringLiteral("Não foi possível proteger a pasta de certificados ") +
                           m_folder);
}

X509Certificate CertificateStore::importPkcs12(const QByteArray &pfx, const QString &password) {
    // Parsing comes before any disk access, so a bundle that is refused leaves the store as it
    // was.
    const Pkcs12Bundle bundle = Pkcs12Bundle::parse(pfx, password);
    const QString serial = bundle.certificate.serialNumberHex();
    ensureFolder();
    // The holder's certificate has to be the first PEM block, because chain() drops the first
    // entry and returns the rest as issuers.
    QByteArray certificates = bundle.certificate.pem();
    for (const X509Certificate &issuer : bundle.chain)
        certificates += issuer.pem();
    // The key first: a certificate is listed only once its key is in place.
    writeOwnerOnly(pathOf(serial, ".key"), bundle.key.toPkcs8Pem());
    writeOwnerOnly(pathOf(serial, ".crt"), certificates);
    return bundle.certificate;
}

QList<X509Certificate> CertificateStore::certificates() const {
    QList<X509Certificate> list;
    const QDir dir(m_folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.crt")}, QDir::Files, QDir::Name)) {
        // Cuts off ".crt", so 0A1F.crt is tested as 0A1F; files with other names are passed over.
        if (!isSerial(name.chopped(4)))
            continue;
        try {
            list << X509Certificate::fromPem(readAll(dir.filePath(name)));
        } catch (const ECryptoError &) {
            // A damaged file must not hide the others from the operator.
        }
    }
    return list;
}

std::optional<X509Certificate> CertificateStore::find(const QString &serial) const {
    // A malformed serial and an absent file both give nullopt, but a file that exists and cannot
    // be read throws, unlike in certificates().
    if (!isSerial(serial) || !QFile::exists(pathOf(serial, ".crt")))
        return std::nullopt;
    return X509Certificate::fromPem(readAll(pathOf(serial, ".crt")));
}

QList<X509Certificate> CertificateStore::chain(const QString &serial) const {
    if (!isSerial(serial) || !QFile::exists(pathOf(serial, ".crt")))
        return {};
    QList<X509Certificate> all = X509Certificate::listFromPem(readAll(pathOf(serial, ".crt")));
    if (!all.isEmpty())
        all.removeFirst();
    return all;
}

PrivateKey CertificateStore::privateKey(const QString &serial) const {
    // Unlike find() and chain(), a malformed serial or a missing file is an error here.
    if (!isSerial(serial) || !QFile::exists(pathOf(serial, ".key")))
        throw ECryptoError(QStringLiteral("Chave privada do certificado ") + serial +
                           QStringLiteral(" não encontrada em ") + m_folder);
    QByteArray pem = readAll(pathOf(serial, ".key"));
    PrivateKey key = PrivateKey::fromPem(pem);
    pem.fill('\0');
    return key;
}

bool CertificateStore::remove(const QString &serial) {
    if (!isSerial(serial))
        return false;
    // Both removals run before the results are combined; joining the calls directly with || would
    // leave the key file behind whenever the certificate was deleted.
    const bool certificate = QFile::remove(pathOf(serial, ".crt"));
    const bool key = QFile::remove(pathOf(serial, ".key"));
    return certificate || key;
}
