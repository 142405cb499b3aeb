/*
 * Maps three Windows font families to Liberation faces through one table, which serves both Qt's
 * substitution list and direct lookups. Registration loads the matching files of a fixed folder
 * and then adds the substitutions; looking up a family does not trigger it.
 */
#include "ReportFonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <mutex>

namespace {

// Debian's fonts-liberation puts them here; fontconfig usually knows them too, so a missing folder
// only costs the explicit registration.
const char *const kLiberationFolder = "/usr/share/fonts/truetype/liberation";

const QHash<QString, QString> &substitutes() {
    static const QHash<QString, QString> map{
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
    };
    return map;
}

} // namespace

void ReportFonts::ensureRegistered() {
    static std::once_flag once;
    // Threads that arrive during the first call wait here until it has finished, so none goes on
    // with half the fonts.
    std::call_once(once, [] {
        const QDir folder(QString::fromLatin1(kLiberationFolder));
        const QStringList files =
            folder.entryList({QStringLiteral("Liberation*.ttf")}, QDir::Files);
        for (const QString &file : files)
            QFontDatabase::addApplicationFont(folder.filePath(file));
        for (auto it = substitutes().cbegin(); it != substitutes().cend(); ++it)
            QFont::insertSubstitution(it.key(), it.value());
    });
}

QString ReportFonts::resolvedFamily(const QString &family) {
    // The key must match exactly, case included: "arial" comes back unchanged.
    return substitutes().value(family, family);
}
