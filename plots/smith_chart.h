#pragma once
// The Smith chart of a sweep: the input impedance of each swept frequency,
// normalised to the feed line impedance (50 ohms when none is set), as the
// reflection coefficient it gives on that line. Classic curve blue, NEC-2
// curve green, by SweepEngine, as in the swept response plot; the design
// frequency is marked, the band ends are labelled in MHz and the VSWR 2
// circle is dotted. A frequency the Classic model left out breaks its curve,
// and the segments to unreliable points are dotted.
//
// The chart is drawn on the plot picture (640 x 400 units). Circles are
// round on the device; vertical distances are shrunk by kPlotPictureAspect
// so that the chart's grid and its curves stay round with them.

#include <optional>

#include "core/canvas.h"
#include "plots/plot_source.h"

namespace elemira {

inline constexpr char kSmithChartCaption[] = " ELEMIRA  VER 5.0 QZ0TRX - Smith Chart of the Sweep";

// Where the chart lies: centre and rim radius in horizontal units.
struct SmithLayout {
    double centreX = 200.0;
    double centreY = 182.0;
    double radius = 170.0;
};

// The impedance all points are normalised to: LineImpedance when set (and
// finite), else 50 ohms.
float SmithReferenceOhm(const PlotSource& source);

// The picture point of the impedance r + jx ohms on a chart normalised to
// z0Ohm, or nothing when it lies outside the chart (a negative resistance,
// numbers that are not finite).
struct SmithPointXY {
    double x = 0.0, y = 0.0;
};
std::optional<SmithPointXY> SmithPoint(const SmithLayout& layout, double rOhm, double xOhm, double z0Ohm);

void DrawSmithChart(const PlotSource& source, Canvas& canvas);

}  // namespace elemira
