#pragma once
// What the document subcommands share: reading the input file and filling a model from it, the
// writer settings of the command line, and where the schema set lives. Failures raise CliFalha with
// the message to show and the exit code to return.
#include "CliCommand.h"
#include "TNFe.h"
#include "TNFeXmlWriter.h"

#include <QByteArray>
#include <QString>
#include <functional>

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

// Runs `umArquivo` on each file in turn and returns the worst exit code. With one file a failure
// propagates as it always did; with several, a failure becomes that file's one line on the error
// stream ("ARQUIVO: mensagem") and the next file goes on.
int paraCada(const QStringList &arquivos, QTextStream &out, QTextStream &err,
             const std::function<int(const QString &arquivo)> &umArquivo);
// Where `--out PASTA` puts the result made from `arquivo`: the input's file name in that folder,
// with `extensao` (".json") in place of its own when given. Raises when two inputs would end in the
// same result, before anything is written.
QString naPasta(const QString &pasta, const QString &arquivo, const QString &extensao = {});
void conferirNomesNaPasta(const QStringList &arquivos, const QString &extensao = {});
// Writes the bytes through a temporary file renamed into place; raises CliFalha (exit 2).
void gravar(const QString &caminho, const QByteArray &bytes);
// Prints the result to standard output (no folder) or writes it into the folder and names the file
// written; several inputs need a folder. `uso` is the command's usage line.
void conferirSaida(const QStringList &arquivos, const QString &pasta, const QString &uso,
                   const QString &extensao = {});
void entregar(const QString &pasta, const QString &arquivo, const QByteArray &resultado,
              QTextStream &out, const QString &extensao = {});
} // namespace CliDocumento
