#include "ConfigNFeIni.h"

#include <QCoreApplication>
#include <QSettings>

namespace {
QString fullKey(const QString &chave) {
    return QStringLiteral("Config/") + chave;
}
} // namespace

ConfigNFeIni::ConfigNFeIni()
    : m_path(QCoreApplication::applicationDirPath() + QStringLiteral("/configNFe.ini")) {}

ConfigNFeIni::ConfigNFeIni(QString path) : m_path(std::move(path)) {}

bool ConfigNFeIni::ler(const QString &chave) const {
    QSettings ini(m_path, QSettings::IniFormat);
    const QString text = ini.value(fullKey(chave)).toString().trimmed();
    // The INI boolean form is a number (non-zero = checked); a word some editor left behind is
    // honoured too.
    bool ok = false;
    const int number = text.toInt(&ok);
    if (ok)
        return number != 0;
    return text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

void ConfigNFeIni::gravar(const QString &chave, bool marcado) const {
    QSettings ini(m_path, QSettings::IniFormat);
    ini.setValue(fullKey(chave), marcado ? QStringLiteral("1") : QStringLiteral("0"));
    ini.sync();
}
