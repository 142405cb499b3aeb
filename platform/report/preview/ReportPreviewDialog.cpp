/*
 * Builds a print preview window around a job of report layouts and gives the same job a second
 * outlet, a PDF file. Whenever Qt asks for the pages, the stored job is painted onto the printer
 * the signal hands over, so preview and paper come from the same layouts. The PDF is written from
 * that job too, with the stored metadata. A report error on the paint path or from the menu action
 * ends in a message box here, while a direct save lets it through to the caller.
 */
#include "ReportPreviewDialog.h"

#include "EReportError.h"
#include "ReportPdfWriter.h"
#include "ReportPrinter.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QToolBar>

ReportPreviewDialog::ReportPreviewDialog(std::vector<ReportLayout> job, QPrinter *printer,
                                         PdfMetadata pdf, QWidget *parent)
    : QPrintPreviewDialog(printer, parent), m_job(std::move(job)), m_pdf(std::move(pdf)) {
    setObjectName(QStringLiteral("ReportPreviewDialog"));
    setWindowTitle(m_pdf.title.isEmpty() ? QStringLiteral("Visualização de impressão")
                                         : m_pdf.title);
    // An exception must not cross Qt's event loop: a printer that refuses the job is shown here.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) {
        try {
            ReportPrinter::print(*target, m_job);
        } catch (const EReportError &e) {
            QMessageBox::warning(this, windowTitle(), e.Message());
        }
    });
    m_savePdf = new QAction(QStringLiteral("Salvar PDF"), this);
    m_savePdf->setObjectName(QStringLiteral("actionSalvarPDF"));
    connect(m_savePdf, &QAction::triggered, this, &ReportPreviewDialog::askAndSavePdf);
    // Qt's preview builds its own toolbar, so it is looked up among the children. Without one the
    // action hangs on the dialog itself.
    if (QToolBar *toolbar = findChild<QToolBar *>())
        toolbar->addAction(m_savePdf);
    else
        addAction(m_savePdf);
}

int ReportPreviewDialog::pageCount() const {
    const QPrintPreviewWidget *preview = findChild<QPrintPreviewWidget *>();
    return preview ? preview->pageCount() : 0;
}

void ReportPreviewDialog::savePdf(const QString &fileName) const {
    ReportPdfWriter::writeFile(m_job, fileName, m_pdf);
}

void ReportPreviewDialog::askAndSavePdf() {
    QString fileName = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar PDF"), QString(),
                                                    QStringLiteral("PDF (*.pdf)"));
    if (fileName.isEmpty())
        return;
    // A typed "nota" becomes "nota.pdf", while "NOTA.PDF" stays as it is.
    if (!fileName.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        fileName += QLatin1String(".pdf");
    try {
        savePdf(fileName);
    } catch (const EReportError &e) {
        QMessageBox::warning(this, windowTitle(), e.Message());
    }
}
