#pragma once
// Results handed from the pattern, sweep and overall runs to the plots, the
// CSV export and the pattern optimiser. All single precision, zero at start,
// overwritten only by the run that writes them.
//
// Pattern point j = 0..240 lies j*0.75 degrees from the forward direction;
// the level is dB relative to the forward gain plus 60, floored at 0.
// Sweep point i is the i-th single-precision sum of the step from RangeFromMHz
// (see sweep_points.h); the point count is never stored.

#include <array>

namespace elemira {

inline constexpr int kPatternPoints = 241;
inline constexpr int kMaxSweepPoints = 56;

struct ResultSeries {
    std::array<float, 251> ClassicPatternH{};
    std::array<float, 251> ClassicPatternE{};
    float ClassicBeamwidthH = 0.0f;  // radians
    float ClassicBeamwidthE = 0.0f;
    std::array<float, 251> NecPatternH{};
    std::array<float, 251> NecPatternE{};
    float NecBeamwidthH = 0.0f;
    float NecBeamwidthE = 0.0f;

    std::array<float, kMaxSweepPoints> ClassicSweepGain{};
    std::array<float, kMaxSweepPoints> ClassicSweepFB{};
    std::array<float, kMaxSweepPoints> ClassicSweepR{};
    std::array<float, kMaxSweepPoints> ClassicSweepX{};
    std::array<float, kMaxSweepPoints> ClassicOverallVSWR{};

    std::array<float, kMaxSweepPoints> NecSweepGain{};
    std::array<float, kMaxSweepPoints> NecSweepFB{};
    std::array<float, kMaxSweepPoints> NecSweepR{};
    std::array<float, kMaxSweepPoints> NecSweepX{};
    std::array<float, kMaxSweepPoints> NecSweepEfficiency{};
    std::array<float, kMaxSweepPoints> NecOverallVSWR{};

    float RangeFromMHz = 0.0f;
    float RangeToMHz = 0.0f;
};

}  // namespace elemira
