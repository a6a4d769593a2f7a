#include "plots/linear_plot.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace elemira {

namespace {

constexpr double kPi = 3.141592654;

// Graph y of a depth in dB below forward: 4 at 0 dB, 184 at 60 dB.
double DepthY(double depthDb) { return 3.0 * depthDb + 4.0; }

struct LinearCurve {
    const std::array<float, 251>* levels;
    std::string label;
};

}  // namespace

double LinearPlotX(float angleRad) {
    const double degrees = static_cast<double>(angleRad) * 180.0 / kPi;
    return std::nearbyint(3.0 * degrees + 50.0);
}

SidelobeAnalysis AnalyseSidelobes(std::span<const float> levels, int16_t sidelobeFloor,
                                  Canvas* canvas, PaletteColour colour) {
    float largest = 100.0f;
    float sum = 0.0f;
    int16_t count = 0;
    float previousDepth = 0.0f;
    bool rising = false;
    bool lobeOpen = false;
    float depth = 0.0f;
    double previousX = 0.0, previousY = 0.0;

    const float step = static_cast<float>(kPi / 240.0);
    size_t j = 0;
    for (float a = 0.0f; a <= 3.1415927f && j < levels.size(); a = a + step, ++j) {
        depth = 60.0f - levels[j];
        if (depth < 0.0f) depth = 0.0f;
        if (depth > 60.0f) depth = 60.0f;
        const bool nowRising = depth < previousDepth;
        if (!rising && nowRising) lobeOpen = true;  // just passed a null
        if (rising && !nowRising) {                 // the previous point was a lobe maximum
            lobeOpen = false;
            if (previousDepth < static_cast<float>(sidelobeFloor)) {
                ++count;
                sum += previousDepth;
                if (previousDepth < largest) largest = previousDepth;
            }
        }
        rising = nowRising;
        previousDepth = depth;

        const double x = LinearPlotX(a);
        const double y = kGraphToPictureY * DepthY(depth);
        if (canvas && j > 0) canvas->Line(previousX, previousY, x, y, colour);
        previousX = x;
        previousY = y;
    }
    if (lobeOpen) {  // still climbing at 180 degrees: a back lobe, whatever its depth
        ++count;
        sum += depth;
        if (depth < largest) largest = depth;
    }
    if (count == 0) {
        count = 1;
        sum = depth;
        largest = depth;
    }
    return {count, sum / static_cast<float>(count), largest};
}

void DrawLinearPlot(const PlotSource& context, Canvas& canvas) {
    const Options& options = context.options;
    const ResultSeries& series = context.series;

    StartPlotPicture(canvas);

    GraphLine(canvas, 50, 4, 50, 184, PaletteColour::LightBlue);
    GraphLine(canvas, 50, 184, 590, 184, PaletteColour::LightBlue);
    GraphLine(canvas, 590, 184, 590, 4, PaletteColour::LightBlue);

    canvas.SetLineStyle(LineStyle::Dotted);
    for (int y = 4; y <= 154; y += 30) GraphLine(canvas, 50, y, 590, y, PaletteColour::Grey);
    if (options.ShowMinus3dB) {
        GraphLine(canvas, 50, 13, 590, 13, PaletteColour::LightRed);
        PrintAt(canvas, 1.2, 2, "-3db ");
    }
    for (int e = 1; e <= 17; ++e) {
        const double x = 3.0 * 10 * e + 50;
        GraphLine(canvas, x, 4, x, 184, PaletteColour::Grey);
    }
    canvas.SetLineStyle(LineStyle::Solid);

    PrintAt(canvas, 25, 5, "0");
    PrintAt(canvas, 25, 42, "90");
    PrintAt(canvas, 25.5, 41, "Deg.");
    PrintAt(canvas, 25, 78, "180");
    PrintAt(canvas, 24, 3, "-60");
    PrintAt(canvas, 12, 0, "dB -30");
    PrintAt(canvas, 0, 3, "  0");
    PrintAt(canvas, 24, 80, "-60");
    PrintAt(canvas, 12, 80, "-30 dB");
    PrintAt(canvas, 0, 80, "0");
    PrintAt(canvas, 1, 28, "ELEMIRA  VERSION 5.0 QZ0TRX ");
    PrintAt(canvas, 3, 32, context.design.Title);

    const int16_t plane = options.PatternPlane;
    const bool e = plane == 0 || plane == 2;
    const bool h = plane == 1 || plane == 2;
    const char* graphTitle = plane == 0   ? "E FIELD PATTERN"
                             : plane == 1 ? "H FIELD PATTERN"
                                          : "E & H FIELD PATTERN";
    if (plane >= 0 && plane <= 2) PrintAt(canvas, 2, 32, graphTitle);

    const std::string necSuffix = "(" + context.design.ResultSegments + ")";
    std::vector<LinearCurve> curves;
    switch (options.PatternEngine) {
    case 0:
        if (e) curves.push_back({&series.ClassicPatternE, " E Plane Using Classic "});
        if (h) curves.push_back({&series.ClassicPatternH, " H Plane Using Classic "});
        break;
    case 1:
        if (e) curves.push_back({&series.NecPatternE, " E Plane Using Nec2 "});
        if (h) curves.push_back({&series.NecPatternH, " H Plane Using Nec2 "});
        break;
    case 2:
        if (e) {
            curves.push_back({&series.ClassicPatternE, " E Plane Using Classic "});
            curves.push_back({&series.NecPatternE, " E Plane Using Nec2 " + necSuffix});
        }
        if (h) {
            curves.push_back({&series.ClassicPatternH, " H Plane Using Classic "});
            curves.push_back({&series.NecPatternH, " H Plane Using Nec2 " + necSuffix});
        }
        break;
    default:
        break;
    }

    // The references first, in their own engines and planes: the plot's own
    // curves are drawn over them. Their sidelobes are not analysed here.
    for (const PlotReference& reference : context.references) {
        const ResultSeries& held = reference.series;
        const int16_t engine = reference.options.PatternEngine;
        const int16_t heldPlane = reference.options.PatternPlane;
        std::vector<const std::array<float, 251>*> levels;
        for (const bool nec : {false, true}) {
            if (nec ? !(engine == 1 || engine == 2) : !(engine == 0 || engine == 2)) continue;
            if (heldPlane == 0 || heldPlane == 2) levels.push_back(nec ? &held.NecPatternE : &held.ClassicPatternE);
            if (heldPlane == 1 || heldPlane == 2) levels.push_back(nec ? &held.NecPatternH : &held.ClassicPatternH);
        }
        for (const auto* curve : levels) AnalyseSidelobes(*curve, options.SidelobeFloor, &canvas, reference.colour);
    }
    std::vector<SidelobeAnalysis> analyses;
    for (size_t k = 0; k < curves.size(); ++k)
        analyses.push_back(AnalyseSidelobes(*curves[k].levels, options.SidelobeFloor, &canvas,
                                            PaletteCode(static_cast<int>(k) + 1)));

    canvas.SetFontSize(7);
    for (size_t k = 0; k < curves.size(); ++k) {
        const double column = 1 + 31.0 * static_cast<double>(k);
        const SidelobeAnalysis& lobes = analyses[k];
        canvas.SetTextColour(PaletteCode(static_cast<int>(k) + 1));
        PrintAt(canvas, 30, column, curves[k].label);
        PrintAt(canvas, 31, column, FormatMask(static_cast<float>(lobes.count), " ##0 ") + " Sidelobes ");
        PrintAt(canvas, 32, column,
                "Avg." + FormatMask(lobes.average, "###.0") + "  Max." +
                    FormatMask(lobes.largest, "###.0") + " dB Down");
    }
    canvas.SetTextColour(PaletteColour::Black);
    canvas.SetFontSize(8);
    DrawReferenceLegend(canvas, context.references, {588.0, kGraphToPictureY * 4 + 2, false, 220.0});
}

}  // namespace elemira
