#pragma once
// The application's CertificateSelector: asks through a modal CertificateSelectionDialog.
// The parent window (may be null) is not owned.
#include "CertificateSelector.h"

class QWidget;

class DialogCertificateSelector : public CertificateSelector {
public:
    explicit DialogCertificateSelector(QWidget *parent = nullptr) : m_parent(parent) {}
    QString select(const QList<CertificateChoice> &choices, const QString &title,
                   const QString &prompt, const CertificateImporter &importer = {}) override;

private:
    QWidget *m_parent;
};
