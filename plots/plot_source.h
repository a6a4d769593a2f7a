#pragma once
// What a plot or a CSV export is drawn from: the design (its frequency and
// texts), the options (engines, planes, gain unit, sidelobe floor) and the
// result series the last runs left; and the curves of other runs or
// designs to draw under them for comparison (none as a rule).

#include "core/design.h"
#include "core/options.h"
#include "core/result_series.h"
#include "plots/plot_reference.h"

namespace elemira {

struct PlotSource {
    const Design& design;
    const Options& options;
    const ResultSeries& series;
    PlotReferences references{};

    PlotSource(const Design& d, const Options& o, const ResultSeries& s, PlotReferences r = {})
        : design(d), options(o), series(s), references(r) {}
    // Any holder of the three records under these names (the program's
    // context), so a command hands over what it holds without a copy.
    template <class Holder>
    PlotSource(const Holder& holder) : design(holder.design), options(holder.options), series(holder.series) {}
};

}  // namespace elemira
