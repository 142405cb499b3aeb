/*
 * Renders a job's layouts into one PDF held in memory, then appends the document information to
 * the finished bytes. Both output methods build all the bytes first, so a rendering error leaves
 * the device or file untouched.
 */
#include "ReportPdfWriter.h"

#include "EReportError.h"
#include "PdfInfoUpdate.h"
#include "ReportRenderer.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

QByteArray ReportPdfWriter::toByteArray(const std::vector<ReportLayout> &job,
                                        const PdfMetadata &metadata) {
    // Layouts without pages are allowed beside others, but with no page at all the painter would
    // never begin.
    bool anyPage = false;
    for (const ReportLayout &layout : job)
        anyPage = anyPage || layout.pageCount() > 0;
    if (!anyPage)
        throw EReportError(QStringLiteral("Relatório sem páginas: nada a gravar em PDF"));

    QByteArray bytes;
    {
        // The buffer writes into bytes, so the block closes painter, writer and buffer before
        // PdfInfoUpdate changes the array.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setTitle(metadata.title);
        writer.setCreator(metadata.creator);
        // Spans all layouts: the painter begins once per job, and a later layout's first page
        // comes from newPage().
        bool first = true;
        QPainter painter;
        for (const ReportLayout &layout : job) {
            for (int i = 0; i < layout.pageCount(); ++i) {
                // The page's paper must be set before the page begins: before begin() for the
                // first, before newPage() for the others.
                writer.setPageLayout(layout.pageLayout());
                if (first) {
                    if (!painter.begin(&writer))
                        throw EReportError(
                            QStringLiteral("Não foi possível iniciar a gravação do PDF"));
                    first = false;
                } else {
                    writer.newPage();
                }
                ReportRenderer::paintPage(painter, layout, i);
            }
        }
        painter.end();
    }
    PdfInfoUpdate::append(bytes, metadata, QDateTime::currentDateTime());
    return bytes;
}

void ReportPdfWriter::write(const std::vector<ReportLayout> &job, QIODevice &device,
                            const PdfMetadata &metadata) {
    const QByteArray bytes = toByteArray(job, metadata);
    // A partial write counts as a failure too.
    if (device.write(bytes) != bytes.size())
        throw EReportError(QStringLiteral("Erro ao gravar PDF: %1").arg(device.errorString()));
}

void ReportPdfWriter::writeFile(const std::vector<ReportLayout> &job, const QString &fileName,
                                const PdfMetadata &metadata) {
    const QByteArray bytes = toByteArray(job, metadata);
    QSaveFile file(fileName);
    // commit() comes last and only after a full write; otherwise QSaveFile discards its temporary
    // file and an existing target stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EReportError(
            QStringLiteral("Erro ao gravar PDF %1: %2").arg(fileName, file.errorString()));
}
