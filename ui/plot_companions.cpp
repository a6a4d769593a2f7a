/*
 * Decides which extra curves a new plot gets. SeriesOf groups the plot kinds that draw the same
 * series. ReferencesFor adds the held run only within that group, then runs the compared design
 * again for the kind asked for.
 */
#include "ui/plot_companions.h"

#include "app/compare_design.h"

namespace elemira {

namespace {

int SeriesOf(PlotKind kind) {
    switch (kind) {
    case PlotKind::Polar:
    case PlotKind::Linear: return 0;
    case PlotKind::Sweep:
    case PlotKind::Smith: return 1;
    case PlotKind::Overall: return 2;
    }
    return -1;
}

}  // namespace

bool SameSeriesKind(PlotKind a, PlotKind b) { return SeriesOf(a) == SeriesOf(b); }

std::vector<PlotReference> PlotCompanions::ReferencesFor(PlotKind kind, const AppContext& ctx,
                                                         UserInterface& ui) const {
    std::vector<PlotReference> references;
    if (held && SameSeriesKind(heldKind, kind)) references.push_back(*held);
    if (compared) {
        const ComparedRun run = RunForComparison(ctx, ui, kind, *compared);
        // A failed run adds nothing; the held reference, if any, stays.
        if (run.ok) references.push_back({ComparedDesignLabel(*compared), run.series, ctx.options, kComparedDesignColour});
    }
    return references;
}

}  // namespace elemira
