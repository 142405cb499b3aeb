#include "CliDocumento.h"

#include "Exception.h"
#include "TNFeXmlReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

namespace CliDocumento {
QByteArray lerArquivo(const QString &caminho) {
    QFile file(caminho);
    if (!file.open(QIODevice::ReadOnly))
        throw CliFalha{QStringLiteral("Não foi possível ler o arquivo %1: %2")
                           .arg(caminho, file.errorString())};
    QByteArray bytes = file.readAll();
    // A byte-order mark is not part of the document.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return bytes;
}

namespace {
// The name of the first element; empty when the text has none that a reader could find.
QString elementoRaiz(const QByteArray &xml) {
    QXmlStreamReader leitor(xml);
    while (!leitor.atEnd())
        if (leitor.readNext() == QXmlStreamReader::StartElement)
            return leitor.name().toString();
    return {};
}
} // namespace

void lerNFe(const QByteArray &xml, TNFe &nfe) {
    // Another well-formed document (an event, a voiding request) is told apart from a broken one.
    const QString raiz = elementoRaiz(xml);
    if (!raiz.isEmpty() && raiz != QLatin1String("NFe") && raiz != QLatin1String("nfeProc") &&
        raiz != QLatin1String("procNFe"))
        throw CliFalha{QStringLiteral("O arquivo não contém uma NF-e (NFe ou nfeProc).")};
    TNFeXmlReader reader(&nfe);
    reader.Arquivo = xml;
    try {
        reader.LerXml();
    } catch (const Exception &e) {
        throw CliFalha{QStringLiteral("XML de NF-e ilegível: ") + e.Message()};
    }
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
