#pragma once
// What a point of a plot picture stands for, in the plot's own units: the
// angle and level of a pattern, the frequency and value of a response
// graph, the impedance and VSWR of a Smith chart point. The plot window
// shows it in its status bar as the pointer moves or clicks; the curves'
// own values at that angle or frequency follow the cursor's.

#include <optional>
#include <string>

#include "plots/plot_kind.h"
#include "plots/plot_source.h"

namespace elemira {

// The readout at the picture point (x, y) in picture units (640 x 400),
// for the plot drawn from source; nothing where the point lies on no graph.
std::optional<std::string> PlotReadout(PlotKind kind, const PlotSource& source, double x, double y);

}  // namespace elemira
