#pragma once
// How a print job is sent: the printer by name (the default printer when empty or unknown to the
// system), copies, whether a printer dialog or a preview window comes first, and what the preview's
// PDF save writes.
#include "PdfMetadata.h"

#include <QString>

struct ReportPrintOptions {
    QString printerName;
    int copies = 1;            // 0 or less leaves the printer's own setting
    bool showPreview = false;  // modal preview window; printing starts from it
    bool showSetup = false;    // printer dialog before printing (not with the preview)
    bool showProgress = false; // a progress window while the pages go to the printer
    QString jobName;
    PdfMetadata pdf; // used when the preview's save action writes a PDF
};
