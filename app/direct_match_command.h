#pragma once
// Direct connection of the feed line to the driven element: no network, the
// VSWR is that of the bare antenna impedance on the line. The overall
// responses design it when no match is stored.

#include "app/context.h"
#include "core/user_interface.h"

namespace elemira {

struct DirectMatchOutcome {
    // VSWR on the line (at least 1) on success; 0 when nothing was designed.
    float MatchStatus = 0.0f;
    // A message was shown: too few elements, the recalculation failed, or
    // the antenna gives no finite VSWR on the line ("Bad values try again").
    bool Reported = false;
};

// The matcher's direct connection (DesignMatch of "DIRECT") from the
// design's LineImpedance. Too few elements: "Insufficient Data", the match
// kept. A line impedance of 0 or less: stops without a message, MatchType
// "". A recalculation that fails (its own message shown) or an antenna with
// no input resistance ("Bad values try again"): MatchType "". Otherwise
// MatchType "Direct Connection" and the main window refreshed.
DirectMatchOutcome CalcDirectMatch(AppContext& ctx, UserInterface& ui);

}  // namespace elemira
