#pragma once
// The municipal service tax block ("CÁLCULO DO ISSQN"): a page-1 footer above the additional
// data, printed with ExibeDadosISSQN or when the document has ISSQN totals and the issuer a
// municipal registration. Throws nothing.
class DANFeContexto;
class Report;
class ReportBand;
class TFxNFeDANFeRL;
class TNFe;

class DANFeBlocoISSQN {
public:
    static ReportBand &Montar(Report &report, const DANFeContexto &ctx);
    static bool Imprime(const TNFe &nfe, const TFxNFeDANFeRL &config);
};
