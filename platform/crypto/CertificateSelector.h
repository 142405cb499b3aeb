#pragma once
// The seam through which the engine lets the operator pick a certificate: the engine calls it, the
// application supplies the window (platform/crypto/dialog). Without one, picking is not possible.
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

// One row the operator chooses from (a store certificate or one on a token).
struct CertificateChoice {
    QString serial;      // identifies the choice
    QString holder;      // company or person name
    QString taxId;       // CNPJ or CPF, may be empty
    QString issuer;      // certifying authority
    QDateTime validFrom; // local time
    QDateTime validTo;   // local time
    QString location;    // where the key is: the store, or a token by its label
};

// Imports a PKCS #12 file's bytes with its password into the store and returns the store's new
// list; throws Exception with the operator's text when the file or the password is refused.
using CertificateImporter =
    std::function<QList<CertificateChoice>(const QByteArray &pfx, const QString &password)>;

class CertificateSelector {
public:
    virtual ~CertificateSelector() = default;
    // Shows the choices under the given title and prompt; returns the chosen serial, or an empty
    // text when the operator cancels. With an importer, the operator may also bring a PFX file into
    // the store (asked for its password once) and then pick it.
    virtual QString select(const QList<CertificateChoice> &choices, const QString &title,
                           const QString &prompt, const CertificateImporter &importer = {}) = 0;
};
