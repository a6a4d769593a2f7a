#pragma once
// The Classic model run at each frequency of a sweep.

#include <string>
#include <vector>

#include "classic/classic_calculate.h"
#include "classic/classic_state.h"
#include "core/design.h"
#include "core/options.h"
#include "core/result_reliability.h"
#include "core/run_result.h"

namespace elemira {

// One frequency of a sweep: the model's results, or why it could not
// compute the design there.
struct ClassicSweepPoint {
    float freqMHz = 0.0f;
    bool computed = false;
    ClassicResults results;  // when computed
    std::string problem;     // when not: the model's message, naming the frequency
};

// Whether a computed point lies below kUnreliableInputOhm
// (core/result_reliability.h). Such points are shown, marked as unreliable.
inline bool UnreliablePoint(const ClassicSweepPoint& point) {
    return point.computed && UnreliableInputResistance(point.results.ZinR);
}

// The design computed at each of frequencies (MHz) in turn, everything else
// as it is; points[i] belongs to frequencies[i]. A frequency the model cannot
// compute (no positive input resistance, an element too long there) is
// marked and the sweep goes on. Fails, with nothing in points, only when the
// design cannot be handed to the model at all (too few elements, the spacing
// order) or when no frequency could be computed (the first one's message).
// state holds the last point that worked.
RunResult ClassicSweepPoints(const Design& design, const Options& options, ClassicState& state,
                             const std::vector<float>& frequencies, std::vector<ClassicSweepPoint>& points);

}  // namespace elemira
