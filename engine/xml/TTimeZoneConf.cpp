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
    // Two plain digits each: toInt would also take a sign or a blank ("--3:00", "- 3:00").
    const auto doisDigitos = [&tz](int inicio) {
        return tz.at(inicio).isDigit() && tz.at(inicio).unicode() < 128 &&
               tz.at(inicio + 1).isDigit() && tz.at(inicio + 1).unicode() < 128;
    };
    // The layout's date-time type takes whole hours from -11:00 to +12:00 and nothing else.
    const int hours = tz.mid(1, 2).toInt();
    if (!doisDigitos(1) || hours > 12 || (hours == 12 && tz.at(0) == u'-'))
        throw EFxDFeException(QStringLiteral("Hora deve estar entre -11 a +12. Ex: -03:00"));
    if (!doisDigitos(4) || tz.mid(4, 2) != QLatin1String("00"))
        throw EFxDFeException(QStringLiteral("Minuto deve ser 00. Ex: -03:00"));
    m_timeZoneStr = tz;
}
