/*
 * Defines an enum for each coded tax field and, next to it, a TEnumCodes specialisation whose
 * items table pairs every enumerator with its code string. Enum values are plain ordinals counted
 * from 0 and often differ from the code, so a conversion in either direction has to go through the
 * table and not through a cast. Tables list their members in declaration order. A new member needs
 * both an enumerator and a pair, since the compiler does not check that the two lists match. The
 * enums are unscoped and their members share one namespace, so the prefixes keep them apart.
 */
#pragma once
// Code lists of the item taxes: ICMS, IPI, PIS, COFINS and ISSQN.
#include "EnumCodes.h"

#include <QtGlobal>

// Ordinals and codes happen to coincide here, from 0 to 8. Inserting a member anywhere but at the
// end would shift the later ordinals while their codes stay the same. A zero-initialised value
// means oeNacional, code "0", so a forgotten assignment looks like a valid national origin.
enum TOrigemMercadoria : quint8 {
    oeNacional,
    oeEstrangeiraImportacaoDireta,
    oeEstrangeiraAdquiridaBrasil,
    oeNacionalConteudoImportacaoSuperior40,
    oeNacionalProcessosBasicos,
    oeNacionalConteudoImportacaoInferiorIgual40,
    oeEstrangeiraImportacaoDiretaSemSimilar,
    oeEstrangeiraAdquiridaBrasilSemSimilar,
    oeNacionalConteudoImportacaoSuperior70
};
template <> struct TEnumCodes<TOrigemMercadoria> {
    // The pair type is spelled out because std::to_array cannot deduce it from nested braces. The
    // length still comes from the number of pairs, so a new entry needs no size change. Being
    // static constexpr, the table is a compile-time constant and implicitly inline, which lets
    // several source files include the header without duplicate definitions.
    static constexpr auto items = std::to_array<std::pair<TOrigemMercadoria, const char *>>(
        {{oeNacional, "0"},
         {oeEstrangeiraImportacaoDireta, "1"},
         {oeEstrangeiraAdquiridaBrasil, "2"},
         {oeNacionalConteudoImportacaoSuperior40, "3"},
         {oeNacionalProcessosBasicos, "4"},
         {oeNacionalConteudoImportacaoInferiorIgual40, "5"},
         {oeEstrangeiraImportacaoDiretaSemSimilar, "6"},
         {oeEstrangeiraAdquiridaBrasilSemSimilar, "7"},
         {oeNacionalConteudoImportacaoSuperior70, "8"}});
};

// ICMS situation of issuers outside the Simples Nacional. The partition (cstPart10/90) and
// ST-repass (cstRep41/60) members carry the same codes as cst10/90/41/60 and make the writer choose
// ICMSPart/ICMSST.
enum TCSTIcms : quint8 {
    // Value 0, so a zero-initialised situation is the empty one and not cst00, whose ordinal is 1.
    cstVazio,
    cst00,
    cst02,
    cst10,
    cst15,
    cst20,
    cst30,
    cst40,
    cst41,
    cst45,
    cst50,
    cst51,
    cst53,
    cst60,
    cst61,
    cst70,
    cst80,
    cst81,
    cst90,
    // Kept apart from cst10 and cst90 because the code string alone cannot carry the difference:
    // cst10 (ordinal 3) and cstPart10 (ordinal 19) both give "10". Code that switches on the
    // situation must name both members if both are to be handled alike.
    cstPart10,
    cstPart90,
    cstRep41,
    cstRep60
};
// Four codes occur twice: "10", "90", "41" and "60". Member to code is therefore unique, but code
// to member is not. A front-to-back search for "41" stops at cst41 and never reaches cstRep41, so
// the partition and repass members can only be restored from something other than the code. Keep
// the plain members ahead of them, as the order decides which one such a search finds.
template <> struct TEnumCodes<TCSTIcms> {
    static constexpr auto items = std::to_array<std::pair<TCSTIcms, const char *>>(
        {{cstVazio, ""},    {cst00, "00"},    {cst02, "02"},   {cst10, "10"}, {cst15, "15"},
         {cst20, "20"},     {cst30, "30"},    {cst40, "40"},   {cst41, "41"}, {cst45, "45"},
         {cst50, "50"},     {cst51, "51"},    {cst53, "53"},   {cst60, "60"}, {cst61, "61"},
         {cst70, "70"},     {cst80, "80"},    {cst81, "81"},   {cst90, "90"}, {cstPart10, "10"},
         {cstPart90, "90"}, {cstRep41, "41"}, {cstRep60, "60"}});
};

// ICMS situation of Simples Nacional issuers (CSOSN).
enum TCSOSNIcms : quint8 {
    // Value 0, so a zero-initialised field holds no CSOSN. The real codes begin at ordinal 1 with
    // csosn101.
    csosnVazio,
    csosn101,
    csosn102,
    csosn103,
    csosn201,
    csosn202,
    csosn203,
    csosn300,
    csosn400,
    csosn500,
    csosn900
};
// Codes have three digits, against two in the TCSTIcms table, so no non-empty string belongs to
// both lists. The ordinal says nothing about the code: csosn500 is 9 and csosn900 is 10.
template <> struct TEnumCodes<TCSOSNIcms> {
    static constexpr auto items =
        std::to_array<std::pair<TCSOSNIcms, const char *>>({{csosnVazio, ""},
                                                            {csosn101, "101"},
                                                            {csosn102, "102"},
                                                            {csosn103, "103"},
                                                            {csosn201, "201"},
                                                            {csosn202, "202"},
                                                            {csosn203, "203"},
                                                            {csosn300, "300"},
                                                            {csosn400, "400"},
                                                            {csosn500, "500"},
                                                            {csosn900, "900"}});
};

// The four real methods have ordinals equal to their codes, 0 to 3. A zero-initialised value is
// dbiMargemValorAgregado, code "0", and not the empty choice, so "no method" has to be assigned
// explicitly.
enum TpcnDeterminacaoBaseIcms : quint8 {
    dbiMargemValorAgregado,
    dbiPauta,
    dbiPrecoTabelado,
    dbiValorOperacao,
    // Stands last, with ordinal 4, so that the members before it keep ordinals equal to their
    // codes.
    dbiNenhum
};
template <> struct TEnumCodes<TpcnDeterminacaoBaseIcms> {
    static constexpr auto items = std::to_array<std::pair<TpcnDeterminacaoBaseIcms, const char *>>(
        {{dbiMargemValorAgregado, "0"},
         {dbiPauta, "1"},
         {dbiPrecoTabelado, "2"},
         {dbiValorOperacao, "3"},
         {dbiNenhum, ""}});
};

// Numbered differently from TpcnDeterminacaoBaseIcms: the added-value margin is "4" here and "0"
// there, and the tabled price is "0" here and "2" there. Never carry an ordinal or a code from one
// list to the other. This list has no empty member, so the absence of a method cannot be expressed
// by the enum itself.
enum TpcnDeterminacaoBaseIcmsST : quint8 {
    dbisPrecoTabelado,
    dbisListaNegativa,
    dbisListaPositiva,
    dbisListaNeutra,
    dbisMargemValorAgregado,
    dbisPauta,
    dbisValordaOperacao
};
template <> struct TEnumCodes<TpcnDeterminacaoBaseIcmsST> {
    static constexpr auto items =
        std::to_array<std::pair<TpcnDeterminacaoBaseIcmsST, const char *>>(
            {{dbisPrecoTabelado, "0"},
             {dbisListaNegativa, "1"},
             {dbisListaPositiva, "2"},
             {dbisListaNeutra, "3"},
             {dbisMargemValorAgregado, "4"},
             {dbisPauta, "5"},
             {dbisValordaOperacao, "6"}});
};

// Reason of an ICMS relief (motDesICMS, motDesICMSST).
enum TpcnMotivoDesoneracaoICMS : quint8 {
    mdiTaxi,
    mdiDeficienteFisico,
    mdiProdutorAgropecuario,
    mdiFrotistaLocadora,
    mdiDiplomaticoConsular,
    mdiAmazoniaLivreComercio,
    mdiSuframa,
    mdiVendaOrgaosPublicos,
    mdiOutros,
    mdiDeficienteCondutor,
    mdiDeficienteNaoCondutor,
    mdiOrgaoFomento,
    // The code sequence breaks here. This member has ordinal 12 but code "16", and
    // mdiSolicitadoFisco has ordinal 13 but code "90", so arithmetic on the ordinal does not yield
    // the code.
    mdiOlimpiadaRio2016,
    mdiSolicitadoFisco
};
template <> struct TEnumCodes<TpcnMotivoDesoneracaoICMS> {
    static constexpr auto items = std::to_array<std::pair<TpcnMotivoDesoneracaoICMS, const char *>>(
        {{mdiTaxi, "1"},
         {mdiDeficienteFisico, "2"},
         {mdiProdutorAgropecuario, "3"},
         {mdiFrotistaLocadora, "4"},
         {mdiDiplomaticoConsular, "5"},
         {mdiAmazoniaLivreComercio, "6"},
         {mdiSuframa, "7"},
         {mdiVendaOrgaosPublicos, "8"},
         {mdiOutros, "9"},
         {mdiDeficienteCondutor, "10"},
         {mdiDeficienteNaoCondutor, "11"},
         {mdiOrgaoFomento, "12"},
         {mdiOlimpiadaRio2016, "16"},
         {mdiSolicitadoFisco, "90"}});
};

// Reason of a reduced ad-rem rate of monophase fuel ICMS.
enum TmotRedAdRem : quint8 { mraTransporteColetivo, mraOutros };
template <> struct TEnumCodes<TmotRedAdRem> {
    static constexpr auto items = std::to_array<std::pair<TmotRedAdRem, const char *>>(
        {{mraTransporteColetivo, "1"}, {mraOutros, "9"}});
};

// Whether the relieved ICMS was deducted from the item's price.
enum TindDeduzDeson : quint8 { iddNenhum, iddSim, iddNao };
template <> struct TEnumCodes<TindDeduzDeson> {
    static constexpr auto items = std::to_array<std::pair<TindDeduzDeson, const char *>>(
        {{iddNenhum, ""}, {iddSim, "1"}, {iddNao, "0"}});
};

// Declared as 00, 49, 50, 99 and then the remaining codes, so the ordinals are not in code order:
// ipi99 is 3 while ipi01 is 4. A range test such as "between ipi01 and ipi49" would not select the
// codes it seems to; list the members explicitly.
enum TpcnCstIpi : quint8 {
    ipi00,
    ipi49,
    ipi50,
    ipi99,
    ipi01,
    ipi02,
    ipi03,
    ipi04,
    ipi05,
    ipi51,
    ipi52,
    ipi53,
    ipi54,
    ipi55
};
// The pairs repeat the enum's order and are not sorted by code, so a search by code must be
// linear. A binary search would miss entries, because "99" stands before "01".
template <> struct TEnumCodes<TpcnCstIpi> {
    static constexpr auto items =
        std::to_array<std::pair<TpcnCstIpi, const char *>>({{ipi00, "00"},
                                                            {ipi49, "49"},
                                                            {ipi50, "50"},
                                                            {ipi99, "99"},
                                                            {ipi01, "01"},
                                                            {ipi02, "02"},
                                                            {ipi03, "03"},
                                                            {ipi04, "04"},
                                                            {ipi05, "05"},
                                                            {ipi51, "51"},
                                                            {ipi52, "52"},
                                                            {ipi53, "53"},
                                                            {ipi54, "54"},
                                                            {ipi55, "55"}});
};

// Codes have gaps, from 09 to 49, 56 to 60, 67 to 70 and 75 to 98, while ordinals run without gaps
// from 0 to 32. For example pis49 is 9 and pis99 is 32. There is no empty member, and zero means
// pis01.
enum TCSTPis : quint8 {
    pis01,
    pis02,
    pis03,
    pis04,
    pis05,
    pis06,
    pis07,
    pis08,
    pis09,
    pis49,
    pis50,
    pis51,
    pis52,
    pis53,
    pis54,
    pis55,
    pis56,
    pis60,
    pis61,
    pis62,
    pis63,
    pis64,
    pis65,
    pis66,
    pis67,
    pis70,
    pis71,
    pis72,
    pis73,
    pis74,
    pis75,
    pis98,
    pis99
};
// Codes are text with a leading zero: pis01 gives "01", which a number formatted without padding
// would turn into "1".
template <> struct TEnumCodes<TCSTPis> {
    static constexpr auto items = std::to_array<std::pair<TCSTPis, const char *>>(
        {{pis01, "01"}, {pis02, "02"}, {pis03, "03"}, {pis04, "04"}, {pis05, "05"}, {pis06, "06"},
         {pis07, "07"}, {pis08, "08"}, {pis09, "09"}, {pis49, "49"}, {pis50, "50"}, {pis51, "51"},
         {pis52, "52"}, {pis53, "53"}, {pis54, "54"}, {pis55, "55"}, {pis56, "56"}, {pis60, "60"},
         {pis61, "61"}, {pis62, "62"}, {pis63, "63"}, {pis64, "64"}, {pis65, "65"}, {pis66, "66"},
         {pis67, "67"}, {pis70, "70"}, {pis71, "71"}, {pis72, "72"}, {pis73, "73"}, {pis74, "74"},
         {pis75, "75"}, {pis98, "98"}, {pis99, "99"}});
};

// Has the same codes in the same order as TCSTPis, yet it is a separate type, so the compiler
// rejects assigning a PIS situation to a COFINS field. Keep both lists in step when a code applies
// to both taxes.
enum TCSTCofins : quint8 {
    cof01,
    cof02,
    cof03,
    cof04,
    cof05,
    cof06,
    cof07,
    cof08,
    cof09,
    cof49,
    cof50,
    cof51,
    cof52,
    cof53,
    cof54,
    cof55,
    cof56,
    cof60,
    cof61,
    cof62,
    cof63,
    cof64,
    cof65,
    cof66,
    cof67,
    cof70,
    cof71,
    cof72,
    cof73,
    cof74,
    cof75,
    cof98,
    cof99
};
template <> struct TEnumCodes<TCSTCofins> {
    static constexpr auto items = std::to_array<std::pair<TCSTCofins, const char *>>(
        {{cof01, "01"}, {cof02, "02"}, {cof03, "03"}, {cof04, "04"}, {cof05, "05"}, {cof06, "06"},
         {cof07, "07"}, {cof08, "08"}, {cof09, "09"}, {cof49, "49"}, {cof50, "50"}, {cof51, "51"},
         {cof52, "52"}, {cof53, "53"}, {cof54, "54"}, {cof55, "55"}, {cof56, "56"}, {cof60, "60"},
         {cof61, "61"}, {cof62, "62"}, {cof63, "63"}, {cof64, "64"}, {cof65, "65"}, {cof66, "66"},
         {cof67, "67"}, {cof70, "70"}, {cof71, "71"}, {cof72, "72"}, {cof73, "73"}, {cof74, "74"},
         {cof75, "75"}, {cof98, "98"}, {cof99, "99"}});
};

// indSomaPISST / indSomaCOFINSST: whether the substitute's PIS or COFINS adds to the invoice total.
enum TindSomaST : quint8 { ispNenhum, ispNaoSoma, ispSoma };
template <> struct TEnumCodes<TindSomaST> {
    static constexpr auto items = std::to_array<std::pair<TindSomaST, const char *>>(
        {{ispNenhum, ""}, {ispNaoSoma, "0"}, {ispSoma, "1"}});
};

// ISSQN.indISS
enum TpcnindISS : quint8 {
    issExigivel,
    issNaoIncidencia,
    issIsencao,
    issExportacao,
    issImunidade,
    issExigSuspDecisaoJudicial,
    issExigSuspProcessoAdm
};
template <> struct TEnumCodes<TpcnindISS> {
    static constexpr auto items =
        std::to_array<std::pair<TpcnindISS, const char *>>({{issExigivel, "1"},
                                                            {issNaoIncidencia, "2"},
                                                            {issIsencao, "3"},
                                                            {issExportacao, "4"},
                                                            {issImunidade, "5"},
                                                            {issExigSuspDecisaoJudicial, "6"},
                                                            {issExigSuspProcessoAdm, "7"}});
};

// ISSQN.indIncentivo
enum TpcnindIncentivo : quint8 { incSim, incNao };
template <> struct TEnumCodes<TpcnindIncentivo> {
    static constexpr auto items =
        std::to_array<std::pair<TpcnindIncentivo, const char *>>({{incSim, "1"}, {incNao, "2"}});
};

// ISSQNtot.cRegTrib
enum TpcnRegTribISSQN : quint8 {
    RTISSNenhum,
    RTISSMEMunicipal,
    RTISSEstimativa,
    RTISSSociedadeProfissionais,
    RTISSCooperativa,
    RTISSMEI,
    RTISSMEEPP
};
template <> struct TEnumCodes<TpcnRegTribISSQN> {
    static constexpr auto items = std::to_array<std::pair<TpcnRegTribISSQN, const char *>>(
        {{RTISSNenhum, ""},
         {RTISSMEMunicipal, "1"},
         {RTISSEstimativa, "2"},
         {RTISSSociedadeProfissionais, "3"},
         {RTISSCooperativa, "4"},
         {RTISSMEI, "5"},
         {RTISSMEEPP, "6"}});
};
