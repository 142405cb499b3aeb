// fxnfe-validacao: fxnfe validate without Qt. Validating one file is mostly the schema set's
// parse, so what the process loads besides libxml2 is most of what is left to cut; the launcher
// sends it only "validate", and any other command line is handed over to fxnfe-completo.
#include "ValidacaoCli.h"
#include "Vizinho.h"

#include <cstring>
#include <iostream>

int main(int argc, char **argv) {
    if (argc < 2 || std::strcmp(argv[1], "validate") != 0)
        return tornarSeVizinho("fxnfe-completo", argv);
    const char *pasta = pastaPropria();
    if (!pasta)
        return 2;
    const std::vector<std::string> args(argv + 2, argv + argc);
    return ValidacaoCli::executar(args, std::string(pasta) + "/Schemas/NFe", std::cout, std::cerr);
}
