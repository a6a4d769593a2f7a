#pragma once
// The Classic model run at each frequency of a sweep.

#include <string>
#include <vector>

#include "classic/classic_calculate.h"
#include "classic/classic_state.h"
#include "core/design.h"
#include "core/options.h"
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

// Below this input resistance the induced-EMF model still solves, but its
// gain runs away: a 24-element 2 m beam shows 19 dBi near 2 ohms where NEC-2
// gives -6 dBi. Such points are shown, marked as unreliable.
inline constexpr float kUnreliableInputOhm = 2.0f;

// Whether a computed point lies below kUnreliableInputOhm.
inline bool UnreliablePoint(const ClassicSweepPoint& point) {
    return point.computed && point.results.ZinR < kUnreliableInputOhm;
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
