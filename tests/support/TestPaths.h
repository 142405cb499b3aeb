#pragma once
#include <QString>

// Where the build put things, as handed to every test by CTest's environment.
namespace TestPaths {
QString binDir();                         // the executable folder (Schemas/NFe lives here)
QString sourceDir();                      // the repository root
QString schemaDir();                      // binDir() + "/Schemas/NFe"
QString fixture(const QString &relative); // sourceDir() + "/tests/" + relative
} // namespace TestPaths
