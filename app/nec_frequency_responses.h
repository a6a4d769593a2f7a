#pragma once
// The NEC-2 runs over a frequency range: one deck with 50 frequency steps from
// RangeFromMHz to RangeToMHz, one engine run, and the 51 groups of results
// read into the NEC-2 sweep series (the point count follows the shared
// single-precision progression of core/sweep_points.h). Neither run touches
// the design's results. Series are written only when every point was read.

#include "app/context.h"
#include "core/user_interface.h"

namespace elemira {

// Bare antenna: NecSweepGain, NecSweepFB, NecSweepR, NecSweepX and
// NecSweepEfficiency. With ask true the range is asked for first; a cancelled
// prompt fails without a message.
bool NecSweepRun(AppContext& ctx, UserInterface& ui, bool ask);

// Through the stored matching network (a direct connection is designed first
// when there is none): NecSweepGain holds the overall gain after mismatch and
// efficiency losses, NecOverallVSWR the VSWR on the feed line.
bool NecOverallRun(AppContext& ctx, UserInterface& ui, bool ask);

}  // namespace elemira
