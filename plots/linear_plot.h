#pragma once
// The radiation pattern on rectangular axes (depth below the forward gain,
// 0 to 60 dB downwards, against the angle from forward, 0 to 180 degrees),
// and the sidelobe analysis that runs along each curve. The pattern
// optimiser uses the analysis without drawing.
//
// The caller (the Pattern command with the plot window) checks that the
// design has at least 2 elements, sets the caption kLinearPlotCaption and
// tag kLinearPlotTag, then calls DrawLinearPlot(context, window canvas).

#include <cstdint>
#include <span>

#include "core/canvas.h"
#include "plots/plot_source.h"
#include "plots/graph_drawing.h"

namespace elemira {

inline constexpr char kLinearPlotCaption[] = "Linear Pattern Plot";
inline constexpr char kLinearPlotTag[] = "LINEAR";

struct SidelobeAnalysis {
    int16_t count = 0;     // sidelobes counted (never 0: see AnalyseSidelobes)
    float average = 0.0f;  // average sidelobe depth, dB below forward
    float largest = 0.0f;  // largest sidelobe (the smallest depth), dB below forward
};

// Walks the 241 points of one pattern half (levels: 60 = forward gain) from
// forward to backward and finds the lobe maxima after the main lobe.
// A maximum counts when it lies less than sidelobeFloor dB down; a lobe
// still rising at 180 degrees (a back lobe) counts at its 180-degree depth,
// floor or not. A pattern without any lobe reports one "sidelobe" at its
// 180-degree depth, the front-to-back ratio.
// With a canvas, the curve is drawn on the linear plot's axes in colour.
SidelobeAnalysis AnalyseSidelobes(std::span<const float> levels, int16_t sidelobeFloor,
                                  Canvas* canvas = nullptr,
                                  PaletteColour colour = PaletteColour::Blue);

// Graph x of an angle from forward in radians: 3 units per degree from 50,
// rounded to the nearest unit (halves to even).
double LinearPlotX(float angleRad);

// The whole linear plot from the result series and the options.
void DrawLinearPlot(const PlotSource& context, Canvas& canvas);

}  // namespace elemira
