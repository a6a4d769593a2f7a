#pragma once
// Moving a whole design to a new frequency and a new element diameter.
// Spacings scale with the wavelength; lengths are recomputed by a published
// length-versus-diameter rule so that each element keeps its electrical
// behaviour: Lawson's or DL6WU's.

#include <cstdint>
#include <string>

#include "core/design.h"

namespace elemira {

struct ScaleRequest {
    float newFrequencyMHz = 0.0f;
    float newDiameterM = 0.0f;  // every element gets this diameter
    // Options::ScalingMethod: 1 the DL6WU rule, any other code Lawson's.
    int16_t scalingMethod = 0;
};

struct ScaleOutcome {
    bool ok = false;
    // Why the scaling was refused, for the user; "" when ok.
    std::string message;
    // When ok: the scaled design, with FrequencyMHz and ScaleDiameter set to
    // the request and Unsaved set; the match's arm and rod diameters and
    // spacings (MatchParam3, MatchParam2, FoldedArmDiameter) multiplied by
    // the driven element's diameter factor; its results are still the old design's
    // until the caller recalculates. When refused: the input unchanged.
    Design design;
};

// Refused (nothing changed) for fewer than two elements ("Insufficient
// Data"), for a design frequency, new frequency or new diameter that is not
// a finite number above 0, for an element whose length, diameter or spacing
// the rule cannot use, and when any new length comes out undefined (a
// vanishing denominator of the rule) or not above 0.
ScaleOutcome ScaledDesign(const Design& design, const ScaleRequest& request);

}  // namespace elemira
