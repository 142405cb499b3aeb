#pragma once
// The recipient block ("DESTINATÁRIO / REMETENTE"), a title band of page 1 with three rows of
// boxes. Throws nothing.
#include <QString>

class DANFeContexto;
class Report;
class ReportBand;
class TEndereco;

class DANFeBlocoDestinatario {
public:
    static ReportBand &Montar(Report &report, const DANFeContexto &ctx);
    // Street, ", " + number (left out for "0") and " " + complement.
    static QString Endereco(const TEndereco &endereco);
};
