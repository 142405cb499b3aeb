#pragma once
// The texts the DANFE and the event print show for values of the document: money and rates with
// the thousands dot and decimal comma, quantities by decimals or mask, document numbers, CNPJ/CPF,
// CEP, phone numbers, access keys and dates. Stateless and independent of the system locale, so
// that a DANFE prints the same everywhere. Throws nothing.
#include "TDateTime.h"
#include "fixed4.h"

#include <QString>

class DANFeFormato {
public:
    // 1234.5 -> "1.234,50". Halves round away from zero, as on paper.
    static QString Valor(double valor, int casas = 2);
    static QString Valor(fixed4 valor, int casas = 2);
    // A number by a mask of the ",0.00" / "#,##0.000" kind: a comma anywhere asks for the
    // thousands separator, the zeros after the point are required decimals and the hashes after
    // them optional ones.
    static QString Mascara(double valor, const QString &mascara);

    // "000.000.123" with formatar, else "123".
    static QString NumeroDocumento(int nNF, bool formatar = true);
    // Three digits, zero-padded.
    static QString Serie(int serie);
    // NN.NNN.NNN/NNNN-NN for 12 to 14 letters and digits (zero-padded), NNN.NNN.NNN-NN for 11,
    // anything else as given.
    static QString CNPJCPF(const QString &documento);
    // NNNNN-NNN; an empty CEP (0) prints nothing.
    static QString CEP(int cep);
    // The published phone masks by digit count, e.g. "(11)98765-4321", "+55(11)3333-4444",
    // "0800-123-4567".
    static QString Fone(const QString &fone);
    // The 44 key digits in eleven groups of four.
    static QString ChaveAgrupada(const QString &chave);
    // Groups of four separated by blanks, for any run of digits (the contingency data).
    static QString EmGruposDeQuatro(const QString &digitos);
    // Only the digits of a text (an "NFe..." Id gives the key).
    static QString Digitos(const QString &texto);

    // "DD/MM/YYYY" and "DD/MM/YYYY hh:mm:ss"; empty when not set (0).
    static QString Data(TDateTime data);
    static QString DataHora(TDateTime dataHora);
    // "hh:mm:ss"; empty when not set.
    static QString Hora(TDateTime dataHora);

private:
    // The digits of |valor| rounded to `casas` decimals, as integer part and decimals.
    static void Decompor(double valor, int casas, QString &inteiro, QString &decimais);
    static QString Agrupar(const QString &inteiro);
};
