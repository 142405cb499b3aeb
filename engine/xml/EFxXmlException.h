#pragma once
// Raised by the XML object layer for misuse (a null document or node, an empty name) and for
// failures of the XML library (a text that does not parse, a serialisation error).
#include "FxDFeException.h"

class EFxXmlException : public EFxDFeException {
public:
    using EFxDFeException::EFxDFeException;
};
