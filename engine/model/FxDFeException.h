#pragma once
// The engine's exception family: every engine part raises these with a Portuguese text shown to the
// operator.
#include "Exception.h"

// A failure of the document engine as a whole (signature, transport, configuration, XML layer).
class EFxDFeException : public Exception {
public:
    using Exception::Exception;
};

// A failure that concerns an NF-e document in particular.
class EFxNFeException : public EFxDFeException {
public:
    using EFxDFeException::EFxDFeException;
};
