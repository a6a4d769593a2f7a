#pragma once
// The picture of a tolerance analysis: one histogram each for the gain, the
// front-to-back ratio and the VSWR of the trial builds, the design's own
// value marked in red and the 5 % line dotted, with the worst case, the 5th
// percentile and the median printed under each.

#include <string>

#include "core/canvas.h"
#include "core/tolerance_summary.h"

namespace elemira {

// The heading lines: what was varied and how ("1000 builds, lengths ±1 mm,
// spacings ±1 mm, seed 42") and what became of the builds. UTF-8.
std::string ToleranceHeading(const ToleranceSummary& summary);
std::string ToleranceBuildsLine(const ToleranceSummary& summary);

// Draws the three histograms on a 640 x 400 unit picture; title is the
// design's title, printed at the top.
void DrawToleranceHistograms(Canvas& canvas, const ToleranceSummary& summary, const std::string& title);

// Geometry, in picture units, for the tests: panel k (0 gain, 1 F/B, 2 VSWR)
// spans x from PanelLeft(k) to PanelLeft(k) + kPanelWidth; the bars stand
// on kBarsBottom and the tallest reaches kBarsTop.
inline constexpr double kPanelWidth = 192.0;
inline constexpr double kBarsTop = 80.0;
inline constexpr double kBarsBottom = 280.0;
inline constexpr double PanelLeft(int k) { return 16.0 + 208.0 * k; }

}  // namespace elemira
