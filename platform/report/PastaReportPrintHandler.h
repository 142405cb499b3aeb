#pragma once
// Prints into a folder instead of on paper: every job (and every copy of it) becomes one PDF file
// there, named by the job and a sequence number. For installations without a printer (a server
// running the automatic sending, the demo) and for tests, which count and read what was printed.
// A preview is printed like any job. Throws EReportError when the file cannot be written.
#include "ReportPrintHandler.h"

#include <QString>

class PastaReportPrintHandler : public ReportPrintHandler {
public:
    explicit PastaReportPrintHandler(QString pasta) : m_pasta(std::move(pasta)) {}
    bool print(const std::vector<ReportLayout> &job, const ReportPrintOptions &options) override;

private:
    QString m_pasta;
};
