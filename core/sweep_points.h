#pragma once
// The shared single-precision progressions behind the result series. Every
// writer and reader of a sweep or pattern series walks the same loop, so the
// point count is never stored.

#include <optional>
#include <string>
#include <vector>

namespace elemira {

// Sweep frequencies: point i = 0..50 is from + i*(to - from)/50, formed in
// double and rounded to single once, the last one exactly toMHz: 51 points
// that reach the end of the range. Nothing when to is below from or either
// is not finite (one point when they are equal).
inline constexpr int kSweepSteps = 50;
std::vector<float> SweepFrequencies(float fromMHz, float toMHz);

// Why a range cannot be swept (to not above from, values that are not
// finite, a range so narrow that two points round to the same single
// frequency), or nothing when it can.
std::optional<std::string> SweepRangeProblem(float fromMHz, float toMHz);

// Angles of the exported pattern points, in radians: a grows from 0 by the
// single-precision step pi/240 while a <= 3.1415927 (241 points).
std::vector<float> PatternExportAngles();

}  // namespace elemira
