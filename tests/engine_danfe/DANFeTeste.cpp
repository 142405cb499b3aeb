/*
 * Runs external programs and searches laid-out pages, handing tests plain text or pointers to
 * compare. Both textoPdf overloads end in executar: the one taking bytes first saves them to a
 * temporary file, then calls the one taking a path. Failures come back as text in angle brackets
 * instead of exceptions. The element lookups return pointers into the given page, so the page must
 * outlive them.
 */
#include "DANFeTeste.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace DANFeTeste {

QString executar(const QString &programa, const QStringList &argumentos) {
    QProcess processo;
    processo.start(programa, argumentos);
    // The limit is two minutes. The wait is also false when the program cannot start, and exitCode
    // is then not consulted.
    if (!processo.waitForFinished(120000) || processo.exitCode() != 0)
        return QStringLiteral("<%1 falhou: %2>")
            .arg(programa, QString::fromUtf8(processo.readAllStandardError()));
    return QString::fromUtf8(processo.readAllStandardOutput());
}

QString textoPdf(const QString &arquivo, int pagina, bool layout) {
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    if (pagina > 0)
        args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
             << QString::number(pagina);
    // The dash sends the text to standard output, which executar returns.
    args << arquivo << QStringLiteral("-");
    return executar(QStringLiteral("pdftotext"), args);
}

QString textoPdf(const QByteArray &pdf, int pagina) {
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("danfe.pdf")));
    if (!arquivo.open(QIODevice::WriteOnly))
        return QStringLiteral("<arquivo temporário>");
    arquivo.write(pdf);
    // Closing flushes the buffered bytes before pdftotext opens the file.
    arquivo.close();
    return textoPdf(arquivo.fileName(), pagina);
}

std::vector<const PlacedElement *> elementos(const ReportPage &pagina, const QString &nome) {
    std::vector<const PlacedElement *> lista;
    for (const PlacedBand &band : pagina.bands)
        for (const PlacedElement &e : band.elements)
            if (e.element->name() == nome)
                lista.push_back(&e);
    return lista;
}

const PlacedElement *elemento(const ReportPage &pagina, const QString &nome) {
    const auto lista = elementos(pagina, nome);
    return lista.empty() ? nullptr : lista.front();
}

QString textos(const ReportPage &pagina) {
    QStringList linhas;
    for (const PlacedBand &band : pagina.bands)
        for (const PlacedElement &e : band.elements)
            if (e.element->isVisible() && !e.text.isEmpty())
                linhas << e.text;
    return linhas.join(QLatin1Char('\n'));
}

} // namespace DANFeTeste
