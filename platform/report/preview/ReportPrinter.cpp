#include "ReportPrinter.h"

#include "EReportError.h"
#include "ReportRenderer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

void ReportPrinter::configure(QPrinter &printer, const ReportPrintOptions &options) {
    // A name the system does not know is ignored: the job goes to the printer already selected.
    const QString name = options.printerName.trimmed();
    if (!name.isEmpty() && name != printer.printerName() &&
        QPrinterInfo::availablePrinterNames().contains(name))
        printer.setPrinterName(name);
    if (options.copies > 0) {
        printer.setCopyCount(options.copies);
        // Fiscal documents print one sheet per page, whatever the printer's own default.
        printer.setDuplex(QPrinter::DuplexNone);
    }
    if (!options.jobName.isEmpty())
        printer.setDocName(options.jobName);
}

void ReportPrinter::print(QPrinter &printer, const std::vector<ReportLayout> &job,
                          const std::function<void(int, int)> &progress) {
    int total = 0;
    for (const ReportLayout &layout : job)
        total += layout.pageCount();
    int sent = 0;
    // The layout places everything from the paper's corner; the printer's margins are the report's
    // own.
    printer.setFullPage(true);
    QPainter painter;
    bool first = true;
    for (const ReportLayout &layout : job) {
        for (int i = 0; i < layout.pageCount(); ++i) {
            if (first) {
                // A printer takes its paper once per job, before the first page.
                printer.setPageLayout(layout.pageLayout());
                if (!painter.begin(&printer))
                    throw EReportError(
                        QStringLiteral("Não foi possível iniciar a impressão na impressora \"%1\"")
                            .arg(printer.printerName()));
                first = false;
            } else if (!printer.newPage()) {
                throw EReportError(QStringLiteral("A impressora \"%1\" recusou uma nova página")
                                       .arg(printer.printerName()));
            }
            // A landscape report in a portrait job (or the other way round) is turned a quarter on
            // the sheet.
            const QSizeF wanted = layout.pageLayout().fullRectPoints().size();
            const QSizeF sheet = printer.pageLayout().fullRectPoints().size();
            const bool turn =
                (wanted.width() > wanted.height()) != (sheet.width() > sheet.height());
            painter.save();
            if (turn) {
                painter.translate(printer.width(), 0);
                painter.rotate(90);
            }
            ReportRenderer::paintPage(painter, layout, i);
            painter.restore();
            if (progress)
                progress(++sent, total);
        }
    }
    if (!first)
        painter.end();
}
