#pragma once
// The window in which the operator picks a certificate of the store: one row per certificate with
// holder, CNPJ/CPF, issuer, validity and serial; expired ones are shown but marked. OK (or a double
// click) accepts the current row.
#include "CertificateSelector.h"

#include <QDialog>

class QLabel;
class QTableWidget;
class QDialogButtonBox;

class CertificateSelectionDialog : public QDialog {
    Q_OBJECT
public:
    CertificateSelectionDialog(const QList<CertificateChoice> &choices, const QString &title,
                               const QString &prompt, QWidget *parent = nullptr);
    // The serial of the current row, or an empty text when none is chosen.
    QString selectedSerial() const;

private:
    void updateOkButton();

    QLabel *m_prompt;
    QTableWidget *m_table;
    QDialogButtonBox *m_buttons;
};
