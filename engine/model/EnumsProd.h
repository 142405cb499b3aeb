/*
 * Defines the enums behind the coded product fields, including those for imports, vehicles,
 * weapons and fuel origin, each with a TEnumCodes table that maps its members to code strings. The
 * tables are the only link between a member and its code, because the ordinals are often offset
 * from the codes or reversed. Some codes are letters. The same string means different things in
 * different tables, so a code can only be read together with its enum type. Each specialisation
 * stands directly after its enum, since it must be declared before any use that would instantiate
 * the template for that type.
 */
#pragma once
// Code lists of the product group (prod) and its specific groups.
#include "EnumCodes.h"

#include <QtGlobal>

// Ordinal and code are reversed: itSomaTotalNFe is 0 and gives "1", itNaoSomaTotalNFe is 1 and
// gives "0". A cast would swap the two meanings. A zero-initialised value counts the item in the
// total.
enum TpcnIndicadorTotal : quint8 { itSomaTotalNFe, itNaoSomaTotalNFe };
template <> struct TEnumCodes<TpcnIndicadorTotal> {
    static constexpr auto items = std::to_array<std::pair<TpcnIndicadorTotal, const char *>>(
        {{itSomaTotalNFe, "1"}, {itNaoSomaTotalNFe, "0"}});
};

// indEscala: produced at relevant scale or not.
enum TIndEscala : quint8 { ieRelevante, ieNaoRelevante, ieNenhum };
template <> struct TEnumCodes<TIndEscala> {
    static constexpr auto items = std::to_array<std::pair<TIndEscala, const char *>>(
        {{ieRelevante, "S"}, {ieNaoRelevante, "N"}, {ieNenhum, ""}});
};

// Has no member for an explicit no. Anything other than a used movable good is ibmNenhum, which is
// also the zero value.
enum TindBemMovelUsado : quint8 { ibmNenhum, ibmSim };
template <> struct TEnumCodes<TindBemMovelUsado> {
    static constexpr auto items =
        std::to_array<std::pair<TindBemMovelUsado, const char *>>({{ibmNenhum, ""}, {ibmSim, "1"}});
};

// Classification of the presumed IBS credit of the Manaus free-trade zone.
enum TtpCredPresIBSZFM : quint8 {
    // Not the same as tcpSemCredito: this member states no classification at all, while
    // tcpSemCredito is a stated classification with code "0".
    tcpNenhum,
    tcpSemCredito,
    tcpBensConsumoFinal,
    tcpBensCapital,
    tcpBensIntermediarios,
    tcpBensInformatica
};
// Each real code is one below the ordinal: tcpSemCredito is 1 and gives "0", tcpBensInformatica is
// 5 and gives "4".
template <> struct TEnumCodes<TtpCredPresIBSZFM> {
    static constexpr auto items =
        std::to_array<std::pair<TtpCredPresIBSZFM, const char *>>({{tcpNenhum, ""},
                                                                   {tcpSemCredito, "0"},
                                                                   {tcpBensConsumoFinal, "1"},
                                                                   {tcpBensCapital, "2"},
                                                                   {tcpBensIntermediarios, "3"},
                                                                   {tcpBensInformatica, "4"}});
};

// The code is the ordinal plus one, from tvMaritima (0, "1") to tvPorReboque (12, "13"). There is
// no empty member, so a zero-initialised value already means sea transport.
enum TpcnTipoViaTransp : quint8 {
    tvMaritima,
    tvFluvial,
    tvLacustre,
    tvAerea,
    tvPostal,
    tvFerroviaria,
    tvRodoviaria,
    tvConduto,
    tvMeiosProprios,
    tvEntradaSaidaFicta,
    tvCourier,
    tvEmMaos,
    tvPorReboque
};
// Codes vary between one and two digits without padding. As text "10" sorts before "2", so compare
// codes for equality only and do not rely on their string order.
template <> struct TEnumCodes<TpcnTipoViaTransp> {
    static constexpr auto items =
        std::to_array<std::pair<TpcnTipoViaTransp, const char *>>({{tvMaritima, "1"},
                                                                   {tvFluvial, "2"},
                                                                   {tvLacustre, "3"},
                                                                   {tvAerea, "4"},
                                                                   {tvPostal, "5"},
                                                                   {tvFerroviaria, "6"},
                                                                   {tvRodoviaria, "7"},
                                                                   {tvConduto, "8"},
                                                                   {tvMeiosProprios, "9"},
                                                                   {tvEntradaSaidaFicta, "10"},
                                                                   {tvCourier, "11"},
                                                                   {tvEmMaos, "12"},
                                                                   {tvPorReboque, "13"}});
};

// Codes start at 1 while ordinals start at 0, so tiEncomenda is 2 and gives "3". The ti prefix
// also occurs in TtpIntegra of the transport and payment lists. Both enums are unscoped, so a new
// member must not reuse a name from there.
enum TpcnTipoIntermedio : quint8 { tiContaPropria, tiContaOrdem, tiEncomenda };
template <> struct TEnumCodes<TpcnTipoIntermedio> {
    static constexpr auto items = std::to_array<std::pair<TpcnTipoIntermedio, const char *>>(
        {{tiContaPropria, "1"}, {tiContaOrdem, "2"}, {tiEncomenda, "3"}});
};

// veicProd.tpOp
enum TpcnTipoOperacao : quint8 {
    toOutros,
    toVendaConcessionaria,
    toFaturamentoDireto,
    toVendaDireta
};
template <> struct TEnumCodes<TpcnTipoOperacao> {
    static constexpr auto items =
        std::to_array<std::pair<TpcnTipoOperacao, const char *>>({{toOutros, "0"},
                                                                  {toVendaConcessionaria, "1"},
                                                                  {toFaturamentoDireto, "2"},
                                                                  {toVendaDireta, "3"}});
};

// veicProd.condVeic
enum TpcnCondicaoVeiculo : quint8 { cvAcabado, cvInacabado, cvSemiAcabado };
template <> struct TEnumCodes<TpcnCondicaoVeiculo> {
    static constexpr auto items = std::to_array<std::pair<TpcnCondicaoVeiculo, const char *>>(
        {{cvAcabado, "1"}, {cvInacabado, "2"}, {cvSemiAcabado, "3"}});
};

// veicProd.VIN: whether the chassis number was re-stamped.
enum TpcnVIN : quint8 { vinRemarcado, vinNormal };
template <> struct TEnumCodes<TpcnVIN> {
    static constexpr auto items =
        std::to_array<std::pair<TpcnVIN, const char *>>({{vinRemarcado, "R"}, {vinNormal, "N"}});
};

// veicProd.tpRest
enum TpcnTipoRestricao : quint8 {
    trNenhuma,
    trAlienacaoFiduciaria,
    trArrendamentoMercantil,
    trReservaDominio,
    trPenhorVeiculos,
    // Ordinal 5 but code "9": the codes 5 to 8 are not used here. Up to trPenhorVeiculos the
    // ordinal and the code agree.
    trOutras
};
template <> struct TEnumCodes<TpcnTipoRestricao> {
    static constexpr auto items =
        std::to_array<std::pair<TpcnTipoRestricao, const char *>>({{trNenhuma, "0"},
                                                                   {trAlienacaoFiduciaria, "1"},
                                                                   {trArrendamentoMercantil, "2"},
                                                                   {trReservaDominio, "3"},
                                                                   {trPenhorVeiculos, "4"},
                                                                   {trOutras, "9"}});
};

// Ordinals equal codes, and a zero-initialised value means permitted use.
enum TpcnTipoArma : quint8 { taUsoPermitido, taUsoRestrito };
template <> struct TEnumCodes<TpcnTipoArma> {
    static constexpr auto items = std::to_array<std::pair<TpcnTipoArma, const char *>>(
        {{taUsoPermitido, "0"}, {taUsoRestrito, "1"}});
};

// comb.origComb.indImport
enum TindImport : quint8 { impNacional, impImportado };
template <> struct TEnumCodes<TindImport> {
    static constexpr auto items = std::to_array<std::pair<TindImport, const char *>>(
        {{impNacional, "0"}, {impImportado, "1"}});
};
