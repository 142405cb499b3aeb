#pragma once
// The bars over the items on every page: the cancelled/denied banner and the contingency notice
// (with the entry date-time and reason when both are known). Column-header bands. Throws
// nothing.
class DANFeContexto;
class Report;

class DANFeBlocoFaixas {
public:
    static void Montar(Report &report, const DANFeContexto &ctx);
};
