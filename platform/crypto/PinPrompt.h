#pragma once
// The seam through which the engine asks the operator for a token's PIN: the engine calls it once
// per login, the application supplies the masked dialog (platform/crypto/dialog). The PIN is a
// secret: the implementation keeps no copy, logs nothing and wipes what it can of its own buffers.
#include <QString>

class PinPrompt {
public:
    virtual ~PinPrompt() = default;
    // The PIN for the token with this label (and the certificate's holder); an empty text when the
    // operator cancels.
    virtual QString askPin(const QString &tokenLabel, const QString &holder) = 0;
};
