#include "plots/smith_chart.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/number_text.h"
#include "core/sweep_points.h"
#include "plots/graph_drawing.h"
#include "plots/sweep_plot.h"

namespace elemira {

namespace {

constexpr double kPi = 3.141592653589793;

// The normalised resistances and reactances of the grid, as on a printed
// chart of this size.
constexpr std::array<double, 5> kGridValues = {0.2, 0.5, 1.0, 2.0, 5.0};

// Reflection coefficient of z = r + jx (normalised): (z - 1) / (z + 1).
struct Gamma {
    double re = 0.0, im = 0.0;
};

Gamma GammaOf(double r, double x) {
    const double den = (r + 1) * (r + 1) + x * x;
    return {((r * r + x * x) - 1) / den, 2 * x / den};
}

double PictureX(const SmithLayout& l, double re) { return l.centreX + l.radius * re; }
double PictureY(const SmithLayout& l, double im) { return l.centreY - l.radius * im * kPlotPictureAspect; }

void DrawGrid(Canvas& canvas, const SmithLayout& l) {
    const PaletteColour grid = PaletteColour::Grey;
    canvas.SetLineStyle(LineStyle::Dotted);
    for (const double r : kGridValues) {
        // Constant resistance r: centre r/(r+1) on the real axis, radius 1/(r+1).
        canvas.Circle(PictureX(l, r / (r + 1)), l.centreY, l.radius / (r + 1), grid);
    }
    for (const double x : kGridValues) {
        // Constant reactance +-x: centre (1, +-1/x), radius 1/x; the part
        // inside the rim runs from the rim point of r = 0 to the point 1 + j0.
        const Gamma rim = GammaOf(0.0, x);
        const double b = 1.0 / x;
        const double cx = PictureX(l, 1.0);
        double up = std::atan2(rim.im - b, rim.re - 1.0);
        if (up < 0) up += 2 * kPi;
        canvas.Arc(cx, PictureY(l, b), l.radius * b, up, 1.5 * kPi, grid);
        canvas.Arc(cx, PictureY(l, -b), l.radius * b, 0.5 * kPi, 2 * kPi - up, grid);
    }
    canvas.SetLineStyle(LineStyle::Solid);

    // The rim (r = 0) and the real axis (x = 0), as the plots draw their axes.
    const PaletteColour axis = PaletteColour::LightBlue;
    canvas.Circle(l.centreX, l.centreY, l.radius, axis);
    canvas.Line(PictureX(l, -1.0), l.centreY, PictureX(l, 1.0), l.centreY, axis);

    // VSWR 2: |gamma| = 1/3 around the centre.
    canvas.SetLineStyle(LineStyle::Dotted);
    canvas.Circle(l.centreX, l.centreY, l.radius / 3.0, PaletteColour::Red);
    canvas.SetLineStyle(LineStyle::Solid);
}

// A text with its top left corner at (x, y), moved left by its width when
// it should end there.
void PrintText(Canvas& canvas, double x, double y, const std::string& text, bool endAtX = false) {
    canvas.SetPrintPosition(endAtX ? x - canvas.TextWidth(text) : x, y);
    canvas.Print(text);
}

std::string GridText(double v) { return v < 1.0 ? FormatMask(v, "0.0") : FormatMask(v, "0"); }

void DrawGridLabels(Canvas& canvas, const SmithLayout& l) {
    canvas.SetFontSize(7);
    canvas.SetTextColour(PaletteColour::Grey);
    const double h = canvas.TextHeight("H");
    for (const double r : kGridValues)
        PrintText(canvas, PictureX(l, (r - 1) / (r + 1)) + 2, l.centreY - h, GridText(r));
    for (const double x : kGridValues) {
        for (const int sign : {1, -1}) {
            const Gamma rim = GammaOf(0.0, sign * x);
            const double px = PictureX(l, rim.re * 1.04);
            const double py = PictureY(l, rim.im * 1.04) - (sign > 0 ? h : 0.0);
            PrintText(canvas, px, py, (sign > 0 ? "+j" : "-j") + GridText(x), rim.re < 0);
        }
    }
    canvas.SetTextColour(PaletteColour::Black);
    canvas.SetFontSize(8);
}

using Column = std::array<float, kMaxSweepPoints>;
using StatusColumn = std::array<SweepPointStatus, kMaxSweepPoints>;

// One engine's curve: joined points, broken where a point has no value or
// falls off the chart, dotted towards unreliable points; the first and last
// points drawn get their frequency, and the design frequency its mark.
void DrawCurve(Canvas& canvas, const SmithLayout& l, const PlotSource& source, const ResultSeries& s,
               PaletteColour colour, const Column& r, const Column& x, const StatusColumn* status, double z0,
               double textRowOffset, bool marks = true) {
    const std::vector<float> freqs = SweepFrequencies(s.RangeFromMHz, s.RangeToMHz);
    const char* mask = SweepLabelMask(s.RangeToMHz);
    bool penDown = false, previousUnreliable = false;
    SmithPointXY previous;
    int first = -1, last = -1;
    std::vector<std::optional<SmithPointXY>> at(freqs.size());
    for (size_t k = 0; k < freqs.size() && k < r.size(); ++k) {
        const SweepPointStatus state = PointStatus(status, k);
        if (HasValue(state)) at[k] = SmithPoint(l, r[k], x[k], z0);
        if (!at[k]) {
            penDown = false;
            continue;
        }
        const bool unreliable = state == SweepPointStatus::Unreliable;
        if (penDown) {
            if (unreliable || previousUnreliable) canvas.SetLineStyle(LineStyle::Dotted);
            canvas.Line(previous.x, previous.y, at[k]->x, at[k]->y, colour);
            canvas.SetLineStyle(LineStyle::Solid);
        } else {
            canvas.Point(at[k]->x, at[k]->y, colour);
        }
        penDown = true;
        previous = *at[k];
        previousUnreliable = unreliable;
        if (first < 0) first = static_cast<int>(k);
        last = static_cast<int>(k);
    }
    if (first < 0 || !marks) return;

    // Band ends: a small square on the point and its frequency beside it.
    canvas.SetTextColour(colour);
    canvas.SetFontSize(7);
    for (const int k : {first, last}) {
        const SmithPointXY p = *at[static_cast<size_t>(k)];
        canvas.Box(p.x - 2, p.y - 2, p.x + 2, p.y + 2, colour);
        std::string text = FormatMask(freqs[static_cast<size_t>(k)], mask);
        while (!text.empty() && text.front() == ' ') text.erase(0, 1);
        PrintText(canvas, p.x + 5, p.y + 2 + textRowOffset, text);
    }
    canvas.SetFontSize(8);

    // The design frequency: between the two points around it, the impedance
    // taken as changing linearly with frequency.
    const float f0 = source.design.FrequencyMHz;
    for (size_t k = 0; k + 1 < freqs.size(); ++k) {
        if (!(freqs[k] <= f0 && f0 <= freqs[k + 1]) || !at[k] || !at[k + 1]) continue;
        const double t = (static_cast<double>(f0) - freqs[k]) / (static_cast<double>(freqs[k + 1]) - freqs[k]);
        const double rr = r[k] + t * (static_cast<double>(r[k + 1]) - r[k]);
        const double xx = x[k] + t * (static_cast<double>(x[k + 1]) - x[k]);
        if (const auto p = SmithPoint(l, rr, xx, z0)) {
            canvas.Circle(p->x, p->y, 4.0, colour);
            canvas.Circle(p->x, p->y, 2.0, colour);
        }
        break;
    }
    canvas.SetTextColour(PaletteColour::Black);
}

}  // namespace

float SmithReferenceOhm(const PlotSource& source) {
    const float z0 = source.design.LineImpedance;
    return z0 > 0.0f && std::isfinite(z0) ? z0 : 50.0f;
}

std::optional<SmithPointXY> SmithPoint(const SmithLayout& layout, double rOhm, double xOhm, double z0Ohm) {
    if (!std::isfinite(rOhm) || !std::isfinite(xOhm) || !(z0Ohm > 0) || rOhm < 0) return std::nullopt;
    const Gamma g = GammaOf(rOhm / z0Ohm, xOhm / z0Ohm);
    if (!std::isfinite(g.re) || !std::isfinite(g.im)) return std::nullopt;
    return SmithPointXY{PictureX(layout, g.re), PictureY(layout, g.im)};
}

void DrawSmithChart(const PlotSource& source, Canvas& canvas) {
    const SmithLayout l;
    const ResultSeries& s = source.series;
    const float z0 = SmithReferenceOhm(source);

    StartPlotPicture(canvas);
    DrawGrid(canvas, l);
    DrawGridLabels(canvas, l);

    // The key on the right, in the text cells of the other plots.
    const char* mask = SweepLabelMask(s.RangeToMHz);
    auto trimmed = [](std::string t) {
        while (!t.empty() && t.front() == ' ') t.erase(0, 1);
        return t;
    };
    PrintAt(canvas, 1, 56, "Zin normalised to " + trimmed(FormatMask(z0, "###0.0")) + " ohms");
    PrintAt(canvas, 3, 56, "From " + trimmed(FormatMask(s.RangeFromMHz, mask)) + " MHz");
    PrintAt(canvas, 4, 56, "To   " + trimmed(FormatMask(s.RangeToMHz, mask)) + " MHz");
    PrintAt(canvas, 6, 56, "(o) Design " + trimmed(FormatMask(source.design.FrequencyMHz, mask)) + " MHz");
    canvas.SetTextColour(PaletteColour::Red);
    PrintAt(canvas, 8, 56, "... VSWR 2");
    canvas.SetTextColour(PaletteColour::Black);

    // The references first, their curves without marks: the plot's own are
    // drawn over them.
    for (const PlotReference& reference : source.references) {
        const ResultSeries& held = reference.series;
        if (DrawsClassicSweep(reference.options))
            DrawCurve(canvas, l, source, held, reference.colour, held.ClassicSweepR, held.ClassicSweepX,
                      &held.ClassicSweepStatus, z0, 0.0, false);
        if (DrawsNecSweep(reference.options))
            DrawCurve(canvas, l, source, held, reference.colour, held.NecSweepR, held.NecSweepX, nullptr, z0, 0.0,
                      false);
    }
    ForEachSweepEngine(canvas, source.options, [&](PaletteColour colour, bool nec) {
        if (nec)
            DrawCurve(canvas, l, source, s, colour, s.NecSweepR, s.NecSweepX, nullptr, z0, 10.0);
        else
            DrawCurve(canvas, l, source, s, colour, s.ClassicSweepR, s.ClassicSweepX, &s.ClassicSweepStatus, z0, 0.0);
    });
    DrawReferenceLegend(canvas, source.references, {kPlotWidthUnits - 2, 10 * canvas.TextHeight("H"), false, 230.0});

    canvas.SetTextColour(PaletteColour::Black);
    PrintAt(canvas, 26, 20, source.design.Title);
    PrintAt(canvas, 27, 20, "ELEMIRA Version 5.0   -   QZ0TRX ");
}

}  // namespace elemira
