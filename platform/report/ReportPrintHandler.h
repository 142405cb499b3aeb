#pragma once
// What prints a report job or shows it in a preview window. The engine calls it; the application
// supplies the implementation (in the widget-linked preview library), so that the engine needs no
// widgets. Implementations throw EReportError when the job cannot be printed.
#include "ReportLayout.h"
#include "ReportPrintOptions.h"

#include <vector>

class ReportPrintHandler {
public:
    virtual ~ReportPrintHandler() = default;
    // Prints (or previews) the layouts as one job. Returns false when the operator cancelled a
    // dialog.
    virtual bool print(const std::vector<ReportLayout> &job, const ReportPrintOptions &options) = 0;
};
