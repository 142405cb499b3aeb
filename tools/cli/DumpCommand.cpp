// fxnfe dump ARQUIVO: the model read from an NF-e XML file, as JSON.
#include "CliDocumento.h"
#include "ModelJson.h"

#include <QJsonDocument>

namespace {
int dump(const QStringList &args, QTextStream &out, QTextStream &) {
    if (args.size() != 1)
        throw CliFalha{QStringLiteral("Uso: fxnfe dump ARQUIVO")};
    TNFe nfe;
    CliDocumento::lerNFe(CliDocumento::lerArquivo(args.first()), nfe);
    out << QString::fromUtf8(QJsonDocument(ModelJson::toJson(nfe)).toJson(QJsonDocument::Indented));
    return cliOk;
}

const CliRegistration registro({QStringLiteral("dump"), QStringLiteral("ARQUIVO"),
                                QStringLiteral("mostra como JSON o modelo lido de um XML de NF-e"),
                                dump});
} // namespace
