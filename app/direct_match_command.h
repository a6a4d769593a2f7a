#pragma once
// Direct connection of the feed line to the driven element: no network, the
// VSWR is that of the bare antenna impedance on the line.

#include "app/context.h"
#include "core/user_interface.h"

namespace elemira {

struct DirectMatchOutcome {
    // VSWR on the line (at least 1) on success; 0 when nothing was designed.
    float MatchStatus = 0.0f;
    // A message was shown: the recalculation failed, or the antenna gives no
    // finite VSWR on the line.
    bool Reported = false;
};

// Recalculates the design, then names the match "Direct Connection" and
// refreshes the main window. Too few elements: "Insufficient Data". A line
// impedance of 0 or less: stops without a message, MatchType "". A
// recalculation that fails (its own message shown) or an antenna that gives
// no finite VSWR on the line (no input resistance, a message): MatchType "".
DirectMatchOutcome CalcDirectMatch(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
