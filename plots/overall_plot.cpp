/*
 * Draws the overall frequency response: a VSWR graph above and a matched gain graph below, sharing
 * one frequency axis. OverallAxesFor collects every computed gain and VSWR value of the plot's own
 * series and of each reference, for each engine their options draw, and widens the fixed ranges to
 * fit them. DrawOverallPlot then draws the labels, axes and dotted grid, then the references'
 * curves, and last its own curves, so its own lie on top. ForEachEngineColumns picks the Classic
 * and then the NEC columns, and DrawEngineCurves feeds each point to one BandCurve per graph.
 */
#include "plots/overall_plot.h"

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

// One engine's two columns and the status of their points (nullptr when
// every point has values).
struct EngineColumns {
    // These are references into a ResultSeries, so an EngineColumns is only usable while that
    // series lives.
    const SweepSeries& gain;
    const SweepSeries& vswr;
    const StatusSeries* status;
};

EngineColumns ClassicColumns(const ResultSeries& s) {
    return {s.ClassicSweepGain, s.ClassicOverallVSWR, &s.ClassicSweepStatus};
}
// NEC columns pass no status, so by the struct's rule every NEC point counts as having values.
EngineColumns NecColumns(const ResultSeries& s) { return {s.NecSweepGain, s.NecOverallVSWR, nullptr}; }

template <class Visit>
void ForEachEngineColumns(const ResultSeries& series, const Options& options, Visit visit) {
    // Classic is visited before NEC, so where both are drawn the NEC curve lies over the Classic
    // one.
    if (DrawsClassicSweep(options)) visit(ClassicColumns(series));
    if (DrawsNecSweep(options)) visit(NecColumns(series));
}

// x: where point k is drawn, nothing for a point off the frequency axis.
template <class XOf>
void DrawEngineCurves(Canvas& canvas, const OverallPlotAxes& axes, PaletteColour colour, const EngineColumns& c,
                      size_t points, XOf xOf) {
    // Each curve is bounded by its own graph's band, so a value past the band is cut at that edge.
    BandCurve gainCurve(canvas, colour, axes.gain.top, axes.gain.bottom);
    BandCurve vswrCurve(canvas, colour, axes.vswr.top, axes.vswr.bottom);
    // On the fixed gain range a gain of exactly 0 dB counts as outside, like
    // a negative one.
    const bool fixedGain = axes.gain.range == kOverallGainRange;
    // The bound on the column size keeps a point count larger than the arrays from reading past
    // them.
    for (size_t k = 0; k < points && k < c.gain.size(); ++k) {
        const SweepPointStatus state = PointStatus(c.status, k);
        const std::optional<double> x = xOf(k);
        // A point without values, or off the frequency axis, breaks both curves, so the next drawn
        // point starts a new piece instead of joining across the gap.
        if (!HasValue(state) || !x) {
            gainCurve.Break();
            vswrCurve.Break();
            continue;
        }
        const bool dotted = state == SweepPointStatus::Unreliable;
        const float gain = c.gain[k];
        const float vswr = c.vswr[k];
        // Example: on the fixed range 0..20, a gain of 0 is outside and 20 is inside; on a widened
        // range both ends are inside.
        const bool gainInside = fixedGain ? gain > 0.0f && gain <= 20.0f
                                          : gain >= axes.gain.range.low && gain <= axes.gain.range.high;
        gainCurve.Add(*x, axes.gain.Y(gain), gainInside, dotted);
        vswrCurve.Add(*x, axes.vswr.Y(vswr), vswr >= axes.vswr.range.low && vswr <= axes.vswr.range.high, dotted);
    }
}

// On the fixed range the labels go at the given text rows and columns; on a widened one
// PrintWidenedLabels writes labels for that range at the axis start.
void ValueLabels(Canvas& canvas, const GraphAxis& axis, AxisRange fixed,
                 std::initializer_list<std::tuple<double, double, const char*>> fixedLabels) {
    if (axis.range == fixed) {
        for (const auto& [row, column, text] : fixedLabels) PrintAt(canvas, row, column, text);
        return;
    }
    PrintWidenedLabels(canvas, axis, kOverallX0);
}

}  // namespace

OverallPlotAxes OverallAxesFor(const PlotSource& source) {
    std::vector<double> gain, vswr;
    auto collect = [&](const ResultSeries& series, const Options& options) {
        // Only as many values per column are collected as this series' own frequency range has
        // points.
        const size_t points = SweepFrequencies(series.RangeFromMHz, series.RangeToMHz).size();
        ForEachEngineColumns(series, options, [&](const EngineColumns& c) {
            AddComputedValues(gain, c.gain, c.status, points);
            AddComputedValues(vswr, c.vswr, c.status, points);
        });
    };
    collect(source.series, source.options);
    for (const PlotReference& reference : source.references) collect(reference.series, reference.options);
    OverallPlotAxes axes;
    // The bands, y 8 to 88 and 104 to 184, are the ones the axis lines and grid of DrawOverallPlot
    // are drawn on.
    axes.vswr = {8, 88, WidenedRange(kOverallVswrRange, vswr)};
    axes.gain = {104, 184, WidenedRange(kOverallGainRange, gain)};
    return axes;
}

std::string OverallFrequencyLabel(float fromMHz, float toMHz, int j) {
    const float tenth = static_cast<float>(static_cast<float>(j) * (toMHz - fromMHz)) / 10.0f;
    const float f = fromMHz + tenth;
    const double to = toMHz;
    if (to >= 999.99) return FormatMask(f, "####.0");
    if (to >= 100.0 && to <= 999.98) return FormatMask(f, "###.00");
    if (to >= 10.0 && to <= 99.999) return FormatMask(f, "##.000");
    if (to < 10.0) return FormatMask(f, "#.0000");
    return TrimmedNumberText(f);
}

void DrawOverallPlot(const PlotSource& context, Canvas& canvas) {
    const Options& options = context.options;
    const ResultSeries& series = context.series;
    const OverallPlotAxes axes = OverallAxesFor(context);

    StartPlotPicture(canvas);

    // Eleven labels, j = 0..10, at columns 8j on text rows 12 and 25, one row under each graph.
    for (int j = 0; j <= 10; ++j) {
        const std::string label = OverallFrequencyLabel(series.RangeFromMHz, series.RangeToMHz, j);
        PrintInsideAt(canvas, 12, 8 * j, label);
        PrintInsideAt(canvas, 25, 8 * j, label);
    }
    // Each fixed label is (text row, text column, text).
    ValueLabels(canvas, axes.vswr, kOverallVswrRange, {{0.5, 0, "3"}, {6, 0, "2"}, {11.5, 0, "1"}});
    ValueLabels(canvas, axes.gain, kOverallGainRange, {{13.5, 0, "20"}, {19, 0, "10"}, {24.5, 0, "0"}});

    const PaletteColour axis = PaletteColour::LightBlue;
    // Both graphs start at x 16 and end at x 616.
    GraphLine(canvas, 16, 8, 16, 88, axis);
    GraphLine(canvas, 16, 88, 616, 88, axis);
    GraphLine(canvas, 16, 104, 16, 184, axis);
    GraphLine(canvas, 16, 184, 616, 184, axis);

    PrintAt(canvas, 0, 35, " V.S.W.R. ");
    PrintAt(canvas, 13, 35, options.GainDisplay == 1 ? " MATCHED GAIN dBi" : " MATCHED GAIN dBd");

    // Dotted is set only for the grid and solid is restored after it, so the curves and later
    // lines are solid.
    canvas.SetLineStyle(LineStyle::Dotted);
    const PaletteColour grid = PaletteColour::Grey;
    for (int n = 1; n <= 10; ++n) {
        GraphLine(canvas, 16, 184 - 8 * n, 616, 184 - 8 * n, grid);
        GraphLine(canvas, 16, 88 - 8 * n, 616, 88 - 8 * n, grid);
        // Vertical grid lines every 60 units fall on the tenths of the frequency axis that carry
        // the labels.
        GraphLine(canvas, 16 + 60 * n, 8, 16 + 60 * n, 88, grid);
        GraphLine(canvas, 16 + 60 * n, 104, 16 + 60 * n, 184, grid);
    }
    canvas.SetLineStyle(LineStyle::Solid);

    // The references first: the plot's own curves are drawn over them.
    for (const PlotReference& reference : context.references) {
        const std::vector<float> freqs = SweepFrequencies(reference.series.RangeFromMHz, reference.series.RangeToMHz);
        // A reference's points are placed by their frequency on this plot's own range, so a
        // reference swept over another range lines up by frequency. Points outside this range get
        // no x and break its curves.
        auto xOf = [&](size_t k) {
            return FrequencyX(freqs[k], series.RangeFromMHz, series.RangeToMHz, kOverallX0, kOverallStepX * kSweepSteps);
        };
        ForEachEngineColumns(reference.series, reference.options, [&](const EngineColumns& columns) {
            DrawEngineCurves(canvas, axes, reference.colour, columns, freqs.size(), xOf);
        });
    }

    const size_t points = SweepFrequencies(series.RangeFromMHz, series.RangeToMHz).size();
    // The plot's own point k always lies on the axis, at 16 + 12k.
    auto pointX = [](size_t k) -> std::optional<double> { return kOverallX0 + kOverallStepX * static_cast<double>(k); };
    // The nec flag passed with each colour chooses which columns are drawn in it.
    ForEachSweepEngine(canvas, options, [&](PaletteColour colour, bool nec) {
        DrawEngineCurves(canvas, axes, colour, nec ? NecColumns(series) : ClassicColumns(series), points, pointX);
    });

    canvas.SetTextColour(PaletteColour::Black);
    PrintAt(canvas, 26, 20, context.design.Title);
    PrintAt(canvas, 27, 20, "ELEMIRA Version 5.0   -   QZ0TRX ");
    PrintAt(canvas, 27, 60, context.design.MatchType);
    // The legend's right end is two units short of the picture's width, with its first line at the
    // top and 250 units of room.
    DrawReferenceLegend(canvas, context.references, {kPlotWidthUnits - 2, 0.0, false, 250.0});
}

}  // namespace elemira
