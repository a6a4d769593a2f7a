#pragma once
// Far-field pattern of the design by the Classic model in the two principal
// planes through the boom: the E plane (the plane of the elements) and the H
// plane (perpendicular to them), 241 points from forward (j = 0) to backward
// (j = 240), with the -3 dB beamwidth of each.

#include <array>

#include "classic/classic_state.h"
#include "core/design.h"
#include "core/run_result.h"
#include "core/result_series.h"

namespace elemira {

// Levels in dB relative to the forward field plus 60, floored at 0, so 60 is
// forward, 57 the -3 dB point and 0 anything 60 dB or more down.
struct ClassicPatternLevels {
    std::array<float, kPatternPoints> H{};
    std::array<float, kPatternPoints> E{};
    float BeamwidthH = 0.0f;  // radians, 0 when the level never falls to 57
    float BeamwidthE = 0.0f;
};

// The pattern of the elements of design carrying the currents of state
// (Wavenumber, ElementCurrents), without running the model.
RunResult ClassicPatternFromCurrents(const Design& design, const ClassicState& state,
                                     ClassicPatternLevels& levels);

// Full -3 dB beamwidth of a cut: twice the first point angle whose level is
// 57 or below (the angle as the single-precision progression reaches it), or
// 0 when there is none. The forward point (angle 0) would give 0, which reads
// as "none yet", so the search goes on past it.
float PatternBeamwidth(const std::array<float, kPatternPoints>& levels);

}  // namespace elemira
