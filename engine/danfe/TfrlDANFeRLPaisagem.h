#pragma once
// The landscape DANFE: A4 lying down, the receipt stub turned along the left edge as the published
// layout places it, the blocks stretched over the rest of the width (the item description takes
// the extra room), lower rows of boxes and a lower additional-data box, so that page 1 keeps room
// for every block and some items.
#include "TfrlDANFeRL.h"

class TfrlDANFeRLPaisagem : public TfrlDANFeRL {
public:
    using TfrlDANFeRL::TfrlDANFeRL;

protected:
    Geometria geometria() const override;
    double esquerdaBlocos() const override;
    double larguraBlocos(double larguraCorpo) const override;
};
