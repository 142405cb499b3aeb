#pragma once
// The document information a PDF carries (shown by viewers and pdfinfo). Empty fields are left out.
#include <QString>

struct PdfMetadata {
    QString title;
    QString creator;
    QString keywords;
    QString author;
    QString subject;
};
