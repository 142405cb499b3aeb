/*
 * Checks the tables that tie enumeration members to the text codes of the fiscal document. A
 * template walks one table and converts each member to its code and back, and the first test
 * applies it to one enumeration after another. That proves a table consistent with itself but not
 * correct, so the second test compares chosen members with literal codes and settles how shared,
 * empty and unknown codes are read.
 */
#include "TNFe.h"

#include <gtest/gtest.h>

namespace {
// Every member's code must lead back to a member with the same code, whatever the letter case.
template <typename E> void expectCodesRoundTrip() {
    for (const auto &[member, code] : TEnumCodes<E>::items) {
        const QString text = EnumToStr(member);
        EXPECT_EQ(text, QString::fromLatin1(code));
        bool ok = false;
        // ok starts false and the code is given in lower case, so the conversion has to set the
        // flag itself and ignore case.
        const E back = StrToEnum<E>(ok, text.toLower());
        EXPECT_TRUE(ok) << code;
        // Codes are compared, not members, because two members may share one: cstPart90 writes
        // "90", which reads back as cst90. Comparing members would fail on such a pair.
        EXPECT_EQ(EnumToStr(back), text);
    }
    // ok starts true here, so the check below proves that an unknown code clears it. The value
    // returned is then 0, which may be a real member, so a caller has to look at the flag.
    bool ok = true;
    EXPECT_EQ(int(StrToEnum<E>(ok, QStringLiteral("not a code"))), 0);
    EXPECT_FALSE(ok);
}
} // namespace

// A code list with a wrong or missing pair would write or read a wrong code.
TEST(EnumCodes, EveryEnumerationConvertsBothWays) {
    // Each enumeration needs its own line, as the template is instantiated by type; one that is
    // not listed here is not checked by this test.
    expectCodesRoundTrip<TpcnIndicadorPagamento>();
    expectCodesRoundTrip<TTipoNFe>();
    expectCodesRoundTrip<TpcnDestinoOperacao>();
    expectCodesRoundTrip<TFxTipoImpressao>();
    expectCodesRoundTrip<TFxTipoEmissao>();
    expectCodesRoundTrip<TFxTipoAmbiente>();
    expectCodesRoundTrip<TpcnFinalidadeNFe>();
    expectCodesRoundTrip<TpcnConsumidorFinal>();
    expectCodesRoundTrip<TpcnPresencaComprador>();
    expectCodesRoundTrip<TindIntermed>();
    expectCodesRoundTrip<TFxProcessoEmissao>();
    expectCodesRoundTrip<TtpNFDebito>();
    expectCodesRoundTrip<TtpNFCredito>();
    expectCodesRoundTrip<TtpEnteGov>();
    expectCodesRoundTrip<TtpOperGov>();
    expectCodesRoundTrip<TpcnECFModRef>();
    expectCodesRoundTrip<TpcnCRT>();
    expectCodesRoundTrip<TindIEDest>();
    expectCodesRoundTrip<TpcnIndicadorTotal>();
    expectCodesRoundTrip<TIndEscala>();
    expectCodesRoundTrip<TindBemMovelUsado>();
    expectCodesRoundTrip<TtpCredPresIBSZFM>();
    expectCodesRoundTrip<TpcnTipoViaTransp>();
    expectCodesRoundTrip<TpcnTipoIntermedio>();
    expectCodesRoundTrip<TpcnTipoOperacao>();
    expectCodesRoundTrip<TpcnCondicaoVeiculo>();
    expectCodesRoundTrip<TpcnVIN>();
    expectCodesRoundTrip<TpcnTipoRestricao>();
    expectCodesRoundTrip<TpcnTipoArma>();
    expectCodesRoundTrip<TindImport>();
    expectCodesRoundTrip<TOrigemMercadoria>();
    expectCodesRoundTrip<TCSTIcms>();
    expectCodesRoundTrip<TCSOSNIcms>();
    expectCodesRoundTrip<TpcnDeterminacaoBaseIcms>();
    expectCodesRoundTrip<TpcnDeterminacaoBaseIcmsST>();
    expectCodesRoundTrip<TpcnMotivoDesoneracaoICMS>();
    expectCodesRoundTrip<TmotRedAdRem>();
    expectCodesRoundTrip<TindDeduzDeson>();
    expectCodesRoundTrip<TpcnCstIpi>();
    expectCodesRoundTrip<TCSTPis>();
    expectCodesRoundTrip<TCSTCofins>();
    expectCodesRoundTrip<TindSomaST>();
    expectCodesRoundTrip<TpcnindISS>();
    expectCodesRoundTrip<TpcnindIncentivo>();
    expectCodesRoundTrip<TpcnRegTribISSQN>();
    expectCodesRoundTrip<TCSTIBSCBS>();
    expectCodesRoundTrip<TindDoacao>();
    expectCodesRoundTrip<TpcnModalidadeFrete>();
    expectCodesRoundTrip<TpcnFormaPagamento>();
    expectCodesRoundTrip<TtpIntegra>();
    expectCodesRoundTrip<TpcnBandeiraCartao>();
    expectCodesRoundTrip<TpcnIndicadorProcesso>();
    expectCodesRoundTrip<TpcnTipoAtoConcessorio>();
    expectCodesRoundTrip<TtpGuia>();
}

// The code lists the layout fixes for the members this system sets.
TEST(EnumCodes, CodesOfTheMembersInUse) {
    struct Case {
        QString actual;
        const char *expected;
    };
    // Codes are text, so leading zeros count: "01" and "010" are not "1" and "10". The list
    // includes members that share a code with another, such as cst90 and cstPart90, and "none"
    // members whose code is empty.
    const Case cases[] = {
        {EnumToStr(cst00), "00"},
        {EnumToStr(cst90), "90"},
        {EnumToStr(cstPart90), "90"},
        {EnumToStr(cstRep60), "60"},
        {EnumToStr(csosn101), "101"},
        {EnumToStr(csosn900), "900"},
        {EnumToStr(pis01), "01"},
        {EnumToStr(pis99), "99"},
        {EnumToStr(cof75), "75"},
        {EnumToStr(ipi49), "49"},
        {EnumToStr(ipi55), "55"},
        {EnumToStr(cst010), "010"},
        {EnumToStr(cst510), "510"},
        {EnumToStr(oeNacionalConteudoImportacaoSuperior70), "8"},
        {EnumToStr(fpDuplicataMercantil), "14"},
        {EnumToStr(fpSemPagamento), "90"},
        {EnumToStr(fpTEFBookTransfer), "24"},
        {EnumToStr(mfSemFrete), "9"},
        {EnumToStr(crtRegimeNormal), "3"},
        {EnumToStr(fnDevolucao), "4"},
        {EnumToStr(inNaoContribuinte), "9"},
        {EnumToStr(teOffLine), "9"},
        {EnumToStr(taHomologacao), "2"},
        {EnumToStr(ipNenhum), ""},
        {EnumToStr(dbiValorOperacao), "3"},
        {EnumToStr(dbiNenhum), ""},
        {EnumToStr(dbisMargemValorAgregado), "4"},
        {EnumToStr(itNaoSomaTotalNFe), "0"},
        {EnumToStr(tvPorReboque), "13"},
        {EnumToStr(tiPagNaoIntegrado), "2"},
        {EnumToStr(pcOutros), "9"},
        {EnumToStr(bcNenhum), ""},
    };
    // The comparison is by content, so an empty expected code is met by a QString without
    // characters.
    for (const auto &c : cases)
        EXPECT_EQ(c.actual, QLatin1String(c.expected));

    // The first member with a code wins, so a read 90 is the plain situation, not the partition.
    EXPECT_EQ(StrToEnum<TCSTIcms>("90"), cst90);
    // The same rule for 60: cstRep60 writes that code too, but reading it gives cst60. Moving
    // cstRep60 ahead of cst60 in the table would change what is read.
    EXPECT_EQ(StrToEnum<TCSTIcms>("60"), cst60);
    // An empty code finds the "none" member where the list has one.
    EXPECT_EQ(StrToEnum<TpcnBandeiraCartao>(""), bcNenhum);
    EXPECT_EQ(StrToEnum<TpcnIndicadorPagamento>(""), ipNenhum);
    // A lower-case "s" is accepted for a one-letter code as well.
    EXPECT_EQ(StrToEnum<TIndEscala>("s"), ieRelevante);
    bool ok = true;
    // The fallback value 0 is tnEntrada in this enumeration, a valid document type. Only the
    // cleared flag tells the unknown "X" apart from a real entry.
    EXPECT_EQ(StrToEnum<TTipoNFe>(ok, "X"), tnEntrada);
    EXPECT_FALSE(ok);
}
