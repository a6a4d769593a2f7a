#pragma once
// Toolbox, Scale: the whole design moved to a new frequency and a new
// element diameter, asked for in two prompts, then recalculated.

#include "app/context.h"
#include "core/user_interface.h"

namespace elemira {

// Asks "NEW FREQUENCY  (MHz) : " (proposing the design frequency) and
// "NEW ELEMENT DIAM.(M) : " (proposing ScaleDiameter), scales every element
// by Options::ScalingMethod, clears the old results and recalculates.
// Cancel at either prompt changes nothing and says nothing; a typed answer
// that is not above 0, or a design the rule cannot scale, is refused with a
// message and changes nothing. A scaled design counts as unsaved: it is a
// new design that exists only in memory. True when the design was scaled
// (its recalculation may still have failed, with its own message).
bool ScaleDesign(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
