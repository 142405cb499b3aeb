/*
 * Converts document models and layout versions to the names and numbers used elsewhere, with a
 * default for each value not singled out.
 */
#include "ConfiguracoesTypes.h"

namespace ConfiguracoesTypes {
QString ModeloDFToPrefixo(TpcnModeloDF modelo) {
    return modelo == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

TpcnModeloDF ModeloDFFromCodigo(int codigo) {
    return codigo == 65 ? moNFCe : moNFe;
}

double VersaoDFToDouble(TpcnVersaoDF versao) {
    switch (versao) {
    case ve200:
        return 2.00;
    case ve300:
        return 3.00;
    case ve310:
        return 3.10;
    case ve400:
        break;
    }
    // Reached by ve400 and by a value outside the enumeration.
    return 4.00;
}
} // namespace ConfiguracoesTypes
