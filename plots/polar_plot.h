#pragma once
// The radiation pattern in polar form: the H-plane pattern on the left grid,
// the E-plane pattern on the right, rings 10 dB apart, with the title, the
// beamwidths, the model used and the frequency.
//
// The caller (the Pattern command with the plot window) checks that the
// design has at least 2 elements, sets the window caption
// kPolarPlotCaption and tag kPolarPlotTag, then calls
// DrawPolarPlot(context, window canvas) and shows the window.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/canvas.h"
#include "plots/plot_source.h"

namespace elemira {

inline constexpr char kPolarPlotCaption[] = "Pattern Plot";
inline constexpr char kPolarPlotTag[] = "POLAR";

// Polar grid geometry in picture units.
inline constexpr double kPolarCentreY = 200.0;
inline constexpr double kPolarCentreXH = 160.0;  // H-plane grid, left
inline constexpr double kPolarCentreXE = 480.0;  // E-plane grid, right
inline constexpr double kPolarOuterRadius = 160.0;

// Radius, in horizontal units, of a pattern level (60 = forward gain, 0 = 60
// dB or more down). GraphType 0, the ARRL log-periodic scale: each 2 dB down
// shrinks the radius by 0.89. Otherwise (1) linear in dB.
double PolarRadius(float level, int16_t graphType);
// Radius of ring i = 0..5 (0, 10, .. 50 dB down) and of the -3 dB circle.
double PolarRingRadius(int ring, int16_t graphType);
double PolarMinus3dBRadius(int16_t graphType);

// The text centred in a field of the given width: a longer text is cut, the
// blank left over is split with the odd half blank rounded to even.
std::string CentreText(std::string_view text, int width);

// The curves of one engine, H series on the left grid and E series on the
// right, each with its mirrored half; patternPlane 0 draws the E plane only,
// 1 the H plane only, 2 both.
void DrawPolarCurves(Canvas& canvas, std::span<const float> hLevels,
                     std::span<const float> eLevels, PaletteColour colour, int16_t graphType,
                     int16_t patternPlane);

// The whole polar plot from the result series, the design and the options.
void DrawPolarPlot(const PlotSource& context, Canvas& canvas);

}  // namespace elemira
