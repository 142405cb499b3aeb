#pragma once
// The report's fonts: the designer's Windows families resolve to their metric-compatible Liberation
// faces. Needs a QGuiApplication; throws nothing.
#include <QFont>

class ReportFonts {
public:
    // Loads the Liberation faces and registers "Times New Roman", "Arial" and "Courier New" as
    // their substitutes. Runs once per process; later calls return at once.
    static void ensureRegistered();

    // The family a design family is drawn with ("Arial" gives "Liberation Sans"); other names are
    // returned as is.
    static QString resolvedFamily(const QString &family);
};
