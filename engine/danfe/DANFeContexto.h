#pragma once
// What every block of one DANFE print shares: the document, the settings, the fonts, the status,
// the item texts, the horizontal geometry (blocks are designed 740 units wide and stretched to
// the template's width) and the PDF width correction. Lives for one print; throws nothing.
#include "DANFeEstilo.h"
#include "DANFeStatus.h"
#include "DANFeTextoItem.h"

#include <QImage>
#include <QString>

class TFxNFeDANFeRL;
class TNFe;

class DANFeContexto {
public:
    // alturaLinha 0 takes AltLinhaComun.
    DANFeContexto(const TNFe &nfe, const TFxNFeDANFeRL &config, const QString &quebraLinha,
                  bool pdf, double esquerda, double largura, double alturaLinha = 0);

    const TNFe &nfe;
    const TFxNFeDANFeRL &config;
    const QString quebraLinha;
    const DANFeEstilo estilo;
    const DANFeStatus status;
    const DANFeTextoItem textoItem;
    // 10 when writing PDF: boxed values that do not size themselves are made that much narrower.
    const double correcaoPDF;
    // Left edge and width of the blocks on the page body.
    const double esquerda;
    const double largura;
    // AltLinhaComun: the height of one row of boxes.
    const double alturaLinha;
    // The loaded logo (null when none).
    QImage logo;

    static constexpr double kLarguraProjeto = 740;
    // Height of one value line (the volumes' extra lines grow by this).
    static constexpr double kAlturaValor = 11;
    // A block's frame starts this far below the band's top, under the block title.
    static constexpr double kTopoMoldura = 14;

    // A design position or width of a block, on the template.
    double x(double projeto) const { return esquerda + projeto * largura / kLarguraProjeto; }
    double w(double projeto) const { return projeto * largura / kLarguraProjeto; }
};
