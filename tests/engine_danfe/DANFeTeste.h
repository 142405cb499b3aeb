#pragma once
// Helpers of the DANFE tests: running the PDF tools (independent readers of what we wrote) and
// finding named elements and bands in a laid-out report.
#include "QStringPrinter.h"
#include "ReportLayout.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace DANFeTeste {
// The program's standard output; a marked text when it fails, so that expectations show why.
QString executar(const QString &programa, const QStringList &argumentos);
// pdftotext of the whole file (or one page), with or without -layout.
QString textoPdf(const QString &arquivo, int pagina = 0, bool layout = false);
QString textoPdf(const QByteArray &pdf, int pagina = 0);
// Every element with that name on the page, in placement order.
std::vector<const PlacedElement *> elementos(const ReportPage &pagina, const QString &nome);
const PlacedElement *elemento(const ReportPage &pagina, const QString &nome);
// The texts of every element of the page, one per line.
QString textos(const ReportPage &pagina);
} // namespace DANFeTeste
