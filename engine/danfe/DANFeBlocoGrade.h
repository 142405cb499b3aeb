#pragma once
// The instalments ("DUPLICATAS", at most 60) and payments ("PAGAMENTO", at most 16) blocks: title
// bands of page 1 whose entries fill four columns left to right, then the next row. The frame is
// 27 units high for one row and 13 more per further row; the band is 17 units taller than its
// frame. Throws nothing.
#include <QString>
#include <QStringList>
#include <Qt>
#include <vector>

class DANFeContexto;
class Report;
class ReportBand;

class DANFeBlocoGrade {
public:
    static ReportBand &Duplicatas(Report &report, const DANFeContexto &ctx);
    static ReportBand &Pagamentos(Report &report, const DANFeContexto &ctx);

    static double AlturaMoldura(int entradas);

    static constexpr int kMaximoDuplicatas = 60;
    static constexpr int kMaximoPagamentos = 16;

private:
    struct Campo {
        QString legenda;
        double esquerda; // within a column of 185
        double largura;
        Qt::Alignment alinhamento;
    };
    static ReportBand &montar(Report &report, const DANFeContexto &ctx, const QString &titulo,
                              const QString &nome, const std::vector<Campo> &campos,
                              const std::vector<QStringList> &entradas, bool mostrar);
};
