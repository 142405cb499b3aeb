/*
 * Runs one modal dialog per request, giving it the importer before it opens; the serial is
 * returned only after acceptance, and cancelling gives an empty text.
 */
#include "DialogCertificateSelector.h"

#include "CertificateSelectionDialog.h"

QString DialogCertificateSelector::select(const QList<CertificateChoice> &choices,
                                          const QString &title, const QString &prompt,
                                          const CertificateImporter &importer) {
    CertificateSelectionDialog dialog(choices, title, prompt, m_parent);
    dialog.setImporter(importer);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedSerial() : QString();
}
