#pragma once
// The recalculation step: brings the design's results up to date with the
// engine chosen by Options::BasicEngine and refreshes the main window.

#include "app/context.h"
#include "core/user_interface.h"

namespace elemira {

void BasicCalculation(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
