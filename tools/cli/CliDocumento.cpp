#include "CliDocumento.h"

#include "CliArquivo.h"
#include "Exception.h"
#include "TNFeXmlReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace CliDocumento {
QByteArray lerArquivo(const QString &caminho) {
    try {
        const std::string bytes = CliArquivo::ler(QFile::encodeName(caminho).toStdString());
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    } catch (const CliArquivo::Falha &f) {
        throw CliFalha{QString::fromStdString(f.mensagem), f.codigo};
    }
}

// Holds back a reader error until the root element has been looked at, because the root decides
// which message fits. On failure nfe may already be partly filled, so the caller should not use
// it.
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
    // Reached with a root of the right kind that was read without error but gave no ID.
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
        // Any other text is tried as a fixed offset such as "-03:00", and a refusal by
        // SetTimeZoneStr becomes a usage failure.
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

// Every "--" argument must be in nomes and takes the next argument as its value: "--uf SP
// nota.xml" stores uf=SP and returns nota.xml. Flags without a value have to be removed
// beforehand, or they would swallow the argument after them.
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

int paraCada(const QStringList &arquivos, QTextStream &out, QTextStream &err,
             const std::function<int(const QString &arquivo)> &umArquivo) {
    if (arquivos.size() == 1)
        return umArquivo(arquivos.first());
    int pior = cliOk;
    for (const QString &arquivo : arquivos) {
        int codigo = cliOk;
        QString falha;
        try {
            codigo = umArquivo(arquivo);
        } catch (const CliFalha &f) {
            codigo = f.codigo;
            falha = f.mensagem;
        } catch (const Exception &e) {
            // An Exception counts as 2 here, while a CliFalha keeps the code it carries. Other
            // exception types are not caught and stop the run.
            codigo = cliUso;
            falha = e.Message();
        }
        if (!falha.isEmpty()) {
            // Results already printed are pushed out first, so on a shared terminal the error line
            // appears after them.
            out.flush();
            err << arquivo << QStringLiteral(": ") << falha << Qt::endl;
        }
        // Works because the exit codes grow with severity: files ending in 0, 2 and 1 give 2.
        pior = std::max(pior, codigo);
    }
    return pior;
}

QString naPasta(const QString &pasta, const QString &arquivo, const QString &extensao) {
    const QFileInfo entrada(arquivo);
    // completeBaseName drops only the last suffix, so nota.v2.xml with ".json" becomes
    // nota.v2.json.
    const QString nome =
        extensao.isEmpty() ? entrada.fileName() : entrada.completeBaseName() + extensao;
    return QDir(pasta).filePath(nome);
}

void conferirNomesNaPasta(const QStringList &arquivos, const QString &extensao) {
    QSet<QString> vistos;
    for (const QString &arquivo : arquivos) {
        // The real folder does not matter for the comparison: a/nota.xml and b/nota.xml clash
        // because only the file name is kept.
        const QString nome = naPasta(QString(), arquivo, extensao);
        if (vistos.contains(nome))
            throw CliFalha{
                QStringLiteral("Dois arquivos dariam o mesmo resultado %1 na pasta de saída")
                    .arg(nome)};
        vistos.insert(nome);
    }
}

void gravar(const QString &caminho, const QByteArray &bytes) {
    // The target is replaced only by commit, which runs last; if opening or writing fails, an
    // existing file stays as it was.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(bytes) != bytes.size() ||
        !arquivo.commit())
        throw CliFalha{QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                           .arg(caminho, arquivo.errorString())};
}

// Meant to run before any file is processed, so that a missing folder or a name clash is found
// while nothing has been written. Without a folder, exactly one input is accepted.
void conferirSaida(const QStringList &arquivos, const QString &pasta, const QString &uso,
                   const QString &extensao) {
    if (arquivos.isEmpty() || (arquivos.size() > 1 && pasta.isEmpty()))
        throw CliFalha{uso};
    if (pasta.isEmpty())
        return;
    if (!QFileInfo(pasta).isDir())
        throw CliFalha{QStringLiteral("A pasta de saída %1 não existe").arg(pasta)};
    conferirNomesNaPasta(arquivos, extensao);
}

void entregar(const QString &pasta, const QString &arquivo, const QByteArray &resultado,
              QTextStream &out, const QString &extensao) {
    // Standard output gets the result alone, with no file name or added line break; the line
    // naming the target is printed only in folder mode, after the write succeeded.
    if (pasta.isEmpty()) {
        out << QString::fromUtf8(resultado);
        return;
    }
    const QString destino = naPasta(pasta, arquivo, extensao);
    gravar(destino, resultado);
    out << arquivo << QStringLiteral(": ") << destino << Qt::endl;
}
} // namespace CliDocumento
