/*
 * Draws the polar pattern plot as two grids side by side, with the H cut on the left and the E cut
 * on the right. Each cut is drawn on the right half of its grid and mirrored onto the left.
 * PolarRadius turns a level into a radius on the logarithmic or the linear scale that GraphType
 * chooses, and the rings, the -3 dB circle and every curve all go through it, so they agree.
 * DrawPolarPlot draws the texts and the grid first, then the reference curves, then the plot's own
 * curves in their engine colours, and finally the beamwidth lines and the frequency.
 */
#include "plots/polar_plot.h"

#include <algorithm>
#include <cmath>

#include "core/half_power_beamwidth.h"
#include "core/number_text.h"
#include "plots/graph_drawing.h"

namespace elemira {

namespace {

constexpr double kPi = 3.141592654;

// A point of a grid at radius r (horizontal units) and angle a from forward,
// forward up; side +1 is the right half, -1 its mirror image. Vertical
// distances shrink by the picture aspect so the pattern looks round.
struct PolarPoint {
    double x, y;
};
// For example, a = 0 gives (centreX, kPolarCentreY - aspect·r), straight up. A = π/2 with side -1
// gives (centreX - r, kPolarCentreY), the left end of the horizontal diameter.
PolarPoint OnGrid(double centreX, double r, double a, double side) {
    return {centreX + side * r * std::sin(a), kPolarCentreY - kPlotPictureAspect * r * std::cos(a)};
}

// Draws the same ray on both grids in one call, always on side +1. Rays on the left come from
// angles past π, where the sine turns negative.
void Spoke(Canvas& canvas, double a, double fromR, double toR, PaletteColour colour) {
    for (double centreX : {kPolarCentreXH, kPolarCentreXE}) {
        const PolarPoint p = OnGrid(centreX, fromR, a, 1.0);
        const PolarPoint q = OnGrid(centreX, toR, a, 1.0);
        canvas.Line(p.x, p.y, q.x, q.y, colour);
    }
}

// "     3DB BEAMWIDTHS  E = 37.8 (DEG)   H= 45. (DEG)      Classic Model",
// each beamwidth where its cut crosses -3 dB, between the computed points.
std::string BeamwidthLine(const std::array<float, 251>& cutE, float storedE, const std::array<float, 251>& cutH,
                          float storedH, const std::string& model) {
    return "     3DB BEAMWIDTHS  E = " + FormatMask(ShownBeamwidthDegrees(cutE, storedE), "##0.#") + " (DEG)   H= " +
           FormatMask(ShownBeamwidthDegrees(cutH, storedH), "##0.#") + " (DEG)" + "      " + model;
}

// Both engines: a short line in the engine's colour in the blank start of
// its beamwidth line, level with the middle of that text row, so each
// curve is named by the line that gives its beamwidths.
void LegendSwatch(Canvas& canvas, double row, PaletteColour colour) {
    // The width and height of "H" stand for one text cell. Row 27 puts the swatch at y = 27.5 cell
    // heights, running from half a cell to four cells in.
    const double cellW = canvas.TextWidth("H");
    const double y = (row + 0.5) * canvas.TextHeight("H");
    canvas.Line(0.5 * cellW, y, 4.0 * cellW, y, colour);
}

}  // namespace

double PolarRadius(float level, int16_t graphType) {
    // On the log scale, level 50 (10 dB down) gives 160·0.89^5 ≈ 89.3 and level 57 gives ≈ 134.3.
    // Level 0 still gives ≈ 4.9, so a curve never reaches the centre. On the linear scale, level
    // 57 gives 152.
    if (graphType == 0) return kPolarOuterRadius * std::pow(0.89, (60.0 - level) / 2.0);
    return kPolarOuterRadius * level / 60.0;
}

double PolarRingRadius(int ring, int16_t graphType) {
    // Ring 5 is level 10, at about 8.7 on the log scale and about 26.7 on the linear one.
    return PolarRadius(static_cast<float>(60 - 10 * ring), graphType);
}

// The -3 dB circle sits at level 57, three below the forward level of 60.
double PolarMinus3dBRadius(int16_t graphType) { return PolarRadius(57.0f, graphType); }

std::string CentreText(std::string_view text, int width) {
    if (width <= 0) return std::string();
    const int length = static_cast<int>(text.size());
    if (length >= width) return std::string(text.substr(0, static_cast<size_t>(width)));
    // Half the spare room, a half blank rounded to even (as CInt does).
    const int pad = static_cast<int>(std::nearbyint((width - length) / 2.0));
    return std::string(static_cast<size_t>(pad), ' ') + std::string(text) +
           std::string(static_cast<size_t>(width - length - pad), ' ');
}

void DrawPolarCurves(Canvas& canvas, std::span<const float> hLevels,
                     std::span<const float> eLevels, PaletteColour colour, int16_t graphType,
                     int16_t patternPlane) {
    // Any other plane value leaves both flags false, so nothing is drawn.
    const bool drawE = patternPlane == 0 || patternPlane == 2;
    const bool drawH = patternPlane == 1 || patternPlane == 2;
    // Limited to the shorter series and to kPatternPoints, so neither span is read past its end.
    const size_t points = std::min({hLevels.size(), eLevels.size(), size_t{kPatternPoints}});
    double previousH = 0.0, previousE = 0.0, previousA = 0.0;
    for (size_t j = 0; j < points; ++j) {
        // Each index steps π/240 radians (0.75°) from forward, so j = 240 points straight back.
        const double a = static_cast<double>(j) * kPi / 240.0;
        const double rH = PolarRadius(hLevels[j], graphType);
        const double rE = PolarRadius(eLevels[j], graphType);
        // The first point only seeds the previous values. Each later point is joined to the one
        // before it, on both sides.
        if (j > 0) {
            for (double side : {1.0, -1.0}) {
                if (drawH) {
                    const PolarPoint p = OnGrid(kPolarCentreXH, previousH, previousA, side);
                    const PolarPoint q = OnGrid(kPolarCentreXH, rH, a, side);
                    canvas.Line(p.x, p.y, q.x, q.y, colour);
                }
                if (drawE) {
                    const PolarPoint p = OnGrid(kPolarCentreXE, previousE, previousA, side);
                    const PolarPoint q = OnGrid(kPolarCentreXE, rE, a, side);
                    canvas.Line(p.x, p.y, q.x, q.y, colour);
                }
            }
        }
        previousH = rH;
        previousE = rE;
        previousA = a;
    }
}

void DrawPolarPlot(const PlotSource& context, Canvas& canvas) {
    const Design& design = context.design;
    const Options& options = context.options;
    const ResultSeries& series = context.series;
    // The plot's GraphType also scales the reference curves, so every curve shares one radius
    // scale.
    const int16_t graphType = options.GraphType;

    StartPlotPicture(canvas);

    PrintAt(canvas, 0, 0, " ELEMIRA  Version 5.0");
    // The title is centred in a 27-column field after 30 blanks.
    PrintAt(canvas, 1, 0, std::string(30, ' ') + CentreText(design.Title, 27) + "  ");
    // CentreText(" ", 27) gives 27 blanks, so the second "0 DEG" lands in the same column as if
    // the title field were filled.
    PrintAt(canvas, 2.5, 0,
            "                    0 DEG    " + CentreText(" ", 27) + "       0 DEG ");
    PrintAt(canvas, 25.5, 0,
            "                  H PATTERN           10 dB PER DIV.         E PATTERN     ");

    const double r0 = PolarRingRadius(0, graphType);
    const double r3 = PolarRingRadius(3, graphType);
    const double r5 = PolarRingRadius(5, graphType);

    // Four spokes from the centre to the rim, at 0, 90, 180 and 270 degrees, form each grid's
    // cross.
    for (int i = 0; i < 4; ++i) Spoke(canvas, i * 2 * kPi / 4, 0.0, r0, PaletteColour::LightBlue);
    // Every 30 degrees, skipping the multiples of 90 already drawn, from the 50 dB ring out to the
    // rim.
    for (int i = 0; i < 12; ++i)
        if (i % 3 != 0) Spoke(canvas, i * kPi / 6, r5, r0, PaletteColour::LightBlue);
    canvas.SetLineStyle(LineStyle::Dotted);
    // Every 10 degrees not already drawn at 30, from the 30 dB ring out to the rim.
    for (int i = 0; i < 36; ++i)
        if (i % 3 != 0) Spoke(canvas, i * kPi / 18, r3, r0, PaletteColour::Grey);

    // The line style is still dotted here, so the -3 dB circles and their legend line are drawn
    // dotted. Solid is restored only afterwards.
    if (options.ShowMinus3dB) {
        const double r3dB = PolarMinus3dBRadius(graphType);
        canvas.Circle(kPolarCentreXH, kPolarCentreY, r3dB, PaletteColour::LightRed);
        canvas.Circle(kPolarCentreXE, kPolarCentreY, r3dB, PaletteColour::LightRed);
        canvas.Line(295, 315, 345, 315, PaletteColour::LightRed);
        PrintAt(canvas, 21.5, 37, "    -3db ");
    }
    canvas.SetLineStyle(LineStyle::Solid);
    // The six rings are drawn solid, on top of the spokes.
    for (int i = 0; i <= 5; ++i) {
        const double r = PolarRingRadius(i, graphType);
        canvas.Circle(kPolarCentreXH, kPolarCentreY, r, PaletteColour::LightBlue);
        canvas.Circle(kPolarCentreXE, kPolarCentreY, r, PaletteColour::LightBlue);
    }

    // The references first, in their own engines and planes: the plot's own
    // curves are drawn over them.
    for (const PlotReference& reference : context.references) {
        const ResultSeries& held = reference.series;
        const int16_t engine = reference.options.PatternEngine;
        const int16_t heldPlane = reference.options.PatternPlane;
        // Engine 0 draws Classic, 1 draws NEC and 2 draws both, as in the switch below. Each
        // reference keeps its own plane choice.
        if (engine == 0 || engine == 2)
            DrawPolarCurves(canvas, held.ClassicPatternH, held.ClassicPatternE, reference.colour, graphType, heldPlane);
        if (engine == 1 || engine == 2)
            DrawPolarCurves(canvas, held.NecPatternH, held.NecPatternE, reference.colour, graphType, heldPlane);
    }
    DrawReferenceLegend(canvas, context.references, {kPlotWidthUnits - 2, 0.0, false, 200.0});

    const int16_t plane = options.PatternPlane;
    // When ResultModel is "Classic" this gives "Classic Model"; otherwise " Using <ResultSegments>
    // segs." is appended.
    std::string model = design.ResultModel;
    model += design.ResultModel == "Classic" ? " Model" : " Using " + design.ResultSegments + " segs.";
    switch (options.PatternEngine) {
    case 0:
        DrawPolarCurves(canvas, series.ClassicPatternH, series.ClassicPatternE,
                        PaletteColour::Black, graphType, plane);
        PrintAt(canvas, 27, 0, BeamwidthLine(series.ClassicPatternE, series.ClassicBeamwidthE, series.ClassicPatternH,
                                               series.ClassicBeamwidthH, model));
        break;
    case 1:
        DrawPolarCurves(canvas, series.NecPatternH, series.NecPatternE, PaletteColour::Black,
                        graphType, plane);
        PrintAt(canvas, 27, 0, BeamwidthLine(series.NecPatternE, series.NecBeamwidthE, series.NecPatternH,
                                               series.NecBeamwidthH, model));
        break;
    case 2:
        // Both engines: each curve has its legend and each engine its own
        // beamwidths, the Classic model's first, in its black.
        DrawPolarCurves(canvas, series.ClassicPatternH, series.ClassicPatternE,
                        PaletteColour::Black, graphType, plane);
        // This swatch marks row 27, where the Classic beamwidth line is printed below.
        LegendSwatch(canvas, 27, PaletteColour::Black);
        // Green over black.
        DrawPolarCurves(canvas, series.NecPatternH, series.NecPatternE, PaletteColour::Green,
                        graphType, plane);
        // A fixed legend line and the "Nec 2" label on row 23.5, two rows under the -3 dB legend
        // on row 21.5.
        canvas.Line(295, 340, 345, 340, PaletteColour::Green);
        PrintAt(canvas, 23.5, 37, "   Nec 2");
        LegendSwatch(canvas, 28, PaletteColour::Green);
        // The Classic line uses a literal model text, because `model` describes the design's
        // result model and goes on the NEC line.
        PrintAt(canvas, 27, 0, BeamwidthLine(series.ClassicPatternE, series.ClassicBeamwidthE, series.ClassicPatternH,
                                               series.ClassicBeamwidthH, "Classic Model"));
        PrintAt(canvas, 28, 0, BeamwidthLine(series.NecPatternE, series.NecBeamwidthE, series.NecPatternH,
                                               series.NecBeamwidthH, model));
        break;
    default:
        // Any engine outside 0..2 draws no curve and prints the Classic beamwidth line with zero
        // as both stored beamwidths.
        PrintAt(canvas, 27, 0, BeamwidthLine(series.ClassicPatternE, 0.0f, series.ClassicPatternH, 0.0f, model));
        break;
    }
    // The frequency is printed last, on row 4 at column 40.
    PrintAt(canvas, 4, 40, FormatMask(design.FrequencyMHz, "##0.##") + " Mhz");
}

}  // namespace elemira
