#pragma once
// The portrait DANFE: A4 upright, blocks 740 units wide, the receipt stub across the top (or the
// bottom with prRodape).
#include "TfrlDANFeRL.h"

class TfrlDANFeRLRetrato : public TfrlDANFeRL {
public:
    using TfrlDANFeRL::TfrlDANFeRL;

protected:
    Geometria geometria() const override;
    double esquerdaBlocos() const override { return 0; }
    double larguraBlocos(double) const override { return 740; }
};
