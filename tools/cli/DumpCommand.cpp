// fxnfe dump ARQUIVO... [--out PASTA]: the model read from NF-e XML files, as JSON (several files:
// one .json each in the folder).
#include "CliDocumento.h"
#include "ModelJson.h"

#include <QJsonDocument>

namespace {
const QString uso = QStringLiteral("Uso: fxnfe dump ARQUIVO... [--out PASTA]");
const QString extensao = QStringLiteral(".json");

int dump(const QStringList &args, QTextStream &out, QTextStream &err) {
    QHash<QString, QString> valores;
    const QStringList arquivos = CliDocumento::opcoes(args, {QStringLiteral("out")}, valores);
    const QString pasta = valores.value(QStringLiteral("out"));
    CliDocumento::conferirSaida(arquivos, pasta, uso, extensao);
    return CliDocumento::paraCada(arquivos, out, err, [&](const QString &arquivo) {
        TNFe nfe;
        CliDocumento::lerNFe(CliDocumento::lerArquivo(arquivo), nfe);
        CliDocumento::entregar(
            pasta, arquivo, QJsonDocument(ModelJson::toJson(nfe)).toJson(QJsonDocument::Indented),
            out, extensao);
        return int(cliOk);
    });
}

const CliRegistration registro({QStringLiteral("dump"), QStringLiteral("ARQUIVO... [--out PASTA]"),
                                QStringLiteral("mostra como JSON o modelo lido de um XML de NF-e"),
                                dump});
} // namespace
