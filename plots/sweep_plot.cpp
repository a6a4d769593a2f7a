#include "plots/sweep_plot.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <vector>

#include "core/number_text.h"
#include "plots/graph_drawing.h"
#include "core/sweep_points.h"

namespace elemira {

namespace {

using SweepSeries = std::array<float, kMaxSweepPoints>;
using StatusSeries = std::array<SweepPointStatus, kMaxSweepPoints>;

// One engine's four columns, and the status of their points (nullptr when
// every point has values).
struct EngineColumns {
    const SweepSeries& gain;
    const SweepSeries& fb;
    const SweepSeries& r;
    const SweepSeries& x;
    const StatusSeries* status;
};

EngineColumns ClassicColumns(const ResultSeries& s) {
    return {s.ClassicSweepGain, s.ClassicSweepFB, s.ClassicSweepR, s.ClassicSweepX, &s.ClassicSweepStatus};
}
EngineColumns NecColumns(const ResultSeries& s) { return {s.NecSweepGain, s.NecSweepFB, s.NecSweepR, s.NecSweepX, nullptr}; }

// Each engine the options draw, with its columns.
template <class Visit>
void ForEachEngineColumns(const ResultSeries& series, const Options& options, Visit visit) {
    if (DrawsClassicSweep(options)) visit(ClassicColumns(series));
    if (DrawsNecSweep(options)) visit(NecColumns(series));
}

// x: where point k is drawn, nothing for a point off the frequency axis.
template <class XOf>
void DrawEngineCurves(Canvas& canvas, const SweepPlotAxes& axes, PaletteColour colour, const EngineColumns& c,
                      size_t points, XOf xOf) {
    BandCurve gainCurve(canvas, colour, axes.gain.top, axes.gain.bottom);
    BandCurve fbCurve(canvas, colour, axes.fb.top, axes.fb.bottom);
    BandCurve rCurve(canvas, colour, axes.r.top, axes.r.bottom);
    BandCurve xCurve(canvas, colour, axes.x.top, axes.x.bottom);
    for (size_t k = 0; k < points && k < c.gain.size(); ++k) {
        const SweepPointStatus state = PointStatus(c.status, k);
        const std::optional<double> left = xOf(k);
        if (!HasValue(state) || !left) {
            for (BandCurve* curve : {&gainCurve, &fbCurve, &rCurve, &xCurve}) curve->Break();
            continue;
        }
        const double right = *left + (kSweepRightX0 - kSweepLeftX0);
        const bool dotted = state == SweepPointStatus::Unreliable;
        auto add = [dotted](BandCurve& curve, double x, double y) { curve.Add(x, y, curve.InBand(y), dotted); };
        add(gainCurve, *left, axes.gain.Y(c.gain[k]));
        add(fbCurve, *left, axes.fb.Y(c.fb[k]));
        add(rCurve, right, axes.r.Y(c.r[k]));
        add(xCurve, right, axes.x.Y(c.x[k]));
    }
}

// A held run or another design, on this plot's frequency axis.
void DrawReferenceCurves(Canvas& canvas, const SweepPlotAxes& axes, const ResultSeries& plotted,
                         const PlotReference& reference) {
    const std::vector<float> freqs = SweepFrequencies(reference.series.RangeFromMHz, reference.series.RangeToMHz);
    auto xOf = [&](size_t k) {
        return FrequencyX(freqs[k], plotted.RangeFromMHz, plotted.RangeToMHz, kSweepLeftX0, kSweepStepX * kSweepSteps);
    };
    ForEachEngineColumns(reference.series, reference.options, [&](const EngineColumns& columns) {
        DrawEngineCurves(canvas, axes, reference.colour, columns, freqs.size(), xOf);
    });
}

// The fixed labels of a graph, or those of its widened range.
void ValueLabels(Canvas& canvas, const GraphAxis& axis, AxisRange fixed, double axisX,
                 std::initializer_list<std::tuple<double, double, const char*>> fixedLabels) {
    if (axis.range == fixed) {
        for (const auto& [row, column, text] : fixedLabels) PrintAt(canvas, row, column, text);
        return;
    }
    PrintWidenedLabels(canvas, axis, axisX);
}

}  // namespace

SweepPlotAxes SweepAxesFor(const PlotSource& source) {
    std::vector<double> gain, fb, r, x;
    auto collect = [&](const ResultSeries& series, const Options& options) {
        const size_t points = SweepFrequencies(series.RangeFromMHz, series.RangeToMHz).size();
        ForEachEngineColumns(series, options, [&](const EngineColumns& c) {
            AddComputedValues(gain, c.gain, c.status, points);
            AddComputedValues(fb, c.fb, c.status, points);
            AddComputedValues(r, c.r, c.status, points);
            AddComputedValues(x, c.x, c.status, points);
        });
    };
    collect(source.series, source.options);
    for (const PlotReference& reference : source.references) collect(reference.series, reference.options);
    SweepPlotAxes axes;
    axes.gain = {8, 88, WidenedRange(kSweepGainRange, gain)};
    axes.fb = {104, 184, WidenedRange(kSweepFBRange, fb)};
    axes.r = {8, 88, WidenedRange(kSweepRRange, r)};
    axes.x = {104, 184, WidenedSymmetricRange(kSweepXHalfRange, x), true};
    return axes;
}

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
    const SweepPlotAxes axes = SweepAxesFor(context);

    const std::string labels = SweepLabelLine(series.RangeFromMHz, series.RangeToMHz);

    StartPlotPicture(canvas);

    PrintAt(canvas, 12, 0, labels);
    PrintInsideAt(canvas, 12, 43, labels);
    PrintAt(canvas, 25, 0, labels);
    PrintInsideAt(canvas, 25, 43, labels);

    ValueLabels(canvas, axes.gain, kSweepGainRange, 16, {{0.5, 0, "20"}, {6, 0, "10"}, {11.5, 0, " 0"}});
    ValueLabels(canvas, axes.fb, kSweepFBRange, 16, {{13.5, 0, "40"}, {19, 0, "20"}, {24.5, 0, " 0"}});
    PrintAt(canvas, 0, 18, options.GainDisplay == 1 ? "G dBi" : "G dBd");
    PrintAt(canvas, 13, 18, "F/B dB");
    PrintAt(canvas, 0, 59, "Zin REAL");
    ValueLabels(canvas, axes.r, kSweepRRange, 336, {{0.5, 42.5, "80"}, {6, 42.5, "40"}, {11.5, 42.5, " 0"}});
    ValueLabels(canvas, axes.x, {-kSweepXHalfRange, kSweepXHalfRange}, 336,
                {{13.5, 42.5, "50"}, {14, 42.5, " +"}, {19, 42.5, " 0"}, {24.5, 42.5, "50"}, {22, 42.5, " -"}});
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

    // The references first: the plot's own curves are drawn over them.
    for (const PlotReference& reference : context.references) DrawReferenceCurves(canvas, axes, series, reference);

    const size_t points = SweepFrequencies(series.RangeFromMHz, series.RangeToMHz).size();
    auto pointX = [](size_t k) -> std::optional<double> { return kSweepLeftX0 + kSweepStepX * static_cast<double>(k); };
    ForEachSweepEngine(canvas, options, [&](PaletteColour colour, bool nec) {
        DrawEngineCurves(canvas, axes, colour, nec ? NecColumns(series) : ClassicColumns(series), points, pointX);
    });

    PrintAt(canvas, 26, 20, context.design.Title);
    PrintAt(canvas, 27, 20, "ELEMIRA Version 5.0   -   QZ0TRX ");
    DrawReferenceLegend(canvas, context.references, {kPlotWidthUnits - 2, kPlotHeightUnits, true, 230.0});
}

}  // namespace elemira
