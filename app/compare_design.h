#pragma once
// Comparing two designs: the design file of the other one read as File,
// Open reads a design, and the calculation of a plot run again for it, the
// same way the design held was computed: the same options (engines,
// planes, gain unit, segments) and, for the responses, the same frequency
// range and feed line, its match designed as the held design's was. The
// held design, its results and its series are left as they were.

#include <optional>
#include <string>

#include "app/context.h"
#include "core/user_interface.h"
#include "plots/plot_kind.h"

namespace elemira {

// A design file read for comparison: the design, with its file path; or
// the message saying why there is none ("Cannot read the design file ...").
struct ComparedDesignFile {
    std::optional<Design> design;
    std::string message;
};
ComparedDesignFile ReadComparedDesign(const std::string& path);

// What the other design gave: its design with the results of the run, and
// the series of the plot. ok false when it could not be computed; its
// messages were then shown, each named as being about the other design.
struct ComparedRun {
    bool ok = false;
    Design design;
    ResultSeries series;
};

// The runs of a plot of kind for `other` as the held design's were made
// (Polar and Linear: the pattern; Sweep and Smith: the sweep; Overall: the
// overall response over the range in ctx.series, through the held
// design's kind of match designed for the other one, or the same feed line
// connected directly). Nothing is drawn and nothing in ctx changes.
ComparedRun RunForComparison(const AppContext& ctx, UserInterface& ui, PlotKind kind, const Design& other);

// The legend of the other design: its title and its file name.
std::string ComparedDesignLabel(const Design& other);

}  // namespace elemira
