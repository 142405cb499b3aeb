// fxnfe regen [--fuso F] [--out PASTA] ARQUIVO...: reads NF-e XML files and writes each document
// again from the model (several files: into the folder, under their own names).
#include "CliDocumento.h"

namespace {
const QString uso =
    QStringLiteral("Uso: fxnfe regen [--fuso sistema|estado|+hh:mm] [--out PASTA] ARQUIVO...");

int regen(const QStringList &args, QTextStream &out, QTextStream &err) {
    QHash<QString, QString> valores;
    const QStringList arquivos =
        CliDocumento::opcoes(args, {QStringLiteral("fuso"), QStringLiteral("out")}, valores);
    const QString pasta = valores.value(QStringLiteral("out"));
    CliDocumento::conferirSaida(arquivos, pasta, uso);
    return CliDocumento::paraCada(arquivos, out, err, [&](const QString &arquivo) {
        TNFe nfe;
        CliDocumento::lerNFe(CliDocumento::lerArquivo(arquivo), nfe);
        TNFeXmlWriter writer(nfe);
        CliDocumento::configurarWriter(writer, valores.value(QStringLiteral("fuso")));
        writer.GerarXml();
        CliDocumento::entregar(pasta, arquivo, writer.Xml(), out);
        // Alerts go to the error stream so that the document on stdout stays clean.
        for (const QString &alerta : writer.ListaDeAlertas())
            err << (arquivos.size() > 1 ? arquivo + QStringLiteral(": ") : QString()) << alerta
                << Qt::endl;
        return int(cliOk);
    });
}

const CliRegistration
    registro({QStringLiteral("regen"),
              QStringLiteral("[--fuso sistema|estado|+hh:mm] [--out PASTA] ARQUIVO..."),
              QStringLiteral("lê um XML de NF-e e o gera de novo a partir do modelo"), regen});
} // namespace
