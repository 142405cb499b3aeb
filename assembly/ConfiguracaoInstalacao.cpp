#include "ConfiguracaoInstalacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString kNomeArquivo = QStringLiteral("trevix.conf");

QString pastaDoExecutavel() {
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void ler(QSettings &s, const char *chave, QString &valor) {
    const QVariant v = s.value(QString::fromLatin1(chave));
    if (v.isValid())
        valor = v.toString().trimmed();
}
} // namespace

QString ConfiguracaoInstalacao::Arquivo() {
    const QString ambiente = qEnvironmentVariable("TREVIX_CONF");
    if (!ambiente.isEmpty())
        return ambiente;
    const QString beside = pastaDoExecutavel();
    if (!beside.isEmpty() && QFileInfo::exists(beside + QLatin1Char('/') + kNomeArquivo))
        return beside + QLatin1Char('/') + kNomeArquivo;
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
    s.beginGroup(QStringLiteral("SEFAZ"));
    ler(s, "Schemas", c.PastaSchemas);
    ler(s, "IniServicos", c.IniServicos);
    ler(s, "CABundle", c.CABundle);
    bool ok = false;
    const int timeOut = s.value(QStringLiteral("TimeOut")).toInt(&ok);
    if (ok && timeOut > 0)
        c.TimeOutMs = timeOut;
    ler(s, "ProxyHost", c.ProxyHost);
    ler(s, "ProxyPort", c.ProxyPort);
    ler(s, "ProxyUser", c.ProxyUser);
    ler(s, "ProxyPassFile", c.ProxyPassFile);
    s.endGroup();
    s.beginGroup(QStringLiteral("Suporte"));
    ler(s, "Link", c.LinkSuporte);
    s.endGroup();
    s.beginGroup(QStringLiteral("DANFE"));
    ler(s, "Sistema", c.Sistema);
    ler(s, "Site", c.Site);
    s.endGroup();
    s.beginGroup(QStringLiteral("RespTec"));
    ler(s, "CNPJ", c.RespTec.CNPJ);
    ler(s, "xContato", c.RespTec.xContato);
    ler(s, "email", c.RespTec.email);
    ler(s, "fone", c.RespTec.fone);
    s.endGroup();
    s.beginGroup(QStringLiteral("Email"));
    ler(s, "CABundle", c.EmailCABundle);
    s.endGroup();
    s.beginGroup(QStringLiteral("Impressao"));
    ler(s, "Pasta", c.PastaImpressao);
    s.endGroup();
    // Relative paths are taken from the settings file's own folder, so that an installation
    // folder can be moved as a whole.
    const QDir pasta = QFileInfo(arquivo).absoluteDir();
    for (QString *caminho : {&c.PastaSchemas, &c.IniServicos, &c.CABundle, &c.ProxyPassFile,
                             &c.EmailCABundle, &c.PastaImpressao})
        if (!caminho->isEmpty() && QFileInfo(*caminho).isRelative())
            *caminho = pasta.absoluteFilePath(*caminho);
    return c;
}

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
