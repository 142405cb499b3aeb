/*
 * Defines the enums for freight, payment, referenced processes and agricultural transit guides,
 * each with a TEnumCodes table of code strings. Several lists leave gaps in their codes or append
 * members out of code order, so neither a cast nor an ordinal comparison replaces a table lookup.
 * The codes are C strings, so comparing two of them with == compares addresses; compare their
 * contents instead.
 */
#pragma once
// Code lists of transport, payment, additional information and the agricultural group.
#include "EnumCodes.h"

#include <QtGlobal>

enum TpcnModalidadeFrete : quint8 {
    mfContaEmitente,
    mfContaDestinatario,
    mfContaTerceiros,
    mfProprioRemetente,
    mfProprioDestinatario,
    // Ordinal 5 but code "9". The other freight modes have ordinals equal to their codes, 0 to 4.
    // Because zero is mfContaEmitente, "no freight" must be set explicitly.
    mfSemFrete
};
template <> struct TEnumCodes<TpcnModalidadeFrete> {
    static constexpr auto items =
        std::to_array<std::pair<TpcnModalidadeFrete, const char *>>({{mfContaEmitente, "0"},
                                                                     {mfContaDestinatario, "1"},
                                                                     {mfContaTerceiros, "2"},
                                                                     {mfProprioRemetente, "3"},
                                                                     {mfProprioDestinatario, "4"},
                                                                     {mfSemFrete, "9"}});
};

// Declaration order follows the codes only up to fpOutro. The members after it fill codes between
// or below earlier ones: fpOutro is 17 and gives "99", while fpPagamentoInstantaneoEstatico is 18
// and gives "20". Test for groups of payment forms by naming the members, not by comparing
// ordinals.
enum TpcnFormaPagamento : quint8 {
    fpDinheiro,
    fpCheque,
    fpCartaoCredito,
    fpCartaoDebito,
    fpCreditoLoja,
    fpValeAlimentacao,
    fpValeRefeicao,
    fpValePresente,
    fpValeCombustivel,
    fpDuplicataMercantil,
    fpBoletoBancario,
    fpDepositoBancario,
    fpPagamentoInstantaneo,
    fpTransfBancario,
    fpProgramaFidelidade,
    fpSemPagamento,
    fpRegimeEspecial,
    fpOutro,
    fpPagamentoInstantaneoEstatico,
    fpCreditoEmLojaPorDevolucao,
    fpFalhaHardware,
    fpPagamentoPosterior,
    fpPagInstantaneoPIXAutomatico,
    fpTEFBookTransfer
};
// Follows the enum's order, so the codes are unsorted at the end ("99", "20", "21", "22", "91",
// "23", "24") and a search by code has to be linear. Codes have two digits, so cash is "01" and
// not "1".
template <> struct TEnumCodes<TpcnFormaPagamento> {
    static constexpr auto items = std::to_array<std::pair<TpcnFormaPagamento, const char *>>(
        {{fpDinheiro, "01"},
         {fpCheque, "02"},
         {fpCartaoCredito, "03"},
         {fpCartaoDebito, "04"},
         {fpCreditoLoja, "05"},
         {fpValeAlimentacao, "10"},
         {fpValeRefeicao, "11"},
         {fpValePresente, "12"},
         {fpValeCombustivel, "13"},
         {fpDuplicataMercantil, "14"},
         {fpBoletoBancario, "15"},
         {fpDepositoBancario, "16"},
         {fpPagamentoInstantaneo, "17"},
         {fpTransfBancario, "18"},
         {fpProgramaFidelidade, "19"},
         {fpSemPagamento, "90"},
         {fpRegimeEspecial, "98"},
         {fpOutro, "99"},
         {fpPagamentoInstantaneoEstatico, "20"},
         {fpCreditoEmLojaPorDevolucao, "21"},
         {fpFalhaHardware, "22"},
         {fpPagamentoPosterior, "91"},
         {fpPagInstantaneoPIXAutomatico, "23"},
         {fpTEFBookTransfer, "24"}});
};

// Zero means not informed. The other two members have ordinals equal to their codes, 1 and 2.
enum TtpIntegra : quint8 { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
template <> struct TEnumCodes<TtpIntegra> {
    static constexpr auto items = std::to_array<std::pair<TtpIntegra, const char *>>(
        {{tiNaoInformado, ""}, {tiPagIntegrado, "1"}, {tiPagNaoIntegrado, "2"}});
};

// Card brand of a card payment; bcNenhum (255) means no brand and writes no tag.
enum TpcnBandeiraCartao : quint8 {
    bcVisa,
    bcMasterCard,
    bcAmericanExpress,
    bcSorocred,
    bcDinersClub,
    bcElo,
    bcHipercard,
    bcAura,
    bcCabal,
    bcAlelo,
    bcBanesCard,
    bcCalCard,
    bcCredz,
    bcDiscover,
    bcGoodCard,
    bcGreenCard,
    bcHiper,
    bcJcB,
    bcMais,
    bcMaxVan,
    bcPolicard,
    bcRedeCompras,
    bcSodexo,
    bcValeCard,
    bcVerocheque,
    bcVR,
    bcTicket,
    // Ordinal 27 but code "99". For the brands before it the code is the ordinal plus one, padded
    // to two digits: bcTicket is 26 and gives "27".
    bcOutros,
    // The highest value a quint8 can hold. A member added after it without its own value would
    // need 256 and fail to compile, so new brands go before it. Zero is bcVisa, so "no brand" must
    // be assigned explicitly.
    bcNenhum = 255
};
// The table has 29 entries, and bcNenhum stands at index 28 although its value is 255. Indexing
// the array with the enum value would run past the end for it, so search by the pair's first
// element.
template <> struct TEnumCodes<TpcnBandeiraCartao> {
    static constexpr auto items = std::to_array<std::pair<TpcnBandeiraCartao, const char *>>(
        {{bcVisa, "01"},        {bcMasterCard, "02"}, {bcAmericanExpress, "03"},
         {bcSorocred, "04"},    {bcDinersClub, "05"}, {bcElo, "06"},
         {bcHipercard, "07"},   {bcAura, "08"},       {bcCabal, "09"},
         {bcAlelo, "10"},       {bcBanesCard, "11"},  {bcCalCard, "12"},
         {bcCredz, "13"},       {bcDiscover, "14"},   {bcGoodCard, "15"},
         {bcGreenCard, "16"},   {bcHiper, "17"},      {bcJcB, "18"},
         {bcMais, "19"},        {bcMaxVan, "20"},     {bcPolicard, "21"},
         {bcRedeCompras, "22"}, {bcSodexo, "23"},     {bcValeCard, "24"},
         {bcVerocheque, "25"},  {bcVR, "26"},         {bcTicket, "27"},
         {bcOutros, "99"},      {bcNenhum, ""}});
};

// infAdic.procRef.indProc: origin of the referenced process.
enum TpcnIndicadorProcesso : quint8 {
    iprSEFAZ,
    iprJusticaFederal,
    iprJusticaEstadual,
    iprSecexRFB,
    iprCONFAZ,
    // Ordinal 5 but code "9", while the earlier members have ordinals equal to their codes, 0 to
    // 4.
    iprOutros
};
template <> struct TEnumCodes<TpcnIndicadorProcesso> {
    static constexpr auto items =
        std::to_array<std::pair<TpcnIndicadorProcesso, const char *>>({{iprSEFAZ, "0"},
                                                                       {iprJusticaFederal, "1"},
                                                                       {iprJusticaEstadual, "2"},
                                                                       {iprSecexRFB, "3"},
                                                                       {iprCONFAZ, "4"},
                                                                       {iprOutros, "9"}});
};

// infAdic.procRef.tpAto: kind of concession act.
enum TpcnTipoAtoConcessorio : quint8 {
    tacNenhum,
    tacTermoAcordo,
    tacRegimeEspecial,
    tacAutorizacaoEspecifica,
    tacAjusteSINIEF,
    tacConvenioICMS
};
template <> struct TEnumCodes<TpcnTipoAtoConcessorio> {
    static constexpr auto items = std::to_array<std::pair<TpcnTipoAtoConcessorio, const char *>>(
        {{tacNenhum, ""},
         {tacTermoAcordo, "08"},
         {tacRegimeEspecial, "10"},
         {tacAutorizacaoEspecifica, "12"},
         {tacAjusteSINIEF, "14"},
         {tacConvenioICMS, "15"}});
};

// agropecuario.guiaTransito.tpGuia
enum TtpGuia : quint8 { tgNenhum, tgGTA, tgTTA, tgDTA, tgATV, tgPTV, tgGTV, tgGuiaFlorestal };
template <> struct TEnumCodes<TtpGuia> {
    static constexpr auto items =
        std::to_array<std::pair<TtpGuia, const char *>>({{tgNenhum, ""},
                                                         {tgGTA, "1"},
                                                         {tgTTA, "2"},
                                                         {tgDTA, "3"},
                                                         {tgATV, "4"},
                                                         {tgPTV, "5"},
                                                         {tgGTV, "6"},
                                                         {tgGuiaFlorestal, "7"}});
};
