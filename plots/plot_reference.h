#pragma once
// Curves drawn under a plot's own so that two runs or two designs can be
// compared: a run the user held in the plot window, or another design
// computed the same way. Each reference keeps the series and options of
// its run (its engines and planes) and is drawn in one colour of its own,
// its label in a legend.

#include <span>
#include <string>

#include "core/canvas.h"
#include "core/options.h"
#include "core/result_series.h"

namespace elemira {

struct PlotReference {
    std::string label;  // the legend: the design's title, and what it is
    ResultSeries series;
    Options options;
    PaletteColour colour = PaletteColour::LightGrey;
};

// The colours of the two kinds of reference: a held run dimmed, another
// design in a colour of its own.
inline constexpr PaletteColour kHeldReferenceColour = PaletteColour::LightGrey;
inline constexpr PaletteColour kComparedDesignColour = PaletteColour::Magenta;

using PlotReferences = std::span<const PlotReference>;

// Where a plot puts the legend of its references (picture units): the
// right end of its lines, and the top of the first line, or with fromBottom
// the bottom of the last one; maxWidth the room for a line.
struct LegendPlace {
    double right = kPlotWidthUnits;
    double y = 0.0;
    bool fromBottom = false;
    double maxWidth = 300.0;
};

// The legend of the references: for each, a short line in its colour and
// its label, in size 7, one line each. A label too long for the room is
// cut. Light grey text would not read on white: the label of a light grey
// line is grey.
void DrawReferenceLegend(Canvas& canvas, PlotReferences references, const LegendPlace& place);

}  // namespace elemira
