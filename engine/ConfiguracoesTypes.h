#pragma once
// Enumerations of the engine configuration that no lower layer owns: document model and layout
// version, QR-code version, the folder levels of OrdenacaoPath.
#include "EnumCodes.h"

#include <QString>
#include <QtGlobal>

// Document model: NF-e (55) or NFC-e (65).
enum TpcnModeloDF : quint8 { moNFe, moNFCe };
template <> struct TEnumCodes<TpcnModeloDF> {
    static constexpr auto items =
        std::to_array<std::pair<TpcnModeloDF, const char *>>({{moNFe, "55"}, {moNFCe, "65"}});
};

// Layout version of the documents written.
enum TpcnVersaoDF : quint8 { ve200, ve300, ve310, ve400 };
template <> struct TEnumCodes<TpcnVersaoDF> {
    static constexpr auto items = std::to_array<std::pair<TpcnVersaoDF, const char *>>(
        {{ve200, "2.00"}, {ve300, "3.00"}, {ve310, "3.10"}, {ve400, "4.00"}});
};

// QR-code version of NFC-e.
enum TpcnVersaoQrCode : quint8 { veqr000, veqr100, veqr200 };
template <> struct TEnumCodes<TpcnVersaoQrCode> {
    static constexpr auto items = std::to_array<std::pair<TpcnVersaoQrCode, const char *>>(
        {{veqr000, "0"}, {veqr100, "1"}, {veqr200, "2"}});
};

// One folder level of a document folder (Arquivos.OrdenacaoPath).
enum TTagOrdenacaoPath : quint8 { opNenhum, opCNPJ, opIE, opModelo, opData, opLiteral };

namespace ConfiguracoesTypes {
// "NFe" for model 55, "NFCe" for 65: the name of a model's folder level and of its messages.
QString ModeloDFToPrefixo(TpcnModeloDF modelo);
// 55 -> moNFe, 65 -> moNFCe; anything else is NF-e.
TpcnModeloDF ModeloDFFromCodigo(int codigo);
double VersaoDFToDouble(TpcnVersaoDF versao);
} // namespace ConfiguracoesTypes
