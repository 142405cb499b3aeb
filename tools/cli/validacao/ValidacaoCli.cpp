#include "ValidacaoCli.h"

#include "CliArquivo.h"
#include "SchemaCheck.h"
#include "XmlSafeCore.h"

#include <algorithm>
#include <ostream>

namespace {
using CliArquivo::Falha;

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
    const std::string xml = CliArquivo::ler(arquivo);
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
