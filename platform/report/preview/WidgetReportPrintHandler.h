#pragma once
// The application's ReportPrintHandler: prints through QPrinter, optionally after the printer
// dialog, or shows the modal preview from which the operator prints or saves a PDF. `parent` (not
// owned) is the dialogs' parent window. Throws EReportError when the printer cannot start the job.
#include "ReportPrintHandler.h"

class QWidget;

class WidgetReportPrintHandler : public ReportPrintHandler {
public:
    explicit WidgetReportPrintHandler(QWidget *parent = nullptr) : m_parent(parent) {}
    // Returns whether the job went to the printer (false when a dialog was cancelled or the preview
    // closed).
    bool print(const std::vector<ReportLayout> &job, const ReportPrintOptions &options) override;

private:
    QWidget *m_parent;
};
