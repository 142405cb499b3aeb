#pragma once
// The receipt stub (canhoto) and its dotted cut line, on page 1 only: across the top (page
// header) or the bottom (page footer) in the standard or the barcode layout, or turned along the
// left edge of a landscape page. Throws nothing.
#include "ReportBand.h"

#include <QString>

class DANFeContexto;
class Report;
class TFxNFeDANFeRL;

class DANFeBlocoCanhoto {
public:
    // Stub then cut line as page headers, or cut line then stub as page footers.
    static void Montar(Report &report, const DANFeContexto &ctx, BandKind tipo);
    // A band of no height whose stub runs `comprimento` units down the left edge, with the cut
    // line beside it; the blocks start LarguraLateral() from the left.
    static void MontarLateral(Report &report, const DANFeContexto &ctx, double comprimento);

    // "RECEBEMOS DE <issuer> OS PRODUTOS / SERVIÇOS ..."
    static QString TextoRecebemos(const DANFeContexto &ctx);
    // The summary line: TextoResumoCanhoto, or emission date, recipient and total.
    static QString Resumo(const DANFeContexto &ctx);
    static double Altura(const TFxNFeDANFeRL &config);
    static double LarguraLateral(const TFxNFeDANFeRL &config);

    static constexpr double kAlturaDivisor = 16;
};
