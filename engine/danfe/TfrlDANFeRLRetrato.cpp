/*
 * Sets the upright page, leaving alturaLinha at its default 0.
 */
#include "TfrlDANFeRLRetrato.h"

TfrlDANFeRL::Geometria TfrlDANFeRLRetrato::geometria() const {
    return Geometria{QPageLayout::Portrait, false, 169};
}
