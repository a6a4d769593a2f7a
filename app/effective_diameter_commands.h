#pragma once
// Toolbox, Effective: the round diameter equivalent to a rectangular, an
// L-shaped or a folded (two-conductor) element. The result is shown and kept
// in ScaleDiameter, where the Scale tool proposes it; the elements of the
// design do not change.
//
// Every prompt answered with Cancel, nothing, or a number not above 0 takes
// the fallback: ScaleDiameter becomes the driven element's diameter, with no
// message, so the Scale tool then proposes the diameter the beam has.

#include "app/context.h"
#include "core/user_interface.h"

namespace elemira {

// "SHORT SIDE  (M) : " and "LONG SIDE   (M) : ", both proposing 0.001.
void RectangleEquivalent(AppContext& ctx, UserInterface& ui);

// The two legs of an angle section, with the same prompts.
void LShapeEquivalent(AppContext& ctx, UserInterface& ui);

// "ELEMENT DIAM  (M) : ", "ARM DIAM.     (M) : " and "ARM SPACING   (M) : ",
// proposing the driven element's diameter and the remembered arm diameter
// (MatchParam3) and spacing (MatchParam2). Where one of those is 0 the
// driven element's diameter, or twice it, is proposed and kept there.
void FoldedEquivalent(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
