#pragma once
// The window in which the operator picks a certificate of the store: one row per certificate with
// holder, CNPJ/CPF, issuer, validity, where its key is (store or token) and serial; expired ones
// are shown but marked. OK (or a double click) accepts the current row. With an importer, "Importar
// certificado..." brings a PFX file into the store (its password asked once, never kept) and
// selects it.
#include "CertificateSelector.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class QDialogButtonBox;

class CertificateSelectionDialog : public QDialog {
    Q_OBJECT
public:
    CertificateSelectionDialog(const QList<CertificateChoice> &choices, const QString &title,
                               const QString &prompt, QWidget *parent = nullptr);
    // The serial of the current row, or an empty text when none is chosen.
    QString selectedSerial() const;
    // Offers importing when set.
    void setImporter(const CertificateImporter &importer);
    // Imports the file with the password, refreshes the rows and selects the new certificate; a
    // refusal is shown to the operator and returns false.
    bool importFile(const QString &path, const QString &password);

private:
    void fill(const QList<CertificateChoice> &choices);
    void askAndImport();
    void updateOkButton();

    QLabel *m_prompt;
    QTableWidget *m_table;
    QPushButton *m_import;
    QDialogButtonBox *m_buttons;
    CertificateImporter m_importer;
};
