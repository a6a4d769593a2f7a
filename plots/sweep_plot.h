#pragma once
// The swept frequency response: four small graphs against frequency, gain
// (top left, 0..20 dB), front-to-back ratio (bottom left, 0..40 dB), input
// resistance (top right, 0..80 ohms) and reactance (bottom right, -50..+50
// ohms). Classic curves blue, NEC-2 curves green, by SweepEngine. A graph
// whose values do not fit its range widens it (plots/axis_range.h); a curve
// still leaving its graph (an unreliable stretch) is cut at the edge and
// starts again with a dot.
//
// The caller (the Sweep command with the plot window) checks that the design
// has at least 2 elements, sets the caption kSweepPlotCaption and tag
// kSweepPlotTag, then calls DrawSweepPlot(context, window canvas).

#include <string>

#include "core/canvas.h"
#include "plots/axis_range.h"
#include "plots/plot_source.h"

namespace elemira {

inline constexpr char kSweepPlotCaption[] = " ELEMIRA  VER 5.0 QZ0TRX - Swept Frequency Response";
inline constexpr char kSweepPlotTag[] = "SWEEP";

// The picture mask of the sweep's frequency labels, chosen by the upper
// frequency of the range.
const char* SweepLabelMask(float toMHz);
// The label line under each graph: From, the middle and To, eleven blanks apart.
std::string SweepLabelLine(float fromMHz, float toMHz);

// The graphs' fixed value ranges and where the points lie: point k at
// x = 16 + 5k on the left graphs, 320 units further right on the right ones.
inline constexpr AxisRange kSweepGainRange{0.0, 20.0};
inline constexpr AxisRange kSweepFBRange{0.0, 40.0};
inline constexpr AxisRange kSweepRRange{0.0, 80.0};
inline constexpr double kSweepXHalfRange = 50.0;
inline constexpr double kSweepLeftX0 = 16.0;
inline constexpr double kSweepRightX0 = 336.0;
inline constexpr double kSweepStepX = 5.0;

// The four graphs as drawn: their bands and their value ranges, widened
// where the plot's values, or its references', do not fit the fixed ones.
struct SweepPlotAxes {
    GraphAxis gain, fb, r, x;
};
SweepPlotAxes SweepAxesFor(const PlotSource& source);

// The plot, with the references (if any) under its own curves and their
// legend at the bottom right.
void DrawSweepPlot(const PlotSource& context, Canvas& canvas);

}  // namespace elemira
