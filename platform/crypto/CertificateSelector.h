#pragma once
// The seam through which the engine lets the operator pick a certificate: the engine calls it, the
// application supplies the window (platform/crypto/dialog). Without one, picking is not possible.
#include <QDateTime>
#include <QList>
#include <QString>

// One row the operator chooses from.
struct CertificateChoice {
    QString serial;      // identifies the choice
    QString holder;      // company or person name
    QString taxId;       // CNPJ or CPF, may be empty
    QString issuer;      // certifying authority
    QDateTime validFrom; // local time
    QDateTime validTo;   // local time
};

class CertificateSelector {
public:
    virtual ~CertificateSelector() = default;
    // Shows the choices under the given title and prompt; returns the chosen serial, or an empty
    // text when the operator cancels.
    virtual QString select(const QList<CertificateChoice> &choices, const QString &title,
                           const QString &prompt) = 0;
};
