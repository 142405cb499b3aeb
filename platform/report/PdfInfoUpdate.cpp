/*
 * Appends a new information object to a PDF held in memory, so that readers starting from the end
 * of the file find it first. append() reads the last trailer, builds the dictionary with
 * textString() and pdfDate(), then adds the object, a one-entry cross-reference section and a new
 * trailer linked to the old one. Everything it needs is read and checked before the first byte is
 * added, so a rejected PDF is left unchanged.
 */
#include "PdfInfoUpdate.h"

#include "EReportError.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <QtGlobal>

namespace {

[[noreturn]] void notAPdf() {
    throw EReportError(
        QStringLiteral("PDF gerado em formato inesperado: não foi possível gravar as "
                       "informações do documento"));
}

QByteArray pdfDate(const QDateTime &when) {
    // The sign comes from the offset in minutes, before the division into hours, so that an offset
    // of -30 still gets its minus. At -180 minutes the suffix is -03'00'.
    const int offset = when.offsetFromUtc() / 60;
    const char sign = offset < 0 ? '-' : '+';
    return "D:" + when.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + sign +
           QByteArray::number(qAbs(offset) / 60).rightJustified(2, '0') + '\'' +
           QByteArray::number(qAbs(offset) % 60).rightJustified(2, '0') + '\'';
}

} // namespace

QByteArray PdfInfoUpdate::textString(const QString &text) {
    // The length is explicit because these are raw bytes; "A" ends up as <FEFF0041>. Characters
    // outside the basic plane pass as their two surrogates, as UTF-16 needs.
    QByteArray utf16("\xFE\xFF", 2);
    for (QChar c : text) {
        utf16.append(static_cast<char>(c.unicode() >> 8));
        utf16.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

void PdfInfoUpdate::append(QByteArray &pdf, const PdfMetadata &metadata, const QDateTime &created) {
    // Searched from the end because a PDF that was already updated holds several trailers and the
    // last one is in force.
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype trailerAt = pdf.lastIndexOf("trailer", startxref);
    if (startxref < 0 || trailerAt < 0)
        notAPdf();
    // Skips the 9 letters of the keyword; the offset that follows is a short number, so a small
    // slice is enough.
    const QString tail = QString::fromLatin1(pdf.mid(startxref + 9, 32));
    const QRegularExpressionMatch prev =
        QRegularExpression(QStringLiteral("^\\s*(\\d+)")).match(tail);
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt, startxref - trailerAt));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(trailer);
    const QRegularExpressionMatch root =
        QRegularExpression(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)")).match(trailer);
    const QRegularExpressionMatch id =
        QRegularExpression(QStringLiteral("/ID\\s*\\[[^\\]]*\\]")).match(trailer);
    if (!prev.hasMatch() || !size.hasMatch() || !root.hasMatch())
        notAPdf();

    // /Size is one more than the highest object number, so it is the first free number: with /Size
    // 12 the new object is 12 and the new /Size 13.
    const QByteArray number = size.captured(1).toLatin1();
    QByteArray info = "<<";
    auto entry = [&info](const char *key, const QString &value) {
        if (!value.isEmpty())
            info += QByteArray(" /") + key + ' ' + textString(value);
    };
    entry("Title", metadata.title);
    entry("Author", metadata.author);
    entry("Subject", metadata.subject);
    entry("Keywords", metadata.keywords);
    entry("Creator", metadata.creator);
    info +=
        " /Producer " + textString(QStringLiteral("Trevix (Qt %1)").arg(QLatin1String(qVersion())));
    info += " /CreationDate (" + pdfDate(created) + ")";
    info += " >>";

    if (!pdf.endsWith('\n'))
        pdf += '\n';
    // Taken after the line feed is added and before the object is, since the cross-reference entry
    // must hold the exact byte where the object starts.
    const qsizetype objectAt = pdf.size();
    pdf += number + " 0 obj\n" + info + "\nendobj\n";
    const qsizetype xrefAt = pdf.size();
    // Each cross-reference entry is exactly 20 bytes: offset, generation, kind, blank and line
    // feed.
    pdf += "xref\n" + number + " 1\n" + QByteArray::number(objectAt).rightJustified(10, '0') +
           " 00000 n \n";
    // /Root is repeated because readers use the newest trailer; /Prev leads them to the older
    // section for all the other objects.
    pdf += "trailer\n<< /Size " + QByteArray::number(number.toLongLong() + 1) + " /Root " +
           root.captured(1).toLatin1() + " /Info " + number + " 0 R /Prev " +
           prev.captured(1).toLatin1();
    if (id.hasMatch())
        pdf += ' ' + id.captured(0).toLatin1();
    pdf += " >>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
}
