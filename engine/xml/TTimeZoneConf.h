#pragma once
// How date-times written with a time-zone offset get that offset: the system's current one
// (tzSistema), the issuer state's legal one (tzPCN), or a configured text (tzManual).
// SetTimeZoneStr raises EFxDFeException for a text that is not a valid offset.
#include <QString>

enum TTimeZoneModoDeteccao : quint8 { tzSistema, tzPCN, tzManual };

class TTimeZoneConf {
public:
    TTimeZoneModoDeteccao ModoDeteccao = tzSistema;

    const QString &TimeZoneStr() const { return m_timeZoneStr; }
    // Accepts "" (the system offset) or "+hh:mm"/"-hh:mm" with hours -11..+14 and minutes 0..59.
    void SetTimeZoneStr(const QString &value);

private:
    QString m_timeZoneStr;
};
