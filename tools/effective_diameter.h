#pragma once
// The round element that behaves like a non-round one: rectangular tube or
// bar, L-shaped angle, and a folded element of two parallel conductors. The
// result becomes the diameter the Scale tool proposes.

#include <string>

#include "core/design.h"

namespace elemira {

struct EffectiveDiameter {
    // false: an input was not a number above 0 (Cancel included) or the
    // result would not be one; the fallback is taken and nothing is shown.
    bool ok = false;
    float diameterM = 0.0f;  // the value for ScaleDiameter: the equivalent, or the fallback
    std::string message;     // the result text to show when ok; "" otherwise
};

// The two sides of a rectangle or the two legs of an L, in either order.
struct CrossSection {
    float sideAM = 0.0f;
    float sideBM = 0.0f;
    float fallbackDiameterM = 0.0f;  // the driven element's diameter
};

struct FoldedElement {
    float elementDiameterM = 0.0f;
    float armDiameterM = 0.0f;
    float armSpacingM = 0.0f;        // centre to centre
    float fallbackDiameterM = 0.0f;  // the driven element's diameter
};

EffectiveDiameter RectangleEffectiveDiameter(const CrossSection& rectangle);
EffectiveDiameter LShapeEffectiveDiameter(const CrossSection& angle);
EffectiveDiameter FoldedEffectiveDiameter(const FoldedElement& folded);

// The answers the folded-element prompts propose: the driven element's
// diameter for the element, the remembered arm diameter (MatchParam3) and
// arm spacing (MatchParam2), or, where one is exactly 0, the driven
// element's diameter and twice it. The caller stores the arm diameter in
// MatchParam3 before asking for it and the spacing in MatchParam2 before
// asking for it, so a proposal already offered stays even if a later prompt
// is cancelled.
FoldedElement FoldedEffectiveDefaults(const Design& design);

// "The effective diameter is 0.0168 Metres. " CR LF "This value will be
// saved for the 'SCALE' tool ".
std::string EffectiveDiameterMessage(float diameterM);

}  // namespace elemira
