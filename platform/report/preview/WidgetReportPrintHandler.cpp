#include "WidgetReportPrintHandler.h"

#include "ReportPreviewDialog.h"
#include "ReportPrinter.h"

#include <QPrintDialog>
#include <QPrinter>

bool WidgetReportPrintHandler::print(const std::vector<ReportLayout> &job,
                                     const ReportPrintOptions &options) {
    QPrinter printer(QPrinter::HighResolution);
    ReportPrinter::configure(printer, options);
    if (options.showPreview) {
        ReportPreviewDialog preview(job, &printer, options.pdf, m_parent);
        return preview.exec() == QDialog::Accepted;
    }
    if (options.showSetup) {
        QPrintDialog dialog(&printer, m_parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    ReportPrinter::print(printer, job);
    return true;
}
