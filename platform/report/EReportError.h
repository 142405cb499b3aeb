#pragma once
// The report engine's failure: bad layout settings, barcode data it cannot encode, a PDF it cannot
// write. Messages are in Portuguese, as the operator sees them.
#include "Exception.h"

class EReportError : public Exception {
public:
    using Exception::Exception;
};
