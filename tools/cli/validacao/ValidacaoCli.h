#pragma once
// fxnfe validate [--schema ARQUIVO.xsd] ARQUIVO...: checks XML files against the official schema.
// Plain C++ over the engine's Qt-free XML core, so that fxnfe-validacao starts without loading Qt;
// fxnfe-completo runs the same code for its own command table. Texts and paths are bytes as the
// system gives them (UTF-8 on the systems Trevix runs on).
#include <iosfwd>
#include <string>
#include <vector>

namespace ValidacaoCli {
extern const char *const kUso;    // the arguments after "validate"
extern const char *const kResumo; // one line for the help text

// Runs the command on its arguments (those after "validate"): one line of outcome per file, the
// exit code the worst one (0 valid, 1 invalid, 2 usage or unreadable input). A bare schema name is
// looked up in `pastaSchemas`.
int executar(const std::vector<std::string> &args, const std::string &pastaSchemas,
             std::ostream &out, std::ostream &err);
} // namespace ValidacaoCli
