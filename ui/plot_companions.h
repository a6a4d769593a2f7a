#pragma once
// What the desktop's plots draw beside the design's own curves, kept by the
// main window from plot to plot: the run the user held in a plot window
// (Hold), and another design to compare with (File, Compare With...),
// computed again for each plot the same way the design held is.

#include <optional>
#include <string>
#include <vector>

#include "app/context.h"
#include "core/user_interface.h"
#include "plots/plot_kind.h"
#include "plots/plot_reference.h"

namespace elemira {

// The plots that show the same series: the two pattern plots, the sweep
// and its Smith chart, the overall response.
bool SameSeriesKind(PlotKind a, PlotKind b);

struct PlotCompanions {
    std::optional<PlotReference> held;
    PlotKind heldKind = PlotKind::Sweep;
    std::optional<Design> compared;
    // The plot last drawn, which File, Compare With... draws again.
    std::optional<PlotKind> lastKind;

    // The references of a plot of kind for the design in ctx: the held run
    // when it is of the same series, and the other design computed for this
    // plot (its failures were said through ui and leave it out).
    std::vector<PlotReference> ReferencesFor(PlotKind kind, const AppContext& ctx, UserInterface& ui) const;
};

}  // namespace elemira
