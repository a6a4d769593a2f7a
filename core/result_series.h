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
#include <cstdint>

namespace elemira {

inline constexpr int kPatternPoints = 241;
inline constexpr int kMaxSweepPoints = 56;

// How a Classic sweep point came out. The model can fail at one frequency of
// a range (no positive input resistance there) and still compute the others;
// such a point holds no values and the curves break there. Below 2 ohms of
// input resistance it computes, but its gain runs away: the point is drawn
// dotted. Zero is Computed, so a series no run has marked reads as computed.
enum class SweepPointStatus : uint8_t { Computed = 0, Unreliable = 1, LeftOut = 2 };

inline bool HasValue(SweepPointStatus status) { return status != SweepPointStatus::LeftOut; }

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
    // Written with ClassicSweepGain by the sweep and the overall response.
    std::array<SweepPointStatus, kMaxSweepPoints> ClassicSweepStatus{};

    std::array<float, kMaxSweepPoints> NecSweepGain{};
    std::array<float, kMaxSweepPoints> NecSweepFB{};
    std::array<float, kMaxSweepPoints> NecSweepR{};
    std::array<float, kMaxSweepPoints> NecSweepX{};
    std::array<float, kMaxSweepPoints> NecSweepEfficiency{};
    std::array<float, kMaxSweepPoints> NecOverallVSWR{};

    float RangeFromMHz = 0.0f;
    float RangeToMHz = 0.0f;

    bool operator==(const ResultSeries&) const = default;
};

}  // namespace elemira
