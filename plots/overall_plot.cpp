#include "plots/overall_plot.h"

#include <array>

#include "core/number_text.h"
#include "plots/graph_drawing.h"
#include "core/sweep_points.h"

namespace elemira {

namespace {

// The bands of the two graphs, in graph units, and the graph y of a value.
constexpr double kVswrTop = 8.0, kVswrBottom = 88.0;
constexpr double kGainTop = 104.0, kGainBottom = 184.0;
double VswrY(float vswr) { return 88.0 - 40.0 * (static_cast<double>(vswr) - 1.0); }
double GainY(float gain) { return 184.0 - 4.0 * static_cast<double>(gain); }

using SweepSeries = std::array<float, kMaxSweepPoints>;
using StatusSeries = std::array<SweepPointStatus, kMaxSweepPoints>;

// status: the points' status, nullptr when every point has values.
void DrawEngineCurves(Canvas& canvas, const ResultSeries& series, PaletteColour colour,
                      const SweepSeries& gain, const SweepSeries& vswr, const StatusSeries* status) {
    BandCurve gainCurve(canvas, colour, kGainTop, kGainBottom);
    BandCurve vswrCurve(canvas, colour, kVswrTop, kVswrBottom);
    const size_t points = SweepFrequencies(series.RangeFromMHz, series.RangeToMHz).size();
    for (size_t k = 0; k < points && k < gain.size(); ++k) {
        const double x = 16.0 + 12.0 * static_cast<double>(k);
        const SweepPointStatus state = PointStatus(status, k);
        if (!HasValue(state)) {
            gainCurve.Break();
            vswrCurve.Break();
            continue;
        }
        const bool dotted = state == SweepPointStatus::Unreliable;
        // A gain of exactly 0 dB counts as outside, like a negative one.
        gainCurve.Add(x, GainY(gain[k]), gain[k] > 0.0f && gain[k] <= 20.0f, dotted);
        vswrCurve.Add(x, VswrY(vswr[k]), vswr[k] >= 1.0f && vswr[k] <= 3.0f, dotted);
    }
}

}  // namespace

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

    StartPlotPicture(canvas);

    for (int j = 0; j <= 10; ++j) {
        const std::string label = OverallFrequencyLabel(series.RangeFromMHz, series.RangeToMHz, j);
        PrintInsideAt(canvas, 12, 8 * j, label);
        PrintInsideAt(canvas, 25, 8 * j, label);
    }
    PrintAt(canvas, 0.5, 0, "3");
    PrintAt(canvas, 6, 0, "2");
    PrintAt(canvas, 11.5, 0, "1");
    PrintAt(canvas, 13.5, 0, "20");
    PrintAt(canvas, 19, 0, "10");
    PrintAt(canvas, 24.5, 0, "0");

    const PaletteColour axis = PaletteColour::LightBlue;
    GraphLine(canvas, 16, 8, 16, 88, axis);
    GraphLine(canvas, 16, 88, 616, 88, axis);
    GraphLine(canvas, 16, 104, 16, 184, axis);
    GraphLine(canvas, 16, 184, 616, 184, axis);

    PrintAt(canvas, 0, 35, " V.S.W.R. ");
    PrintAt(canvas, 13, 35, options.GainDisplay == 1 ? " MATCHED GAIN dBi" : " MATCHED GAIN dBd");

    canvas.SetLineStyle(LineStyle::Dotted);
    const PaletteColour grid = PaletteColour::Grey;
    for (int n = 1; n <= 10; ++n) {
        GraphLine(canvas, 16, 184 - 8 * n, 616, 184 - 8 * n, grid);
        GraphLine(canvas, 16, 88 - 8 * n, 616, 88 - 8 * n, grid);
        GraphLine(canvas, 16 + 60 * n, 8, 16 + 60 * n, 88, grid);
        GraphLine(canvas, 16 + 60 * n, 104, 16 + 60 * n, 184, grid);
    }
    canvas.SetLineStyle(LineStyle::Solid);

    ForEachSweepEngine(canvas, options, [&](PaletteColour colour, bool nec) {
        if (nec)
            DrawEngineCurves(canvas, series, colour, series.NecSweepGain, series.NecOverallVSWR, nullptr);
        else
            DrawEngineCurves(canvas, series, colour, series.ClassicSweepGain, series.ClassicOverallVSWR,
                             &series.ClassicSweepStatus);
    });

    canvas.SetTextColour(PaletteColour::Black);
    PrintAt(canvas, 26, 20, context.design.Title);
    PrintAt(canvas, 27, 20, "ELEMIRA Version 5.0   -   QZ0TRX ");
    PrintAt(canvas, 27, 60, context.design.MatchType);
}

}  // namespace elemira
