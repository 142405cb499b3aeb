#include "TfrlDANFeRLPaisagem.h"

#include "DANFeBlocoCanhoto.h"
#include "TFxNFeDANFeRL.h"

#include <algorithm>
#include <cmath>

TfrlDANFeRL::Geometria TfrlDANFeRLPaisagem::geometria() const {
    // The lying page is some 260 units lower than the upright one: rows of boxes at most 24 high
    // (a caption and a value still fit) keep every block of a full document on page 1.
    const double linha = std::min(24, config().AltLinhaComun > 0 ? config().AltLinhaComun : 30);
    return Geometria{QPageLayout::Landscape, true, 120, linha};
}

double TfrlDANFeRLPaisagem::esquerdaBlocos() const {
    return DANFeBlocoCanhoto::LarguraLateral(config());
}

double TfrlDANFeRLPaisagem::larguraBlocos(double larguraCorpo) const {
    // As wide as the page body allows, never narrower than the portrait blocks.
    return std::max(740.0, std::floor(larguraCorpo) - esquerdaBlocos() - 2);
}
