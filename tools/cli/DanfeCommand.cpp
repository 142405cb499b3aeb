// fxnfe danfe ARQUIVO [--out PDF] [--landscape] [--cancelled] [--logo IMAGEM]: the DANFE of an NF-e
// XML file as a PDF, with the application's DANFE settings.
#include "CliDanfe.h"
#include "DANFeFormato.h"
#include "Exception.h"
#include "TFxNFeDANFeRL.h"

namespace {
int danfe(const QStringList &args, QTextStream &out, QTextStream &) {
    QHash<QString, QString> valores;
    QSet<QString> marcadas;
    const QStringList arquivos = CliDanfe::opcoes(
        args, {QStringLiteral("out"), QStringLiteral("logo")},
        {QStringLiteral("landscape"), QStringLiteral("cancelled")}, valores, marcadas);
    if (arquivos.size() != 1)
        throw CliFalha{QStringLiteral(
            "Uso: fxnfe danfe ARQUIVO [--out PDF] [--landscape] [--cancelled] [--logo IMAGEM]")};
    TNFe nfe;
    CliDocumento::lerNFe(CliDocumento::lerArquivo(arquivos.first()), nfe);

    TFxNFeDANFeRL componente;
    CliDanfe::configurarComoAplicacao(componente);
    componente.TipoDANFE = marcadas.contains(QStringLiteral("landscape")) ? tiPaisagem : tiRetrato;
    componente.Logo = valores.value(QStringLiteral("logo"));
    CliDanfe::destino(componente, valores.value(QStringLiteral("out")),
                      DANFeFormato::Digitos(nfe.infNFe.ID) + QStringLiteral("-nfe.pdf"));
    componente.NFeCancelada = marcadas.contains(QStringLiteral("cancelled"));
    QString arquivo;
    try {
        arquivo = componente.ImprimirDANFEPDF(&nfe);
    } catch (const Exception &e) {
        throw CliFalha{e.Message(), cliInvalido};
    }
    out << arquivo << Qt::endl;
    return cliOk;
}

const CliRegistration registro(
    {QStringLiteral("danfe"),
     QStringLiteral("ARQUIVO [--out PDF] [--landscape] [--cancelled] [--logo IMAGEM]"),
     QStringLiteral("grava o DANFE de um XML de NF-e em PDF (retrato, paisagem ou como cancelada)"),
     danfe});
} // namespace
