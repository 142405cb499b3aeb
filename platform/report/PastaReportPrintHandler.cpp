/*
 * Writes the job once per copy into the folder, creating it first if needed, under a name built
 * from the time, the cleaned job name and the first free number.
 */
#include "PastaReportPrintHandler.h"

#include "EReportError.h"
#include "ReportPdfWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

bool PastaReportPrintHandler::print(const std::vector<ReportLayout> &job,
                                    const ReportPrintOptions &options) {
    if (!QDir().mkpath(m_pasta))
        throw EReportError(
            QStringLiteral("Não foi possível criar a pasta de impressão \"%1\"").arg(m_pasta));
    // Only letters, digits, dots and hyphens of the job's name reach the file name.
    QString nome = options.jobName;
    // A whole run of other characters becomes one underscore: "NF-e 12 / 3" gives "NF-e_12_3".
    nome.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.-]+")), QStringLiteral("_"));
    if (nome.isEmpty())
        nome = QStringLiteral("impressao");
    const QString base = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    // Zero or negative copies still print one.
    const int copias = qMax(1, options.copies);
    for (int c = 0; c < copias; ++c) {
        QString arquivo;
        // The time has only whole seconds, so copies and quick repeats share a base; each file is
        // written before the next search, which then moves on to the next number.
        for (int n = 1;; ++n) {
            arquivo = QDir(m_pasta).filePath(QStringLiteral("%1-%2-%3.pdf").arg(base, nome).arg(n));
            if (!QFileInfo::exists(arquivo))
                break;
        }
        ReportPdfWriter::writeFile(job, arquivo, options.pdf);
    }
    return true;
}
