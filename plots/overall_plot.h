#pragma once
// The overall frequency response, seen from the feed line through the
// matching network: VSWR (top graph, 1 to 3) and matched gain (bottom graph,
// 0 to 20 dB) against frequency. Classic curves blue, NEC-2 curves green, by
// SweepEngine. A curve leaving its graph is cut at the edge and starts again
// with a dot.
//
// The caller (the Overall command with the plot window) sets the caption
// kOverallPlotCaption and tag kOverallPlotTag, then calls
// DrawOverallPlot(context, window canvas).

#include <string>

#include "core/canvas.h"
#include "plots/axis_range.h"
#include "plots/plot_source.h"

namespace elemira {

inline constexpr char kOverallPlotCaption[] =
    " ELEMIRA  VERSION  5.0 QZ0TRX - Overall Frequency Response";
inline constexpr char kOverallPlotTag[] = "OVERALL";

// Label j = 0..10 of the frequency axis: From + j tenths of the range, with a
// mask chosen by the upper frequency (plain number text in the narrow gaps
// between the mask ranges).
std::string OverallFrequencyLabel(float fromMHz, float toMHz, int j);

// The graphs' fixed value ranges and where the points lie: point k at
// x = 16 + 12k.
inline constexpr AxisRange kOverallVswrRange{1.0, 3.0};
inline constexpr AxisRange kOverallGainRange{0.0, 20.0};
inline constexpr double kOverallX0 = 16.0;
inline constexpr double kOverallStepX = 12.0;

// The two graphs as drawn: their bands and value ranges, widened where the
// plot's values, or its references', do not fit the fixed ones.
struct OverallPlotAxes {
    GraphAxis vswr, gain;
};
OverallPlotAxes OverallAxesFor(const PlotSource& source);

// The plot, with the references (if any) under its own curves and their
// legend at the top right.
void DrawOverallPlot(const PlotSource& context, Canvas& canvas);

}  // namespace elemira
