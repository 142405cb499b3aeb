// fxnfe validate in fxnfe-completo's command table: the same command fxnfe-validacao runs without
// Qt, for the help and for a command line that reaches this program directly.
#include "CliDocumento.h"
#include "ValidacaoCli.h"

#include <QFile>
#include <sstream>

namespace {
int validate(const QStringList &args, QTextStream &out, QTextStream &err) {
    std::vector<std::string> argumentos;
    argumentos.reserve(std::size_t(args.size()));
    for (const QString &a : args)
        argumentos.push_back(QFile::encodeName(a).toStdString());
    std::ostringstream saida;
    std::ostringstream erros;
    const int codigo = ValidacaoCli::executar(
        argumentos, QFile::encodeName(CliDocumento::pastaSchemas()).toStdString(), saida, erros);
    out << QString::fromStdString(saida.str());
    out.flush();
    err << QString::fromStdString(erros.str());
    return codigo;
}

const CliRegistration registro({QStringLiteral("validate"), QString::fromUtf8(ValidacaoCli::kUso),
                                QString::fromUtf8(ValidacaoCli::kResumo), validate});
} // namespace
