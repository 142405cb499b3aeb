#pragma once
// The one way every fxnfe command reads an input file, in plain C++ so that fxnfe-validacao needs
// no Qt for it: at most the engine's largest text, without a byte-order mark. Paths are bytes as
// the system gives them.
#include <string>

namespace CliArquivo {
// What ends one file's work with a message, and the exit code: 2 (unreadable input) unless said
// otherwise.
struct Falha {
    std::string mensagem;
    int codigo = 2;
};

// The file's bytes; raises Falha when it cannot be read or is larger than the engine reads.
std::string ler(const std::string &caminho);
} // namespace CliArquivo
