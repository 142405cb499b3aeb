// fxnfe validate [--schema ARQUIVO.xsd] ARQUIVO...: checks XML files against the official schema.
#include "CliDocumento.h"
#include "Exception.h"
#include "TFxXmlDocument.h"
#include "XmlSchemaValidator.h"

#include <QFileInfo>

namespace {
// The schema of the document's root: NFe or nfeProc; anything else needs --schema.
QString schemaPara(const QByteArray &xml) {
    // Parses the document just to read the name of its root element, which picks the schema file.
    TFxXmlDocument doc;
    try {
        doc.LoadFromXml(xml);
    } catch (const Exception &e) {
        throw CliFalha{QStringLiteral("XML ilegível: ") + e.Message()};
    }
    // A document without a root gets an empty name, matches neither test and ends in the request
    // for --schema.
    const QString raiz = doc.Root().isNull() ? QString() : doc.Root().Name();
    if (raiz == QLatin1String("NFe"))
        return QStringLiteral("nfe_v4.00.xsd");
    if (raiz == QLatin1String("nfeProc"))
        return QStringLiteral("procNFe_v4.00.xsd");
    throw CliFalha{
        QStringLiteral("Documento \"%1\" sem schema conhecido; informe --schema").arg(raiz)};
}

int validarArquivo(const QString &arquivo, const QString &schema, QTextStream &out) {
    const QByteArray xml = CliDocumento::lerArquivo(arquivo);
    // A given --schema wins and the root is then not looked at, so that is the way to check
    // documents other than the two known roots.
    QString xsd = schema.isEmpty() ? schemaPara(xml) : schema;
    // A bare schema name is looked up in the schema folder beside the executable.
    if (!xsd.contains(u'/'))
        xsd = CliDocumento::pastaSchemas() + u'/' + xsd;
    QStringList erros;
    try {
        // Violations come back as a list and make the document invalid; an exception means the
        // check itself could not be done, and is reported without the cliInvalido code.
        erros = XmlSchemaValidator::validate(xml, xsd);
    } catch (const Exception &e) {
        throw CliFalha{e.Message()};
    }
    if (erros.isEmpty()) {
        out << QStringLiteral("%1: válido (%2)").arg(arquivo, QFileInfo(xsd).fileName())
            << Qt::endl;
        return cliOk;
    }
    // One line per violation, each starting with the file's name, so the output of several files
    // can be told apart.
    for (const QString &erro : erros)
        out << arquivo << u':' << u' ' << erro << Qt::endl;
    return cliInvalido;
}

int validate(const QStringList &args, QTextStream &out, QTextStream &err) {
    QHash<QString, QString> valores;
    const QStringList arquivos = CliDocumento::opcoes(args, {QStringLiteral("schema")}, valores);
    if (arquivos.isEmpty())
        throw CliFalha{QStringLiteral("Uso: fxnfe validate [--schema ARQUIVO.xsd] ARQUIVO...")};
    // Empty when the option was not given, which makes validarArquivo choose a schema for each
    // file by its own root. A given schema applies to every file of the command line.
    const QString schema = valores.value(QStringLiteral("schema"));
    return CliDocumento::paraCada(arquivos, out, err, [&](const QString &arquivo) {
        return validarArquivo(arquivo, schema, out);
    });
}

const CliRegistration
    registro({QStringLiteral("validate"), QStringLiteral("[--schema ARQUIVO.xsd] ARQUIVO..."),
              QStringLiteral("valida XMLs contra o schema oficial em Schemas/NFe"), validate});
} // namespace
