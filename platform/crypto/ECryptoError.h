#pragma once
// Failure of a certificate, key or store operation. The text never holds a key, a password or a
// PIN.
#include "Exception.h"

class ECryptoError : public Exception {
public:
    using Exception::Exception;
};
