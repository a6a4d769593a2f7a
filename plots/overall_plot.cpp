#include "plots/overall_plot.h"

#include <array>

#include "core/number_text.h"
#include "plots/linear_plot.h"
#include "plots/sweep_points.h"

namespace elemira {

namespace {

// One curve of a graph: a value is inside when low <= value <= high (or
// low < value when the low end is open); its graph y is offset - slope*value.
// Points inside are joined; the segment to a point outside ends at the band
// edge and the pen lifts; the next point inside starts again with a dot.
class ValueCurve {
public:
    struct Band {
        float low, high;
        bool lowOpen;
        double top, bottom;  // graph y of the band
        double offset, slope;
    };

    ValueCurve(Canvas& canvas, PaletteColour colour, Band band)
        : canvas_(canvas), colour_(colour), band_(band) {}

    void Add(double x, float value) {
        const double s = kGraphToPictureY;
        const bool aboveLow = band_.lowOpen ? value > band_.low : value >= band_.low;
        const double y = band_.offset - band_.slope * value;
        if (aboveLow && value <= band_.high) {
            if (penDown_) {
                canvas_.Line(xp_, s * yp_, x, s * y, colour_);
            } else {
                canvas_.Point(x, s * y, colour_);
                penDown_ = true;
            }
            xp_ = x;
            yp_ = y;
        } else if (penDown_) {
            const double edge = y >= band_.top ? band_.bottom : band_.top;
            // A last inside point on the edge itself (a vanishing gain just
            // above 0) meets the edge there.
            const double xc = yp_ == y ? x : xp_ - (xp_ - x) * (yp_ - edge) / (yp_ - y);
            canvas_.Line(xp_, s * yp_, xc, s * edge, colour_);
            penDown_ = false;
        }
    }

private:
    Canvas& canvas_;
    PaletteColour colour_;
    Band band_;
    bool penDown_ = false;
    double xp_ = 0.0, yp_ = 0.0;
};

constexpr ValueCurve::Band kVswrBand{1.0f, 3.0f, false, 8.0, 88.0, 88.0 + 40.0, 40.0};
constexpr ValueCurve::Band kGainBand{0.0f, 20.0f, true, 104.0, 184.0, 184.0, 4.0};

void GraphLine(Canvas& canvas, double x1, double y1, double x2, double y2, PaletteColour colour) {
    canvas.Line(x1, kGraphToPictureY * y1, x2, kGraphToPictureY * y2, colour);
}

using SweepSeries = std::array<float, kMaxSweepPoints>;

void DrawEngineCurves(Canvas& canvas, const ResultSeries& series, PaletteColour colour,
                      const SweepSeries& gain, const SweepSeries& vswr) {
    ValueCurve gainCurve(canvas, colour, kGainBand);
    ValueCurve vswrCurve(canvas, colour, kVswrBand);
    const size_t points = SweepFrequencies(series.RangeFromMHz, series.RangeToMHz).size();
    for (size_t k = 0; k < points && k < gain.size(); ++k) {
        const double x = 16.0 + 12.0 * static_cast<double>(k);
        gainCurve.Add(x, gain[k]);
        vswrCurve.Add(x, vswr[k]);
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

void DrawOverallPlot(const AppContext& context, Canvas& canvas) {
    const Options& options = context.options;
    const ResultSeries& series = context.series;

    canvas.Clear();
    canvas.SetScale(kPlotWidthUnits, kPlotHeightUnits);
    canvas.SetLineStyle(LineStyle::Solid);
    canvas.SetTextColour(PaletteColour::Black);
    canvas.SetFontSize(8);

    for (int j = 0; j <= 10; ++j) {
        const std::string label = OverallFrequencyLabel(series.RangeFromMHz, series.RangeToMHz, j);
        PrintAt(canvas, 12, 8 * j, label);
        PrintAt(canvas, 25, 8 * j, label);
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

    const int16_t engine = options.SweepEngine;
    if (engine == 0 || engine == 2) {
        canvas.SetTextColour(PaletteColour::Blue);
        PrintAt(canvas, 26, 4, " Classic");
        canvas.SetTextColour(PaletteColour::Black);
        DrawEngineCurves(canvas, series, PaletteColour::Blue, series.ClassicSweepGain,
                         series.ClassicOverallVSWR);
    }
    if (engine == 1 || engine == 2) {
        canvas.SetTextColour(PaletteColour::Green);
        PrintAt(canvas, 26, 60, " Nec 2 (" + NumberText(static_cast<int>(options.SegmentsPerElement)) + ")");
        canvas.SetTextColour(PaletteColour::Black);
        DrawEngineCurves(canvas, series, PaletteColour::Green, series.NecSweepGain,
                         series.NecOverallVSWR);
    }

    canvas.SetTextColour(PaletteColour::Black);
    PrintAt(canvas, 26, 20, context.design.Title);
    PrintAt(canvas, 27, 20, "ELEMIRA Version 5.0   -   QZ0TRX ");
    PrintAt(canvas, 27, 60, context.design.MatchType);
}

}  // namespace elemira
