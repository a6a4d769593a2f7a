#pragma once
// The Classic model run at each frequency of a sweep.

#include <vector>

#include "classic/classic_calculate.h"
#include "classic/classic_state.h"
#include "core/design.h"
#include "core/options.h"
#include "core/run_result.h"

namespace elemira {

// The design computed at each of frequencies (MHz) in turn, everything else
// as it is; results[i] belongs to frequencies[i]. Stops at the first point
// the model cannot compute and returns its message; state then holds the
// last point that worked.
RunResult ClassicSweepPoints(const Design& design, const Options& options, ClassicState& state,
                             const std::vector<float>& frequencies, std::vector<ClassicResults>& results);

}  // namespace elemira
