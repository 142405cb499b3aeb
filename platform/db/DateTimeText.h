#pragma once
// Dates and times as the original shows and reads them: FormatDateTime patterns (d dd ddd dddd m mm
// mmm mmmm yy yyyy h hh n nn s ss z zzz am/pm, "mm" after an hour meaning minutes, quoted literals,
// "/" and ":" as the locale's separators) and the locale's default short forms. Uses the system
// locale unless told otherwise.
#include <QDateTime>
#include <QLocale>
#include <QString>

namespace DateTimeText {
QString FormatDateTime(const QString &format, const QDateTime &value,
                       const QLocale &locale = QLocale::system());
// The locale's short date with a four-digit year ("31/12/2024" in pt_BR).
QString ShortDateFormat(const QLocale &locale = QLocale::system());
// The locale's time with seconds and without a zone ("HH:mm:ss" in pt_BR), as a Qt pattern.
QString LongTimeFormat(const QLocale &locale = QLocale::system());
QString DateToStr(const QDate &date, const QLocale &locale = QLocale::system());
QString TimeToStr(const QTime &time, const QLocale &locale = QLocale::system());
// Date alone when the time is midnight, otherwise date and time (the original's DateTimeToStr).
QString DateTimeToStr(const QDateTime &value, const QLocale &locale = QLocale::system());
// Reads a date, a date and time or a time in the locale's short forms or in ISO form.
bool TryStrToDateTime(const QString &text, QDateTime &value,
                      const QLocale &locale = QLocale::system());
} // namespace DateTimeText
