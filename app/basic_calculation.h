#pragma once
// The recalculation step: brings the design's results up to date with the
// engine chosen by Options::BasicEngine and refreshes the main window.

#include "app/context.h"
#include "core/user_interface.h"

namespace elemira {

void BasicCalculation(AppContext& ctx, UserInterface& ui);

// BasicCalculation that also says whether the results now belong to the
// design: false when it was refused or failed (its message has been shown),
// so a caller never builds on the results of an earlier design. A basic
// engine code that runs nothing leaves the results as they stand: true.
bool BasicCalculationSucceeded(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
