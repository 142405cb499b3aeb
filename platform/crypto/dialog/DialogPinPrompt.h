#pragma once
// The application's PinPrompt: a modal window with one masked field for the token's PIN. The text
// typed is taken once, the field emptied at once, and nothing of it is kept by this class. The
// parent window (may be null) is not owned.
#include "PinPrompt.h"

class QWidget;

class DialogPinPrompt : public PinPrompt {
public:
    explicit DialogPinPrompt(QWidget *parent = nullptr) : m_parent(parent) {}
    QString askPin(const QString &tokenLabel, const QString &holder) override;

private:
    QWidget *m_parent;
};
