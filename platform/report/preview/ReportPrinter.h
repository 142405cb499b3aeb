#pragma once
// Sends report layouts to a QPrinter: picks the printer by name (the system's default when the name
// is empty or unknown), sets copies and one-sided printing, and paints every page on its own paper.
// Stateless. print() throws EReportError when the printer cannot start the job.
#include "ReportLayout.h"
#include "ReportPrintOptions.h"

#include <functional>
#include <vector>

class QPrinter;

class ReportPrinter {
public:
    static void configure(QPrinter &printer, const ReportPrintOptions &options);
    // progress, when given, hears (pages sent, pages of the job) after every page.
    static void print(QPrinter &printer, const std::vector<ReportLayout> &job,
                      const std::function<void(int, int)> &progress = {});
};
