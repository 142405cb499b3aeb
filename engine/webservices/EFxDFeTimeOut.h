#pragma once
// The web services gave up waiting for the authority ("Connection Time Out"): raised instead of the
// transport failure so that callers can tell a silent server from a refused or broken exchange.
#include "FxDFeException.h"

class EFxDFeTimeOut : public EFxDFeException {
public:
    using EFxDFeException::EFxDFeException;
};
