#pragma once
// Adds a complete document information dictionary to a finished PDF as an incremental update (a new
// object, a cross-reference section and a trailer appended after the original bytes, which stay as
// they are). QPdfWriter writes only title, creator and producer; keywords, author and subject need
// this. Throws EReportError when the bytes are not a PDF with a classic cross-reference table.
#include "PdfMetadata.h"

#include <QByteArray>
#include <QDateTime>

class PdfInfoUpdate {
public:
    static void append(QByteArray &pdf, const PdfMetadata &metadata, const QDateTime &created);
    // A PDF text string: UTF-16BE with its byte-order mark, in hexadecimal (no escaping needed).
    static QByteArray textString(const QString &text);
};
