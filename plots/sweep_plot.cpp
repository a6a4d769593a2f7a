#include "plots/sweep_plot.h"

#include <algorithm>
#include <array>

#include "core/number_text.h"
#include "plots/graph_drawing.h"
#include "core/sweep_points.h"

namespace elemira {

namespace {

using SweepSeries = std::array<float, kMaxSweepPoints>;
using StatusSeries = std::array<SweepPointStatus, kMaxSweepPoints>;

// status: the points' status, nullptr when every point has values.
void DrawEngineCurves(Canvas& canvas, const ResultSeries& series, PaletteColour colour,
                      const SweepSeries& gain, const SweepSeries& fb, const SweepSeries& r,
                      const SweepSeries& x, const StatusSeries* status) {
    BandCurve gainCurve(canvas, colour, 8, 88);
    BandCurve fbCurve(canvas, colour, 104, 184);
    BandCurve rCurve(canvas, colour, 8, 88);
    BandCurve xCurve(canvas, colour, 104, 184);
    const size_t points = SweepFrequencies(series.RangeFromMHz, series.RangeToMHz).size();
    for (size_t k = 0; k < points && k < gain.size(); ++k) {
        const double left = 16.0 + 5.0 * static_cast<double>(k);
        const double right = 336.0 + 5.0 * static_cast<double>(k);
        const SweepPointStatus state = PointStatus(status, k);
        if (!HasValue(state)) {
            for (BandCurve* curve : {&gainCurve, &fbCurve, &rCurve, &xCurve}) curve->Break();
            continue;
        }
        const bool dotted = state == SweepPointStatus::Unreliable;
        auto add = [dotted](BandCurve& curve, double x, double y) { curve.Add(x, y, curve.InBand(y), dotted); };
        add(gainCurve, left, 88.0 - 4.0 * gain[k]);
        add(fbCurve, left, 184.0 - 2.0 * fb[k]);
        add(rCurve, right, 88.0 - r[k]);
        add(xCurve, right, 144.0 - 0.8 * x[k]);
    }
}

}  // namespace

const char* SweepLabelMask(float toMHz) {
    const double to = toMHz;
    if (to >= 999.99) return "###0.0";
    if (to >= 100.0) return "##0.00";
    if (to >= 10.0) return "#0.000";
    return "0.0000";
}

std::string SweepLabelLine(float fromMHz, float toMHz) {
    const char* mask = SweepLabelMask(toMHz);
    const float middle = fromMHz + (toMHz - fromMHz) / 2.0f;
    const std::string gap(11, ' ');
    return FormatMask(fromMHz, mask) + gap + FormatMask(middle, mask) + gap + FormatMask(toMHz, mask);
}

void DrawSweepPlot(const PlotSource& context, Canvas& canvas) {
    const Options& options = context.options;
    const ResultSeries& series = context.series;

    const std::string labels = SweepLabelLine(series.RangeFromMHz, series.RangeToMHz);

    StartPlotPicture(canvas);

    PrintAt(canvas, 12, 0, labels);
    PrintInsideAt(canvas, 12, 43, labels);
    PrintAt(canvas, 25, 0, labels);
    PrintInsideAt(canvas, 25, 43, labels);

    PrintAt(canvas, 0.5, 0, "20");
    PrintAt(canvas, 6, 0, "10");
    PrintAt(canvas, 11.5, 0, " 0");
    PrintAt(canvas, 13.5, 0, "40");
    PrintAt(canvas, 19, 0, "20");
    PrintAt(canvas, 24.5, 0, " 0");
    PrintAt(canvas, 0, 18, options.GainDisplay == 1 ? "G dBi" : "G dBd");
    PrintAt(canvas, 13, 18, "F/B dB");
    PrintAt(canvas, 0, 59, "Zin REAL");
    PrintAt(canvas, 0.5, 42.5, "80");
    PrintAt(canvas, 6, 42.5, "40");
    PrintAt(canvas, 11.5, 42.5, " 0");
    PrintAt(canvas, 13.5, 42.5, "50");
    PrintAt(canvas, 14, 42.5, " +");
    PrintAt(canvas, 19, 42.5, " 0");
    PrintAt(canvas, 24.5, 42.5, "50");
    PrintAt(canvas, 22, 42.5, " -");
    PrintAt(canvas, 13, 59, "Zin IMAG");

    const PaletteColour axis = PaletteColour::LightBlue;
    GraphLine(canvas, 16, 8, 16, 88, axis);
    GraphLine(canvas, 16, 104, 16, 184, axis);
    GraphLine(canvas, 336, 8, 336, 88, axis);
    GraphLine(canvas, 336, 104, 336, 184, axis);
    GraphLine(canvas, 16, 88, 270, 88, axis);
    GraphLine(canvas, 16, 184, 270, 184, axis);
    GraphLine(canvas, 336, 88, 590, 88, axis);
    GraphLine(canvas, 336, 144, 590, 144, axis);  // zero reactance

    canvas.SetLineStyle(LineStyle::Dotted);
    const PaletteColour grid = PaletteColour::Grey;
    for (int n = 1; n <= 10; ++n) {
        GraphLine(canvas, 16, 88 - 8 * n, 270, 88 - 8 * n, grid);
        GraphLine(canvas, 336, 88 - 8 * n, 590, 88 - 8 * n, grid);
        GraphLine(canvas, 16, 184 - 8 * n, 270, 184 - 8 * n, grid);
    }
    for (int n = 0; n <= 10; ++n)
        if (n != 5) GraphLine(canvas, 336, 184 - 8 * n, 590, 184 - 8 * n, grid);
    for (int n = 1; n <= 10; ++n) {
        for (double x : {16.0 + 25 * n, 336.0 + 25 * n}) {
            GraphLine(canvas, x, 8, x, 88, grid);
            GraphLine(canvas, x, 104, x, 184, grid);
        }
    }
    canvas.SetLineStyle(LineStyle::Solid);

    ForEachSweepEngine(canvas, options, [&](PaletteColour colour, bool nec) {
        if (nec)
            DrawEngineCurves(canvas, series, colour, series.NecSweepGain, series.NecSweepFB,
                             series.NecSweepR, series.NecSweepX, nullptr);
        else
            DrawEngineCurves(canvas, series, colour, series.ClassicSweepGain, series.ClassicSweepFB,
                             series.ClassicSweepR, series.ClassicSweepX, &series.ClassicSweepStatus);
    });

    PrintAt(canvas, 26, 20, context.design.Title);
    PrintAt(canvas, 27, 20, "ELEMIRA Version 5.0   -   QZ0TRX ");
}

}  // namespace elemira
