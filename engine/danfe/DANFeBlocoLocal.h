#pragma once
// The pick-up ("INFORMAÇÕES DO LOCAL DE RETIRADA") and delivery ("INFORMAÇÕES DO LOCAL DE
// ENTREGA") blocks: title bands of page 1, printed only when the place has a street. Throws
// nothing.
#include <QString>

class DANFeContexto;
class Report;
class ReportBand;
class TLocal;

class DANFeBlocoLocal {
public:
    static ReportBand &Montar(Report &report, const DANFeContexto &ctx, const TLocal &local,
                              const QString &titulo, const QString &nome);
};
