/*
 * Takes a job down one of three routes on one local high-resolution printer object: the preview
 * window, which then does its own printing, the setup dialog followed by printing, or printing at
 * once. The options are applied to the printer first, so either dialog opens with them.
 */
#include "WidgetReportPrintHandler.h"

#include "ReportPreviewDialog.h"
#include "ReportPrinter.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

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
    if (!options.showProgress) {
        ReportPrinter::print(printer, job);
        return true;
    }
    // Long jobs (hundreds of item pages) would otherwise leave the window silent until the end.
    QProgressDialog progresso(QStringLiteral("Imprimindo..."), QString(), 0, 0, m_parent);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(0);
    // The first call sets the real range in place of 0 to 0, which Qt shows as a busy bar.
    ReportPrinter::print(printer, job, [&progresso](int enviadas, int total) {
        progresso.setMaximum(total);
        progresso.setValue(enviadas);
    });
    return true;
}
