#include "CliDocumento.h"

#include "Exception.h"
#include "TNFeXmlReader.h"

#include <QCoreApplication>
#include <QFile>

namespace CliDocumento {
QByteArray lerArquivo(const QString &caminho) {
    QFile file(caminho);
    if (!file.open(QIODevice::ReadOnly))
        throw CliFalha{QStringLiteral("Não foi possível ler o arquivo %1: %2")
                           .arg(caminho, file.errorString())};
    if (file.size() > TFxXmlReader::TamanhoMaximoPadrao)
        throw CliFalha{QStringLiteral("O arquivo %1 é maior que o tamanho máximo permitido (%2 "
                                      "bytes)")
                           .arg(caminho)
                           .arg(TFxXmlReader::TamanhoMaximoPadrao)};
    QByteArray bytes = file.readAll();
    // A byte-order mark is not part of the document.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return bytes;
}

void lerNFe(const QByteArray &xml, TNFe &nfe) {
    TNFeXmlReader reader(&nfe);
    reader.Arquivo = xml;
    QString falha;
    try {
        reader.LerXml();
    } catch (const Exception &e) {
        falha = e.Message();
    }
    // Another well-formed document (an event, a voiding request) is told apart from a broken one.
    const TFxXmlNode raiz = reader.Document().Root();
    const bool nfeNaRaiz = !raiz.isNull() && (raiz.Name() == QLatin1String("NFe") ||
                                              raiz.Name() == QLatin1String("nfeProc") ||
                                              raiz.Name() == QLatin1String("procNFe"));
    if (!raiz.isNull() && !nfeNaRaiz)
        throw CliFalha{QStringLiteral("O arquivo não contém uma NF-e (NFe ou nfeProc).")};
    if (!falha.isEmpty())
        throw CliFalha{QStringLiteral("XML de NF-e ilegível: ") + falha};
    if (nfe.infNFe.ID.isEmpty())
        throw CliFalha{QStringLiteral("O arquivo não contém uma NF-e (NFe ou nfeProc).")};
}

void configurarWriter(TNFeXmlWriter &writer, const QString &fuso) {
    TTimeZoneConf &tz = writer.Opcoes().TimeZoneConf;
    if (fuso.isEmpty() || fuso == QLatin1String("estado")) {
        tz.ModoDeteccao = tzPCN;
    } else if (fuso == QLatin1String("sistema")) {
        tz.ModoDeteccao = tzSistema;
    } else {
        tz.ModoDeteccao = tzManual;
        try {
            tz.SetTimeZoneStr(fuso);
        } catch (const Exception &e) {
            throw CliFalha{QStringLiteral("Fuso inválido: ") + e.Message()};
        }
    }
}

QString pastaSchemas() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/NFe");
}

QStringList opcoes(const QStringList &args, const QStringList &nomes,
                   QHash<QString, QString> &valores) {
    QStringList resto;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a.startsWith(QLatin1String("--"))) {
            const QString nome = a.mid(2);
            if (!nomes.contains(nome))
                throw CliFalha{QStringLiteral("Opção desconhecida: ") + a};
            if (i + 1 >= args.size())
                throw CliFalha{QStringLiteral("Falta o valor da opção ") + a};
            valores.insert(nome, args.at(++i));
        } else {
            resto.append(a);
        }
    }
    return resto;
}
} // namespace CliDocumento
