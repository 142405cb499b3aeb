#pragma once
// Writes report layouts as one PDF (through QPdfWriter), each layout's pages in order with their
// own paper, and the document information (title, creator, keywords, author, subject). To a stream,
// to bytes, or to a file through a temporary name renamed into place, so that a failed write never
// leaves half a file under the final name. Throws EReportError when there is nothing to write or
// the stream or file cannot be written.
#include "PdfMetadata.h"
#include "ReportLayout.h"

#include <QByteArray>
#include <vector>

class QIODevice;

class ReportPdfWriter {
public:
    static QByteArray toByteArray(const std::vector<ReportLayout> &job,
                                  const PdfMetadata &metadata);
    static void write(const std::vector<ReportLayout> &job, QIODevice &device,
                      const PdfMetadata &metadata);
    static void writeFile(const std::vector<ReportLayout> &job, const QString &fileName,
                          const PdfMetadata &metadata);

    // Resolution of the PDF's drawing coordinates (dots per inch); the text and lines stay vectors.
    static constexpr int kResolution = 1200;
};
