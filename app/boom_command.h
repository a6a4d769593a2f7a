#pragma once
// Toolbox, Boom: the diameter of a conducting boom the elements pass
// through, and the factor by which every shown length grows to make up for
// it. The stored element lengths never change.

#include "app/context.h"
#include "core/user_interface.h"

namespace elemira {

// Asks "BOOM DIAM. (METERS, 0 = No Boom) : ", proposing the boom length
// (the last element's position) over 200 plus 15 mm, and computes the factor
// by Options::BoomCorrectionMethod at the design frequency. An empty answer
// (Cancel) or 0 removes the boom: diameter 0, factor 1. A negative diameter,
// or one for which the correction is out of range, is refused with a
// message and the boom in force stays. Runs for any design.
void SetBoomCorrection(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
