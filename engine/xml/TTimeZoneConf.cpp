#include "TTimeZoneConf.h"

#include "FxDFeException.h"

void TTimeZoneConf::SetTimeZoneStr(const QString &value) {
    const QString tz = value.trimmed();
    if (tz.isEmpty()) {
        m_timeZoneStr.clear();
        return;
    }
    if (tz.size() != 6)
        throw EFxDFeException(QStringLiteral("Tamanho de TimeZone deve ser 6. Ex: -03:00"));
    if (tz.at(0) != u'+' && tz.at(0) != u'-')
        throw EFxDFeException(QStringLiteral("Primeiro caractere deve ser \"+,-\". Ex: -03:00"));
    if (tz.at(3) != u':')
        throw EFxDFeException(QStringLiteral("Quarto caractere deve ser \":\". Ex: -03:00"));
    bool ok = false;
    const int hours = tz.mid(1, 2).toInt(&ok);
    const int signedHours = tz.at(0) == u'-' ? -hours : hours;
    if (!ok || signedHours < -11 || signedHours > 14)
        throw EFxDFeException(QStringLiteral("Hora deve estar entre -11 a +14. Ex: -03:00"));
    const int minutes = tz.mid(4, 2).toInt(&ok);
    if (!ok || minutes < 0 || minutes > 59)
        throw EFxDFeException(QStringLiteral("Minuto deve estar entre 0 a 59. Ex: -03:00"));
    m_timeZoneStr = tz;
}
