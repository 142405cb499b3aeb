// fxnfe danfe ARQUIVO... [--out PDF|PASTA] [--landscape] [--cancelled] [--logo IMAGEM]: the DANFE
// of NF-e XML files as PDFs, with the application's DANFE settings. With several files --out names
// the folder that receives each PDF under its default name.
#include "CliDanfe.h"
#include "DANFeFormato.h"
#include "Exception.h"
#include "TFxNFeDANFeRL.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString uso = QStringLiteral(
    "Uso: fxnfe danfe ARQUIVO... [--out PDF|PASTA] [--landscape] [--cancelled] [--logo IMAGEM]");

// Checks the options once, then prints each file on its own through paraCada. The usage and folder
// checks come before the first file is read, so a bad command line writes no PDF.
int danfe(const QStringList &args, QTextStream &out, QTextStream &err) {
    QHash<QString, QString> valores;
    QSet<QString> marcadas;
    const QStringList arquivos = CliDanfe::opcoes(
        args, {QStringLiteral("out"), QStringLiteral("logo")},
        {QStringLiteral("landscape"), QStringLiteral("cancelled")}, valores, marcadas);
    if (arquivos.isEmpty())
        throw CliFalha{uso};
    const QString saida = valores.value(QStringLiteral("out"));
    // The folder must already exist when several files share it. With one file the check is
    // skipped, since --out may then name a PDF that is still to be written.
    if (arquivos.size() > 1 && !saida.isEmpty() && !QFileInfo(saida).isDir())
        throw CliFalha{QStringLiteral("A pasta de saída %1 não existe").arg(saida)};
    return CliDocumento::paraCada(arquivos, out, err, [&](const QString &entrada) {
        TNFe nfe;
        CliDocumento::lerNFe(CliDocumento::lerArquivo(entrada), nfe);

        // Model and component are new for each file, so neither a logo nor a cancelled mark nor a
        // field carries over from the previous document.
        TFxNFeDANFeRL componente;
        CliDanfe::configurarComoAplicacao(componente);
        componente.TipoDANFE =
            marcadas.contains(QStringLiteral("landscape")) ? tiPaisagem : tiRetrato;
        componente.Logo = valores.value(QStringLiteral("logo"));
        const QString padrao = DANFeFormato::Digitos(nfe.infNFe.ID) + QStringLiteral("-nfe.pdf");
        // With two files and --out docs, each PDF goes to docs/ plus its own default name.
        // Otherwise the typed value goes through as it is, possibly empty, with the default name
        // beside it.
        CliDanfe::destino(
            componente,
            arquivos.size() > 1 && !saida.isEmpty() ? QDir(saida).filePath(padrao) : saida, padrao);
        componente.NFeCancelada = marcadas.contains(QStringLiteral("cancelled"));
        QString arquivo;
        try {
            arquivo = componente.ImprimirDANFEPDF(&nfe);
        } catch (const Exception &e) {
            throw CliFalha{e.Message(), cliInvalido};
        }
        // The input name is a prefix only with several files; for a single one the line holds just
        // the PDF path.
        if (arquivos.size() > 1)
            out << entrada << QStringLiteral(": ");
        out << arquivo << Qt::endl;
        return int(cliOk);
    });
}

const CliRegistration registro(
    {QStringLiteral("danfe"),
     QStringLiteral("ARQUIVO... [--out PDF|PASTA] [--landscape] [--cancelled] [--logo IMAGEM]"),
     QStringLiteral("grava o DANFE de XMLs de NF-e em PDF (retrato, paisagem ou como cancelada)"),
     danfe});
} // namespace
