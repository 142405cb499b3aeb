#pragma once
// The invoice block ("FATURA"): a title band of page 1 with the invoice number and values, shown
// with ExibeCampoFatura and, in layout 4.00, only when the invoice has a number. Throws nothing.
class DANFeContexto;
class Report;
class ReportBand;

class DANFeBlocoFatura {
public:
    static ReportBand &Montar(Report &report, const DANFeContexto &ctx);
};
