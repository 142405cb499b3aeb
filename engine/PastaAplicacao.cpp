#include "PastaAplicacao.h"

#include <QCoreApplication>
#include <QDir>

namespace PastaAplicacao {
QString Caminho() {
    // applicationDirPath() needs the application object; tools that build an engine before it
    // exists get the folder they run in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString Com(const QString &relativo) {
    return Caminho() + QLatin1Char('/') + relativo;
}
} // namespace PastaAplicacao
