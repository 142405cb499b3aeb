/*
 * Finds the folders the tests use from environment variables, or else relative to the current
 * directory.
 */
#include "TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>

namespace {
QString fromEnv(const char *name, const QString &fallback) {
    const QString v = qEnvironmentVariable(name);
    // A variable set to an empty string counts as unset.
    return v.isEmpty() ? fallback : v;
}
} // namespace

namespace TestPaths {
QString binDir() {
    // Started in /b/tests, the fallback is /b/tests/../bin, that is /b/bin.
    return fromEnv("TREVIX_BIN_DIR", QDir::currentPath() + QStringLiteral("/../bin"));
}
QString sourceDir() {
    return fromEnv("TREVIX_SOURCE_DIR", QDir::currentPath() + QStringLiteral("/../.."));
}
QString schemaDir() {
    return binDir() + QStringLiteral("/Schemas/NFe");
}
QString fixture(const QString &relative) {
    return sourceDir() + QStringLiteral("/tests/") + relative;
}
} // namespace TestPaths
