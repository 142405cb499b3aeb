#pragma once
// The modal print preview of a report job: Qt's preview window showing the pages as they will
// print, with an added action that saves the job as a PDF file. Keeps its own copy of the layouts;
// the printer belongs to the caller. Errors of the PDF save are shown in a message box; nothing is
// thrown out of the window.
#include "PdfMetadata.h"
#include "ReportLayout.h"

#include <QPrintPreviewDialog>
#include <vector>

class QAction;

class ReportPreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT
public:
    ReportPreviewDialog(std::vector<ReportLayout> job, QPrinter *printer, PdfMetadata pdf,
                        QWidget *parent = nullptr);

    // Pages the preview shows (after it was built, i.e. once shown).
    int pageCount() const;
    QAction *savePdfAction() const { return m_savePdf; }
    // Writes the job as a PDF file; throws EReportError on failure (the action shows it instead).
    void savePdf(const QString &fileName) const;

private:
    void askAndSavePdf();

    std::vector<ReportLayout> m_job;
    PdfMetadata m_pdf;
    QAction *m_savePdf = nullptr;
};
