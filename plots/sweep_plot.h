#pragma once
// The swept frequency response: four small graphs against frequency, gain
// (top left, 0..20 dB), front-to-back ratio (bottom left, 0..40 dB), input
// resistance (top right, 0..80 ohms) and reactance (bottom right, -50..+50
// ohms). Classic curves blue, NEC-2 curves green, by SweepEngine. A curve
// leaving its graph is cut at the edge and starts again with a dot.
//
// The caller (the Sweep command with the plot window) checks that the design
// has at least 2 elements, sets the caption kSweepPlotCaption and tag
// kSweepPlotTag, then calls DrawSweepPlot(context, window canvas).

#include <string>

#include "core/canvas.h"
#include "plots/plot_source.h"

namespace elemira {

inline constexpr char kSweepPlotCaption[] = " ELEMIRA  VER 5.0 QZ0TRX - Swept Frequency Response";
inline constexpr char kSweepPlotTag[] = "SWEEP";

// The picture mask of the sweep's frequency labels, chosen by the upper
// frequency of the range.
const char* SweepLabelMask(float toMHz);
// The label line under each graph: From, the middle and To, eleven blanks apart.
std::string SweepLabelLine(float fromMHz, float toMHz);

void DrawSweepPlot(const PlotSource& context, Canvas& canvas);

}  // namespace elemira
