/*
 * Builds the separator line that frames runs in the logs.
 */
#include "LogAcao.h"

QString LinhaSeparadora() {
    return QStringLiteral("* ") + QString(93, QLatin1Char('-'));
}
