#pragma once
// The operator's text of a failure: the message of the run-time library's exceptions as they
// stand, what() of any other.
#include "Exception.h"

#include <QString>
#include <exception>

inline QString MensagemDeErro(const std::exception &e) {
    if (const auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->Message();
    return QString::fromUtf8(e.what());
}
