#pragma once
// The shared single-precision progressions behind the result series. Every
// writer and reader of a sweep or pattern series walks the same loop, so the
// point count is never stored.

#include <optional>
#include <string>
#include <vector>

namespace elemira {

// Sweep frequencies: f starts at fromMHz and after each point becomes
// float(f + step), step = float((to - from) / 50); points are taken while
// f <= toMHz. Normally 51 points, 50 when rounding carries the last sum past
// toMHz. Never more than kMaxSweepPoints (56): a range too narrow for the
// step to move the frequency is refused by SweepRangeProblem first.
std::vector<float> SweepFrequencies(float fromMHz, float toMHz);

// Why a range cannot be swept (to not above from, a step that does not move
// the frequency in single precision, values that are not finite), or nothing
// when it can.
std::optional<std::string> SweepRangeProblem(float fromMHz, float toMHz);

// Angles of the exported pattern points, in radians: a grows from 0 by the
// single-precision step pi/240 while a <= 3.1415927 (241 points).
std::vector<float> PatternExportAngles();

}  // namespace elemira
