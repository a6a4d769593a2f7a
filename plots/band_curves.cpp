#include "plots/band_curves.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "plots/graph_drawing.h"

namespace elemira {

namespace {

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

struct Graph {
    double top, bottom, low, high;
    double Y(double v) const { return bottom - (bottom - top) * std::clamp((v - low) / (high - low), 0.0, 1.0); }
};

double X(const std::vector<float>& mhz, std::size_t i) {
    if (mhz.size() < 2 || !(mhz.back() > mhz.front())) return 0.5 * (kCurvesLeft + kCurvesRight);
    return kCurvesLeft + (kCurvesRight - kCurvesLeft) * (mhz[i] - mhz.front()) / (mhz.back() - mhz.front());
}

void PrintText(Canvas& canvas, double x, double y, const std::string& text) {
    canvas.SetPrintPosition(x, y);
    canvas.Print(text);
}

// The graph's frame and caption, and its scale when it has values to show.
void Frame(Canvas& canvas, const Graph& g, const std::string& caption, int decimals, bool scaled) {
    canvas.SetLineStyle(LineStyle::Solid);
    canvas.Box(kCurvesLeft, g.top, kCurvesRight, g.bottom, PaletteColour::Black);
    canvas.SetTextColour(PaletteColour::Black);
    PrintText(canvas, kCurvesLeft, g.top - 16.0, caption);
    if (!scaled) return;
    const std::string high = Fixed(g.high, decimals);
    const std::string low = Fixed(g.low, decimals);
    PrintText(canvas, kCurvesLeft - 6.0 - canvas.TextWidth(high), g.top - 5.0, high);
    PrintText(canvas, kCurvesLeft - 6.0 - canvas.TextWidth(low), g.bottom - 8.0, low);
}

// One curve: a line between neighbouring points, a dot for a lone one.
void Curve(Canvas& canvas, const Graph& g, const std::vector<float>& mhz, const std::vector<float>& values,
           PaletteColour colour, LineStyle style) {
    const std::size_t n = std::min(mhz.size(), values.size());
    if (n == 0) return;
    canvas.SetLineStyle(style);
    if (n == 1) canvas.Point(X(mhz, 0), g.Y(values[0]), colour);
    for (std::size_t i = 1; i < n; ++i)
        canvas.Line(X(mhz, i - 1), g.Y(values[i - 1]), X(mhz, i), g.Y(values[i]), colour);
    canvas.SetLineStyle(LineStyle::Solid);
}

std::vector<float> Joined(const std::vector<float>& a, const std::vector<float>& b) {
    std::vector<float> all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}

}  // namespace

std::pair<double, double> CurveRange(const std::vector<float>& values, double floor, double step) {
    double lo = INFINITY, hi = -INFINITY;
    for (const float v : values) {
        if (!std::isfinite(v)) continue;
        lo = std::min(lo, static_cast<double>(v));
        hi = std::max(hi, static_cast<double>(v));
    }
    if (!(lo <= hi)) return {floor, floor + step};
    lo = std::max(floor, std::floor(lo / step) * step);
    hi = std::ceil(hi / step) * step;
    if (!(hi > lo)) hi = lo + step;
    return {lo, hi};
}

void DrawBandCurves(Canvas& canvas, const BandCurvesData& d) {
    StartPlotPicture(canvas);
    // A VSWR off the scale shows at its top: the graph stays readable near 1.
    std::vector<float> vswr;
    for (const float v : Joined(Joined(d.startVswr, d.bestVswr), {d.maxVswr})) vswr.push_back(std::min(v, 5.0f));
    const auto [gainLow, gainHigh] = CurveRange(Joined(d.startGainDb, d.bestGainDb), -1000.0, 0.5);
    const auto [vswrLow, vswrHigh] = CurveRange(vswr, 1.0, 0.25);
    const Graph gain{kGainTop, kGainBottom, gainLow, gainHigh};
    const Graph swr{kVswrTop, kVswrBottom, vswrLow, vswrHigh};
    const bool known = !d.startGainDb.empty() || !d.bestGainDb.empty();
    Frame(canvas, gain, "Gain " + d.gainUnit, 1, known);
    Frame(canvas, swr, "VSWR", 2, known);

    if (d.maxVswr > 0.0f && !d.mhz.empty())
        Curve(canvas, swr, {d.mhz.front(), d.mhz.back()}, {d.maxVswr, d.maxVswr}, PaletteColour::Black,
              LineStyle::Dotted);
    Curve(canvas, gain, d.mhz, d.startGainDb, PaletteColour::Grey, LineStyle::Dotted);
    Curve(canvas, swr, d.mhz, d.startVswr, PaletteColour::Grey, LineStyle::Dotted);
    Curve(canvas, gain, d.mhz, d.bestGainDb, PaletteColour::LightBlue, LineStyle::Solid);
    Curve(canvas, swr, d.mhz, d.bestVswr, PaletteColour::LightRed, LineStyle::Solid);

    canvas.SetTextColour(PaletteColour::Black);
    if (!d.mhz.empty()) {
        const std::string from = Fixed(d.mhz.front(), 3) + " MHz";
        const std::string to = Fixed(d.mhz.back(), 3) + " MHz";
        PrintText(canvas, kCurvesLeft, kVswrBottom + 6.0, from);
        PrintText(canvas, kCurvesRight - canvas.TextWidth(to), kVswrBottom + 6.0, to);
    }
    canvas.SetTextColour(PaletteColour::Grey);
    PrintText(canvas, kCurvesRight - 170.0, kGainTop - 16.0, "start");
    canvas.SetTextColour(PaletteColour::LightBlue);
    PrintText(canvas, kCurvesRight - 110.0, kGainTop - 16.0, "best so far");
    canvas.SetTextColour(PaletteColour::Black);
}

}  // namespace elemira
