#pragma once
// The tax calculation block ("CÁLCULO DO IMPOSTO"): a title band of page 1 with the ICMS, ST,
// products, freight, insurance, discount, other costs, IPI and invoice totals, and the
// approximate-tax box only with trbNormal. Throws nothing.
class DANFeContexto;
class Report;
class ReportBand;

class DANFeBlocoImposto {
public:
    static ReportBand &Montar(Report &report, const DANFeContexto &ctx);
};
