#pragma once
// What the document subcommands share: reading the input file and filling a model from it, the
// writer settings of the command line, and where the schema set lives. Failures raise CliFalha with
// the message to show and the exit code to return.
#include "CliCommand.h"
#include "TNFe.h"
#include "TNFeXmlWriter.h"

#include <QByteArray>
#include <QString>

struct CliFalha {
    QString mensagem;
    int codigo = cliUso;
};

namespace CliDocumento {
QByteArray lerArquivo(const QString &caminho);
// Reads an NFe or nfeProc text into the model; an unreadable or non-NF-e text is a CliFalha (exit
// 2).
void lerNFe(const QByteArray &xml, TNFe &nfe);
// The command line's writer settings: offsets by the issuer state's legal time unless --fuso says
// otherwise ("sistema", "estado" or a fixed "+hh:mm"/"-hh:mm").
void configurarWriter(TNFeXmlWriter &writer, const QString &fuso);
// "Schemas/NFe" beside the executable.
QString pastaSchemas();
// Splits "--opcao valor" pairs off the arguments; what is left are the positional arguments.
QStringList opcoes(const QStringList &args, const QStringList &nomes,
                   QHash<QString, QString> &valores);
} // namespace CliDocumento
