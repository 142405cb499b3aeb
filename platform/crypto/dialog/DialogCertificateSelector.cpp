#include "DialogCertificateSelector.h"

#include "CertificateSelectionDialog.h"

QString DialogCertificateSelector::select(const QList<CertificateChoice> &choices,
                                          const QString &title, const QString &prompt) {
    CertificateSelectionDialog dialog(choices, title, prompt, m_parent);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedSerial() : QString();
}
