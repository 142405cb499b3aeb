#pragma once
// Date-times with a time-zone offset as the layout writes them (dhEmi, dhSaiEnt, dhCont, dhRecbto
// and the events' dhEvento): "YYYY-MM-DDThh:mm:ss" followed by "+hh:mm" or "-hh:mm". Never throws.
#include "TDateTime.h"
#include "TTimeZoneConf.h"

#include <QDate>
#include <QString>

namespace DataHoraFuso {
// The offset for a date-time of the issuer's state (two letters) under the given configuration.
QString Offset(TDateTime dataHora, const QString &uf, const TTimeZoneConf &conf);
// The legal offset of a state on a date, daylight saving included where and when it applied.
QString OffsetDoEstado(const QString &uf, const QDate &data);
// "YYYY-MM-DDThh:mm:ss" + offset.
QString Formatar(TDateTime dataHora, const QString &uf, const TTimeZoneConf &conf);
} // namespace DataHoraFuso
