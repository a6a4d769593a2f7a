#pragma once
// The four plots, their window captions and the tags by which the CSV
// export knows what to write.

#include <string>

#include "core/canvas.h"
#include "plots/plot_source.h"

namespace elemira {

// Smith: the sweep's input impedance on a Smith chart, opened from the sweep.
enum class PlotKind { Polar, Linear, Sweep, Overall, Smith };

// The plot window's tag, by which the CSV export knows what to write:
// "POLAR", "LINEAR", "SWEEP" or "OVERALL". The Smith chart shows the
// sweep's data and exports it as "SWEEP".
std::string PlotTag(PlotKind kind);

// The plot window's caption for each plot.
std::string PlotCaption(PlotKind kind);

// Draws the plot of that kind from source. The canvas has the plot
// picture's scale (640 x 400 units).
void DrawPlot(Canvas& canvas, PlotKind kind, const PlotSource& source);

// Size of the plot picture in pixels, as the window and the PNG files show it.
inline constexpr int kPlotPictureWidthPx = 600;
inline constexpr int kPlotPictureHeightPx = 400;

}  // namespace elemira
