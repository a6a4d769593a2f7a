#pragma once
// What the user is told after a Classic sweep or overall response that could
// not compute every frequency: which frequencies were left out of the curves
// and why, and which are drawn dotted because the model is unreliable there.

#include <optional>
#include <string>
#include <vector>

#include "classic/classic_sweep.h"
#include "core/result_series.h"

namespace elemira {

// The status of each point as the series keep it.
SweepPointStatus StatusOf(const ClassicSweepPoint& point);

// The frequencies as the sweep plot labels them (its mask for toMHz), a run
// of three or more neighbouring points written as "from to last".
std::string FrequencyList(const std::vector<float>& freqsMHz, const std::vector<int>& indices, float toMHz);

// The one message about the points left out and the unreliable ones, or
// nothing when every point was computed and reliable. Points that failed for
// the same reason share one line.
std::optional<std::string> SweepGapsMessage(const std::vector<ClassicSweepPoint>& points, float toMHz);

}  // namespace elemira
