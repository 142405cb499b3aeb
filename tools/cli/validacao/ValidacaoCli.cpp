#include "ValidacaoCli.h"

#include "SchemaCheck.h"
#include "XmlSafeCore.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <ostream>

namespace {
// What ends one file's work with a message: 2 unless said otherwise.
struct Falha {
    std::string mensagem;
    int codigo = 2;
};

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

[[noreturn]] void naoLido(const std::string &caminho, int erro) {
    throw Falha{"Não foi possível ler o arquivo " + caminho + ": " + std::strerror(erro)};
}

[[noreturn]] void grandeDemais(const std::string &caminho) {
    throw Falha{"O arquivo " + caminho + " é maior que o tamanho máximo permitido (" +
                std::to_string(XmlSafeCore::kMaxTextSize) + " bytes)"};
}

std::string lerArquivo(const std::string &caminho) {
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

// The schema of the document's root: NFe or nfeProc; anything else needs --schema.
std::string schemaPara(const std::string &xml) {
    std::string raiz;
    std::string erro;
    if (!XmlSafeCore::rootName(xml.data(), xml.size(), &raiz, &erro))
        throw Falha{"XML ilegível: " + erro};
    if (raiz == "NFe")
        return "nfe_v4.00.xsd";
    if (raiz == "nfeProc")
        return "procNFe_v4.00.xsd";
    throw Falha{"Documento \"" + raiz + "\" sem schema conhecido; informe --schema"};
}

int validarArquivo(const std::string &arquivo, const std::string &schema,
                   const std::string &pastaSchemas, std::ostream &out) {
    const std::string xml = lerArquivo(arquivo);
    const bool pelaRaiz = schema.empty();
    std::string xsd = pelaRaiz ? schemaPara(xml) : schema;
    if (xsd.find('/') == std::string::npos)
        xsd = pastaSchemas + '/' + xsd;
    SchemaCheck::Verdict veredito;
    try {
        veredito = SchemaCheck::check(xml.data(), xml.size(), xsd);
    } catch (const SchemaCheck::Error &e) {
        throw Falha{e.what()};
    }
    if (!veredito.wellFormed) {
        // The schema picked by the root was read off a text that breaks further on: as unreadable
        // as when the root itself cannot be read. A schema given by hand judges the text as it is.
        if (pelaRaiz)
            throw Falha{"XML ilegível: " + veredito.parseError};
        veredito.errors = {veredito.parseError};
    }
    if (veredito.errors.empty()) {
        out << arquivo << ": válido (" << xsd.substr(xsd.rfind('/') + 1) << ")\n";
        return 0;
    }
    for (const std::string &erro : veredito.errors)
        out << arquivo << ": " << erro << '\n';
    return 1;
}
} // namespace

namespace ValidacaoCli {
const char *const kUso = "[--schema ARQUIVO.xsd] ARQUIVO...";
const char *const kResumo = "valida XMLs contra o schema oficial em Schemas/NFe";

int executar(const std::vector<std::string> &args, const std::string &pastaSchemas,
             std::ostream &out, std::ostream &err) {
    std::string schema;
    std::vector<std::string> arquivos;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (!a.starts_with("--")) {
            arquivos.push_back(a);
        } else if (a != "--schema") {
            err << "Opção desconhecida: " << a << std::endl;
            return 2;
        } else if (i + 1 >= args.size()) {
            err << "Falta o valor da opção " << a << std::endl;
            return 2;
        } else {
            schema = args[++i];
        }
    }
    if (arquivos.empty()) {
        err << "Uso: fxnfe validate " << kUso << std::endl;
        return 2;
    }
    // With one file its failure is the whole outcome; with several, a failure is that file's line
    // on the error stream and the next file goes on.
    int pior = 0;
    for (const std::string &arquivo : arquivos) {
        try {
            pior = std::max(pior, validarArquivo(arquivo, schema, pastaSchemas, out));
        } catch (const Falha &f) {
            out.flush();
            if (arquivos.size() > 1)
                err << arquivo << ": ";
            err << f.mensagem << std::endl;
            pior = std::max(pior, f.codigo);
        }
    }
    out.flush();
    return pior;
}
} // namespace ValidacaoCli
