/*
 * Pins the text that the DANFeFormato functions return for amounts, masks, tax numbers, postal
 * codes, phones, document numbers and access keys. Each call is compared with a literal, with no
 * shared state and no order between the checks. The inputs sit on the edges: halves, carries,
 * negative zero, missing leading zeros and empty values.
 */
#include "DANFeFormato.h"

#include <gtest/gtest.h>

// Wrong separators, lost halves or binary rounding in the money and quantity texts.
TEST(DANFeFormato, ValoresEMascaras) {
    EXPECT_EQ(DANFeFormato::Valor(1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(DANFeFormato::Valor(fixed4(1234567.891)), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(DANFeFormato::Valor(fixed4(0.125)), QStringLiteral("0,13"));
    // 1.005 is held in binary slightly below its decimal value, so rounding the raw double would
    // give 1,00; the expected 1,01 needs decimal rounding.
    EXPECT_EQ(DANFeFormato::Valor(1.005), QStringLiteral("1,01"));
    // A negative amount that rounds to zero must lose its sign.
    EXPECT_EQ(DANFeFormato::Valor(-0.001), QStringLiteral("0,00"));
    EXPECT_EQ(DANFeFormato::Valor(fixed4(-12.5)), QStringLiteral("-12,50"));
    EXPECT_EQ(DANFeFormato::Valor(350.75, 3), QStringLiteral("350,750"));
    EXPECT_EQ(DANFeFormato::Valor(999.999, 2), QStringLiteral("1.000,00"));
    EXPECT_EQ(DANFeFormato::Valor(12.3456789, 4), QStringLiteral("12,3457"));
    EXPECT_EQ(DANFeFormato::Valor(5, 0), QStringLiteral("5"));
    EXPECT_EQ(DANFeFormato::Mascara(1234.5, QStringLiteral(",0.00")), QStringLiteral("1.234,50"));
    EXPECT_EQ(DANFeFormato::Mascara(1234.5, QStringLiteral("0.000")), QStringLiteral("1234,500"));
    // The # places after the decimal point are optional: 2.5 stops at the two required digits,
    // while 2.12345 uses all four and rounds to 2,1235.
    EXPECT_EQ(DANFeFormato::Mascara(2.5, QStringLiteral("#,##0.00##")), QStringLiteral("2,50"));
    EXPECT_EQ(DANFeFormato::Mascara(2.12345, QStringLiteral("#,##0.00##")),
              QStringLiteral("2,1235"));
}

// Documents printed with the wrong mask, padding or separators.
TEST(DANFeFormato, DocumentosCEPEFones) {
    struct Caso {
        QString obtido;
        QString esperado;
    };
    // Thirteen digits are padded to a fourteen-digit CNPJ, and text that fits no document length
    // comes back unchanged. A CEP of up to five digits is taken as the prefix, so 1234 becomes
    // 01234-000, while 1310100 is padded to eight digits. Zero and an empty phone give an empty
    // text. In phones the trunk zero before the area code is dropped.
    const Caso casos[] = {
        {DANFeFormato::CNPJCPF(QStringLiteral("12345678000195")),
         QStringLiteral("12.345.678/0001-95")},
        {DANFeFormato::CNPJCPF(QStringLiteral("2345678000195")),
         QStringLiteral("02.345.678/0001-95")},
        {DANFeFormato::CNPJCPF(QStringLiteral("12ABC34501DE35")),
         QStringLiteral("12.ABC.345/01DE-35")},
        {DANFeFormato::CNPJCPF(QStringLiteral("12345678909")), QStringLiteral("123.456.789-09")},
        {DANFeFormato::CNPJCPF(QStringLiteral("EX123")), QStringLiteral("EX123")},
        {DANFeFormato::CEP(1310100), QStringLiteral("01310-100")},
        {DANFeFormato::CEP(12345), QStringLiteral("12345-000")},
        {DANFeFormato::CEP(1234), QStringLiteral("01234-000")},
        {DANFeFormato::CEP(0), QString()},
        {DANFeFormato::Fone(QStringLiteral("3045-6789")), QStringLiteral("3045-6789")},
        {DANFeFormato::Fone(QStringLiteral("987654321")), QStringLiteral("98765-4321")},
        {DANFeFormato::Fone(QStringLiteral("(11) 3045-6789")), QStringLiteral("(11)3045-6789")},
        {DANFeFormato::Fone(QStringLiteral("011 98765 4321")), QStringLiteral("(11)98765-4321")},
        {DANFeFormato::Fone(QStringLiteral("551130456789")), QStringLiteral("+55(11)3045-6789")},
        {DANFeFormato::Fone(QStringLiteral("55011987654321")), QStringLiteral("+55(11)98765-4321")},
        {DANFeFormato::Fone(QStringLiteral("0800 123 4567")), QStringLiteral("0800-123-4567")},
        {DANFeFormato::Fone(QString()), QString()},
        {DANFeFormato::NumeroDocumento(1234), QStringLiteral("000.001.234")},
        {DANFeFormato::NumeroDocumento(1234, false), QStringLiteral("1234")},
        {DANFeFormato::Serie(1), QStringLiteral("001")},
        {DANFeFormato::ChaveAgrupada(
             QStringLiteral("NFe35250112345678000195550010000012341123456787")),
         QStringLiteral("3525 0112 3456 7800 0195 5500 1000 0012 3411 2345 6787")},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports each wrong row.
    for (const Caso &c : casos)
        EXPECT_EQ(c.obtido, c.esperado);
}
