// fxnfe regen [--fuso F] ARQUIVO: reads an NF-e XML file and writes the document again from the
// model.
#include "CliDocumento.h"

namespace {
int regen(const QStringList &args, QTextStream &out, QTextStream &err) {
    QHash<QString, QString> valores;
    const QStringList arquivos = CliDocumento::opcoes(args, {QStringLiteral("fuso")}, valores);
    if (arquivos.size() != 1)
        throw CliFalha{QStringLiteral("Uso: fxnfe regen [--fuso sistema|estado|+hh:mm] ARQUIVO")};
    TNFe nfe;
    CliDocumento::lerNFe(CliDocumento::lerArquivo(arquivos.first()), nfe);
    TNFeXmlWriter writer(nfe);
    CliDocumento::configurarWriter(writer, valores.value(QStringLiteral("fuso")));
    writer.GerarXml();
    out << QString::fromUtf8(writer.Xml());
    // Alerts go to the error stream so that the document on stdout stays clean.
    for (const QString &alerta : writer.ListaDeAlertas())
        err << alerta << Qt::endl;
    return cliOk;
}

const CliRegistration
    registro({QStringLiteral("regen"), QStringLiteral("[--fuso sistema|estado|+hh:mm] ARQUIVO"),
              QStringLiteral("lê um XML de NF-e e o gera de novo a partir do modelo"), regen});
} // namespace
