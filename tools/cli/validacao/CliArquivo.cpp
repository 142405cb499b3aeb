#include "CliArquivo.h"

#include "XmlSafeCore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {
struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

[[noreturn]] void naoLido(const std::string &caminho, int erro) {
    throw CliArquivo::Falha{"Não foi possível ler o arquivo " + caminho + ": " +
                            std::strerror(erro)};
}

[[noreturn]] void grandeDemais(const std::string &caminho) {
    throw CliArquivo::Falha{"O arquivo " + caminho + " é maior que o tamanho máximo permitido (" +
                            std::to_string(XmlSafeCore::kMaxTextSize) + " bytes)"};
}
} // namespace

namespace CliArquivo {
std::string ler(const std::string &caminho) {
    std::error_code ec;
    if (std::filesystem::is_directory(caminho, ec))
        naoLido(caminho, EISDIR);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(caminho.c_str(), "rb"));
    if (!file)
        naoLido(caminho, errno);
    // Read to the end with a bound, which also holds for what reports no size (a pipe) or a file
    // still being written.
    std::string bytes;
    char bloco[64 * 1024];
    for (std::size_t lidos; (lidos = std::fread(bloco, 1, sizeof bloco, file.get())) > 0;) {
        if (bytes.size() + lidos > XmlSafeCore::kMaxTextSize)
            grandeDemais(caminho);
        bytes.append(bloco, lidos);
    }
    if (std::ferror(file.get()))
        naoLido(caminho, errno);
    // A byte-order mark is not part of the document.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    return bytes;
}
} // namespace CliArquivo
