#pragma once
// Raised when a list of the document model is indexed outside 0 .. Count - 1.
#include "Exception.h"

class EArgumentOutOfRangeException : public Exception {
public:
    EArgumentOutOfRangeException() : Exception(QStringLiteral("Argument out of range")) {}
};
