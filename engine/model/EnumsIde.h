/*
 * Pairs each enumeration with a TEnumCodes table, which EnumToStr and StrToEnum read to turn
 * members into layout codes and back. Ordinals and codes are independent, so a code must go
 * through the table and not through a cast. The member at ordinal 0 has a second role: StrToEnum
 * returns it, with ok false, for a text that matches nothing. A new member needs a row in its
 * table as well, or EnumToStr gives an empty text for it.
 */
#pragma once
// Code lists of the document header (ide), the parties and the references.
#include "EnumCodes.h"

#include <QtGlobal>

enum TpcnIndicadorPagamento : quint8 { ipVista, ipPrazo, ipOutras, ipNenhum };
// The empty code belongs to the last member: an empty text reads as ipNenhum with ok true, whereas
// an unknown one such as "7" gives ipVista with ok false.
template <> struct TEnumCodes<TpcnIndicadorPagamento> {
    static constexpr auto items = std::to_array<std::pair<TpcnIndicadorPagamento, const char *>>(
        {{ipVista, "0"}, {ipPrazo, "1"}, {ipOutras, "2"}, {ipNenhum, ""}});
};

enum TTipoNFe : quint8 { tnEntrada, tnSaida };
// Codes equal ordinals here, but an unknown text also comes back as tnEntrada; only ok tells it
// from a real "0".
template <> struct TEnumCodes<TTipoNFe> {
    static constexpr auto items =
        std::to_array<std::pair<TTipoNFe, const char *>>({{tnEntrada, "0"}, {tnSaida, "1"}});
};

enum TpcnDestinoOperacao : quint8 { doInterna, doInterestadual, doExterior };
// Codes run one above the ordinals: doInterna is 0 and writes "1". The text "0" matches nothing
// and yields doInterna with ok false.
template <> struct TEnumCodes<TpcnDestinoOperacao> {
    static constexpr auto items = std::to_array<std::pair<TpcnDestinoOperacao, const char *>>(
        {{doInterna, "1"}, {doInterestadual, "2"}, {doExterior, "3"}});
};

enum TFxTipoImpressao : quint8 {
    tiSemGeracao,
    tiRetrato,
    tiPaisagem,
    tiSimplificado,
    tiNFCe,
    tiMsgEletronica
};
// tiSemGeracao is both the real code "0" and the fallback for an unknown text.
template <> struct TEnumCodes<TFxTipoImpressao> {
    static constexpr auto items =
        std::to_array<std::pair<TFxTipoImpressao, const char *>>({{tiSemGeracao, "0"},
                                                                  {tiRetrato, "1"},
                                                                  {tiPaisagem, "2"},
                                                                  {tiSimplificado, "3"},
                                                                  {tiNFCe, "4"},
                                                                  {tiMsgEletronica, "5"}});
};

// Unscoped, so these names share one scope with the te members of TpcnTpEvento; a new name must
// differ from those as well.
enum TFxTipoEmissao : quint8 {
    teNormal,
    teContingencia,
    teSCAN,
    teDPEC,
    teFSDA,
    teSVCAN,
    teSVCRS,
    teSVCSP,
    teOffLine
};
// Ordinal plus one gives the code: teSVCAN is ordinal 5 and writes "6". A zero-initialised value
// therefore means teNormal.
template <> struct TEnumCodes<TFxTipoEmissao> {
    static constexpr auto items =
        std::to_array<std::pair<TFxTipoEmissao, const char *>>({{teNormal, "1"},
                                                                {teContingencia, "2"},
                                                                {teSCAN, "3"},
                                                                {teDPEC, "4"},
                                                                {teFSDA, "5"},
                                                                {teSVCAN, "6"},
                                                                {teSVCRS, "7"},
                                                                {teSVCSP, "8"},
                                                                {teOffLine, "9"}});
};

// taProducao is ordinal 0, so a zeroed field or an unknown text means production. Code that wants
// the test environment must set taHomologacao explicitly, as TinutNFe does.
enum TFxTipoAmbiente : quint8 { taProducao, taHomologacao };
template <> struct TEnumCodes<TFxTipoAmbiente> {
    static constexpr auto items = std::to_array<std::pair<TFxTipoAmbiente, const char *>>(
        {{taProducao, "1"}, {taHomologacao, "2"}});
};

enum TpcnFinalidadeNFe : quint8 {
    fnNormal,
    fnComplementar,
    fnAjuste,
    fnDevolucao,
    fnCredito,
    fnDebito
};
// Credit is "5" and debit "6", while the lists of their kinds further down come in the opposite
// order.
template <> struct TEnumCodes<TpcnFinalidadeNFe> {
    static constexpr auto items =
        std::to_array<std::pair<TpcnFinalidadeNFe, const char *>>({{fnNormal, "1"},
                                                                   {fnComplementar, "2"},
                                                                   {fnAjuste, "3"},
                                                                   {fnDevolucao, "4"},
                                                                   {fnCredito, "5"},
                                                                   {fnDebito, "6"}});
};

enum TpcnConsumidorFinal : quint8 { cfNao, cfConsumidorFinal };
// There is no member for a missing value: an empty text gives cfNao with ok false.
template <> struct TEnumCodes<TpcnConsumidorFinal> {
    static constexpr auto items = std::to_array<std::pair<TpcnConsumidorFinal, const char *>>(
        {{cfNao, "0"}, {cfConsumidorFinal, "1"}});
};

enum TpcnPresencaComprador : quint8 {
    pcNao,
    pcPresencial,
    pcInternet,
    pcTeleatendimento,
    pcEntregaDomicilio,
    pcPresencialForaEstabelecimento,
    pcOutros
};
// The codes jump from "5" to "9": pcOutros is ordinal 6 but writes "9", and the text "6" falls
// back to pcNao with ok false.
template <> struct TEnumCodes<TpcnPresencaComprador> {
    static constexpr auto items = std::to_array<std::pair<TpcnPresencaComprador, const char *>>(
        {{pcNao, "0"},
         {pcPresencial, "1"},
         {pcInternet, "2"},
         {pcTeleatendimento, "3"},
         {pcEntregaDomicilio, "4"},
         {pcPresencialForaEstabelecimento, "5"},
         {pcOutros, "9"}});
};

// indIntermed: whether a marketplace or other intermediary took part.
enum TindIntermed : quint8 { iiNenhum, iiSemIntermediador, iiOperacaoComIntermediador };
// The empty code keeps "not informed" apart from "0". iiSemIntermediador is ordinal 1 and writes
// "0", so a cast in either direction would shift the meaning.
template <> struct TEnumCodes<TindIntermed> {
    static constexpr auto items = std::to_array<std::pair<TindIntermed, const char *>>(
        {{iiNenhum, ""}, {iiSemIntermediador, "0"}, {iiOperacaoComIntermediador, "1"}});
};

enum TFxProcessoEmissao : quint8 {
    peAplicativoContribuinte,
    peAvulsaFisco,
    peAvulsaContribuinte,
    peContribuinteAplicativoFisco,
    peProvedorAssinaturaAutorizacao
};
// Codes and ordinals agree from 0 to 4, and an unknown text falls back to
// peAplicativoContribuinte.
template <> struct TEnumCodes<TFxProcessoEmissao> {
    static constexpr auto items = std::to_array<std::pair<TFxProcessoEmissao, const char *>>(
        {{peAplicativoContribuinte, "0"},
         {peAvulsaFisco, "1"},
         {peAvulsaContribuinte, "2"},
         {peContribuinteAplicativoFisco, "3"},
         {peProvedorAssinaturaAutorizacao, "4"}});
};

// Kinds of debit note (finNFe 6) of the tax-reform extension.
enum TtpNFDebito : quint8 {
    tndNenhum,
    tndTransferenciaCreditoCooperativa,
    tndAnulacaoCredito,
    tndDebitoNaoProcessado,
    tndMultaJuros,
    tndTransferenciaCreditoSucessao,
    tndPagamentoAntecipado,
    tndPerdaEstoque,
    tndDesenquadramentoSN
};
// Codes are compared as text, so the leading zero counts: "01" is found, while "1" gives tndNenhum
// with ok false.
template <> struct TEnumCodes<TtpNFDebito> {
    static constexpr auto items = std::to_array<std::pair<TtpNFDebito, const char *>>(
        {{tndNenhum, ""},
         {tndTransferenciaCreditoCooperativa, "01"},
         {tndAnulacaoCredito, "02"},
         {tndDebitoNaoProcessado, "03"},
         {tndMultaJuros, "04"},
         {tndTransferenciaCreditoSucessao, "05"},
         {tndPagamentoAntecipado, "06"},
         {tndPerdaEstoque, "07"},
         {tndDesenquadramentoSN, "08"}});
};

// Kinds of credit note (finNFe 5) of the tax-reform extension.
enum TtpNFCredito : quint8 {
    tncNenhum,
    tncMultaJuros,
    tncApropriacaoCreditoPresumido,
    tncRetorno,
    tncReducaoValores,
    tncTransferenciaCreditoSucessao
};
// The same codes mean other things than in the debit table: "03" is tncRetorno here and
// tndDebitoNaoProcessado there. The note's purpose must decide which table reads the text.
template <> struct TEnumCodes<TtpNFCredito> {
    static constexpr auto items = std::to_array<std::pair<TtpNFCredito, const char *>>(
        {{tncNenhum, ""},
         {tncMultaJuros, "01"},
         {tncApropriacaoCreditoPresumido, "02"},
         {tncRetorno, "03"},
         {tncReducaoValores, "04"},
         {tncTransferenciaCreditoSucessao, "05"}});
};

enum TtpEnteGov : quint8 { tegNenhum, tegUniao, tegEstados, tegDistritoFederal, tegMunicipios };
// An empty text and an unknown "5" both give tegNenhum; the first sets ok to true, the second to
// false.
template <> struct TEnumCodes<TtpEnteGov> {
    static constexpr auto items =
        std::to_array<std::pair<TtpEnteGov, const char *>>({{tegNenhum, ""},
                                                            {tegUniao, "1"},
                                                            {tegEstados, "2"},
                                                            {tegDistritoFederal, "3"},
                                                            {tegMunicipios, "4"}});
};

enum TtpOperGov : quint8 { togNenhum, togFornecimento, togRecebimentoPagamento };
// togNenhum writes an empty text, which lets a caller recognise that there is no value to emit.
template <> struct TEnumCodes<TtpOperGov> {
    static constexpr auto items = std::to_array<std::pair<TtpOperGov, const char *>>(
        {{togNenhum, ""}, {togFornecimento, "1"}, {togRecebimentoPagamento, "2"}});
};

// Model of a referenced fiscal-printer coupon.
enum TpcnECFModRef : quint8 { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
// Matching ignores case, so "2b" is read as ECFModRef2B and written back as "2B".
template <> struct TEnumCodes<TpcnECFModRef> {
    static constexpr auto items = std::to_array<std::pair<TpcnECFModRef, const char *>>(
        {{ECFModRefVazio, ""}, {ECFModRef2B, "2B"}, {ECFModRef2C, "2C"}, {ECFModRef2D, "2D"}});
};

enum TpcnCRT : quint8 { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
// No member stands for a missing value: an empty text gives crtSimplesNacional with ok false, so
// the flag matters when reading a party's regime.
template <> struct TEnumCodes<TpcnCRT> {
    static constexpr auto items =
        std::to_array<std::pair<TpcnCRT, const char *>>({{crtSimplesNacional, "1"},
                                                         {crtSimplesExcessoReceita, "2"},
                                                         {crtRegimeNormal, "3"},
                                                         {crtMEI, "4"}});
};

enum TindIEDest : quint8 { inContribuinte, inIsento, inNaoContribuinte };
// The code "9" follows "2": inNaoContribuinte is ordinal 2 and writes "9", and the text "3" falls
// back to inContribuinte with ok false.
template <> struct TEnumCodes<TindIEDest> {
    static constexpr auto items = std::to_array<std::pair<TindIEDest, const char *>>(
        {{inContribuinte, "1"}, {inIsento, "2"}, {inNaoContribuinte, "9"}});
};
