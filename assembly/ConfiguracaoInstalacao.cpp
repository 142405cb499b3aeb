/*
 * Locates the settings file and loads it over the defaults that the struct's members start with.
 * Arquivo picks the path, and Ler walks a table that ties each key to the member it fills. The
 * proxy password and the schema folder are not resolved while loading but on request, by
 * SenhaProxy and Schemas.
 */
#include "ConfiguracaoInstalacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kNomeArquivo = QStringLiteral("trevix.conf");

// Qt knows the executable's folder only once an application object exists; before that the result
// is empty and Arquivo skips that place.
QString pastaDoExecutavel() {
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}
} // namespace

QString ConfiguracaoInstalacao::Arquivo() {
    const QString ambiente = qEnvironmentVariable("TREVIX_CONF");
    if (!ambiente.isEmpty())
        return ambiente;
    const QString beside = pastaDoExecutavel();
    if (!beside.isEmpty() && QFileInfo::exists(beside + QLatin1Char('/') + kNomeArquivo))
        return beside + QLatin1Char('/') + kNomeArquivo;
    // The last place is returned without checking that it exists; Ler turns a missing file into
    // defaults.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/trevix/") + kNomeArquivo;
}

ConfiguracaoInstalacao ConfiguracaoInstalacao::Ler() {
    return Ler(Arquivo());
}

ConfiguracaoInstalacao ConfiguracaoInstalacao::Ler(const QString &arquivo) {
    ConfiguracaoInstalacao c;
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return c;
    QSettings s(arquivo, QSettings::IniFormat);
    struct Chave {
        const char *nome; // "Section/Key"
        QString *valor;
        bool caminho; // a path: relative ones are taken from the settings file's own folder
    };
    // The entries point into c, so the table is valid only while c is. A new text setting needs
    // just a line here.
    const Chave chaves[] = {
        {"SEFAZ/Schemas", &c.PastaSchemas, true},
        {"SEFAZ/IniServicos", &c.IniServicos, true},
        {"SEFAZ/CABundle", &c.CABundle, true},
        {"SEFAZ/ProxyHost", &c.ProxyHost, false},
        {"SEFAZ/ProxyPort", &c.ProxyPort, false},
        {"SEFAZ/ProxyUser", &c.ProxyUser, false},
        {"SEFAZ/ProxyPassFile", &c.ProxyPassFile, true},
        {"Suporte/Link", &c.LinkSuporte, false},
        {"DANFE/Sistema", &c.Sistema, false},
        {"DANFE/Site", &c.Site, false},
        {"RespTec/CNPJ", &c.RespTec.CNPJ, false},
        {"RespTec/xContato", &c.RespTec.xContato, false},
        {"RespTec/email", &c.RespTec.email, false},
        {"RespTec/fone", &c.RespTec.fone, false},
        {"Email/CABundle", &c.EmailCABundle, true},
        {"Certificados/ModuloPKCS11", &c.ModuloPKCS11, true},
        {"Impressao/Pasta", &c.PastaImpressao, true},
        {"Impressao/Impressora", &c.ImpressoraServico, false},
    };
    // Relative paths follow the settings file, so that an installation folder can be moved as a
    // whole.
    const QDir pasta = QFileInfo(arquivo).absoluteDir();
    for (const Chave &k : chaves) {
        // An absent key keeps the default, but a key present with no value overwrites it with an
        // empty text.
        const QVariant v = s.value(QString::fromLatin1(k.nome));
        if (!v.isValid())
            continue;
        *k.valor = v.toString().trimmed();
        if (k.caminho && !k.valor->isEmpty() && QFileInfo(*k.valor).isRelative())
            *k.valor = pasta.absoluteFilePath(*k.valor);
    }
    // Zero, a negative number or a text that is no number keeps the default of 15000.
    bool ok = false;
    const int timeOut = s.value(QStringLiteral("SEFAZ/TimeOut")).toInt(&ok);
    if (ok && timeOut > 0)
        c.TimeOutMs = timeOut;
    // Only "0", "false" and "N" turn printing off, the last two in either case; an empty value
    // keeps the default.
    const QString imprimir = s.value(QStringLiteral("Impressao/Imprimir")).toString().trimmed();
    if (!imprimir.isEmpty())
        c.ImprimirServico = !(imprimir == QLatin1String("0") ||
                              imprimir.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0 ||
                              imprimir.compare(QStringLiteral("N"), Qt::CaseInsensitive) == 0);
    return c;
}

// Reads the file anew on each call, so a changed password needs no reload of the settings. Only
// line breaks are cut from the end: "abc \r\n" gives "abc " with its blank.
QString ConfiguracaoInstalacao::SenhaProxy() const {
    if (ProxyPassFile.isEmpty())
        return {};
    QFile f(ProxyPassFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString senha = QString::fromUtf8(f.readAll());
    while (senha.endsWith(QLatin1Char('\n')) || senha.endsWith(QLatin1Char('\r')))
        senha.chop(1);
    return senha;
}

QString ConfiguracaoInstalacao::Schemas() const {
    if (!PastaSchemas.isEmpty())
        return PastaSchemas;
    return pastaDoExecutavel() + QStringLiteral("/Schemas/NFe");
}
