#pragma once
// The certificates and keys on the tokens and smart cards (A3 certificates) of one PKCS #11 module,
// such as OpenSC's opensc-pkcs11.so. The private key never leaves its token: signing and the TLS
// client's key operation are done by the token through a logged-in session that the returned
// PrivateKey keeps open. The PIN is asked once per login, used for that one C_Login and wiped.
// Throws ECryptoError (EPinRecusado for a refused or blocked PIN); texts never hold the PIN.
#include "ECryptoError.h"
#include "PrivateKey.h"
#include "X509Certificate.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace Pkcs11 {
class Module;
}

// The token refused the PIN (wrong, expired or blocked); the caller must not try again on its own.
class EPinRecusado : public ECryptoError {
public:
    using ECryptoError::ECryptoError;
};

struct TokenCertificate {
    X509Certificate certificate;
    QString tokenLabel;
};

class Pkcs11Tokens {
public:
    // Loads the module (an absolute path to a file; shared with other owners of the same path).
    explicit Pkcs11Tokens(const QString &modulePath);
    ~Pkcs11Tokens();

    // The certificates on every present token, in slot order; a token that cannot be read is
    // skipped.
    QList<TokenCertificate> certificates() const;
    // The key of the token certificate whose serial (upper-case hexadecimal, as
    // X509Certificate::serialNumberHex) is serial, logged in with the PIN that askPin returns
    // (called at most once, with the token's label and the certificate; an empty answer cancels).
    // The certificate and its token's label come back through found. Throws ECryptoError when no
    // token holds it or it has no key.
    using PinSource = std::function<QString(const QString &, const X509Certificate &)>;
    PrivateKey privateKey(const QString &serial, const PinSource &askPin,
                          TokenCertificate *found = nullptr) const;

private:
    std::shared_ptr<Pkcs11::Module> m_module;
};
