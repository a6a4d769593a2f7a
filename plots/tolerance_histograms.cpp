#include "plots/tolerance_histograms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/number_text.h"

namespace elemira {

namespace {

constexpr const char* kSign = "\u00b1";

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Decimals enough to tell the axis labels apart.
int AxisDecimals(const QuantitySpread& s) {
    const double span = s.highEdge - s.lowEdge;
    if (!(span > 0.0)) return 2;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(span))) + 2, 1, 3);
}

double XOf(const QuantitySpread& s, double left, double value) {
    const double span = s.highEdge - s.lowEdge;
    if (!(span > 0.0)) return left + kPanelWidth / 2.0;
    return left + kPanelWidth * std::clamp((value - s.lowEdge) / span, 0.0, 1.0);
}

void PrintText(Canvas& canvas, double x, double y, const std::string& text) {
    canvas.SetPrintPosition(x, y);
    canvas.Print(text);
}

void DrawPanel(Canvas& canvas, int k, const QuantitySpread& s, const std::string& caption, int decimals) {
    const double left = PanelLeft(k);
    const double right = left + kPanelWidth;
    canvas.SetTextColour(PaletteColour::Black);
    PrintText(canvas, left, kBarsTop - 24.0, caption);

    const int tallest = *std::max_element(s.counts.begin(), s.counts.end());
    const double binWidth = kPanelWidth / kHistogramBins;
    for (int b = 0; b < kHistogramBins; ++b) {
        if (s.counts[b] == 0 || tallest == 0) continue;
        const double height = (kBarsBottom - kBarsTop) * s.counts[b] / tallest;
        const double x1 = left + b * binWidth;
        canvas.Bar(x1 + 0.5, kBarsBottom - height, x1 + binWidth - 0.5, kBarsBottom, PaletteColour::LightBlue);
    }
    canvas.Line(left, kBarsBottom, right, kBarsBottom, PaletteColour::Black);
    canvas.Line(left, kBarsTop, left, kBarsBottom, PaletteColour::Grey);
    PrintText(canvas, left + 3.0, kBarsTop - 8.0, std::to_string(tallest) + (tallest == 1 ? " build" : " builds"));
    if (s.offScale > 0) {
        const std::string off = std::to_string(s.offScale) + " off scale";
        canvas.SetTextColour(PaletteColour::Red);
        PrintText(canvas, right - canvas.TextWidth(off), kBarsTop - 8.0, off);
        canvas.SetTextColour(PaletteColour::Black);
    }

    // The 5 % line dotted, the design's own value solid red over the bars.
    canvas.SetLineStyle(LineStyle::Dotted);
    const double p5 = XOf(s, left, s.p5);
    canvas.Line(p5, kBarsTop, p5, kBarsBottom, PaletteColour::Black);
    canvas.SetLineStyle(LineStyle::Solid);
    const double nominal = XOf(s, left, s.nominal);
    canvas.Line(nominal, kBarsTop - 6.0, nominal, kBarsBottom + 4.0, PaletteColour::LightRed);
    canvas.Line(nominal + 1.0, kBarsTop - 6.0, nominal + 1.0, kBarsBottom + 4.0, PaletteColour::LightRed);

    const int axis = AxisDecimals(s);
    const std::string low = Fixed(s.lowEdge, axis);
    const std::string middle = Fixed(0.5 * (s.lowEdge + s.highEdge), axis);
    const std::string high = Fixed(s.highEdge, axis);
    PrintText(canvas, left, kBarsBottom + 6.0, low);
    PrintText(canvas, left + 0.5 * (kPanelWidth - canvas.TextWidth(middle)), kBarsBottom + 6.0, middle);
    PrintText(canvas, right - canvas.TextWidth(high), kBarsBottom + 6.0, high);
    canvas.Line(left + 0.5 * kPanelWidth, kBarsBottom, left + 0.5 * kPanelWidth, kBarsBottom + 3.0, PaletteColour::Black);

    const double figures = kBarsBottom + 26.0;
    const double line = canvas.TextHeight("H") + 1.0;
    const auto row = [&](int i, const char* name, float value, PaletteColour colour) {
        canvas.SetTextColour(colour);
        PrintText(canvas, left, figures + i * line, PadRight(name, 9) + Fixed(value, decimals));
    };
    row(0, "Nominal", s.nominal, PaletteColour::LightRed);
    row(1, "Median", s.median, PaletteColour::Black);
    row(2, "5 %", s.p5, PaletteColour::Black);
    row(3, "Worst", s.worst, PaletteColour::Black);
    canvas.SetTextColour(PaletteColour::Black);
}

// "0.5" rather than the bare ".5" of the number texts: a tolerance is read
// off a ruler.
std::string MmText(float mm) {
    std::string text = TrimmedNumberText(mm);
    if (!text.empty() && text.front() == '.') text.insert(0, "0");
    return text;
}

}  // namespace

std::string ToleranceHeading(const ToleranceSummary& s) {
    return std::to_string(s.trials) + " builds, lengths " + kSign + MmText(s.lengthToleranceMm) +
           " mm, spacings " + kSign + MmText(s.spacingToleranceMm) + " mm, seed " + std::to_string(s.seed);
}

std::string ToleranceBuildsLine(const ToleranceSummary& s) {
    std::string text = std::to_string(s.Computed()) + " computed, ";
    if (s.Failed() == 0) return text + "none failed";
    std::vector<std::string> causes;
    if (s.failedSpacings > 0) causes.push_back(std::to_string(s.failedSpacings) + " spacings crossing");
    if (s.failedLengths > 0) causes.push_back(std::to_string(s.failedLengths) + " length at 0");
    if (s.failedModel > 0) causes.push_back(std::to_string(s.failedModel) + " model refused");
    text += std::to_string(s.Failed()) + " failed (";
    for (size_t i = 0; i < causes.size(); ++i) text += (i ? ", " : "") + causes[i];
    return text + ")";
}

void DrawToleranceHistograms(Canvas& canvas, const ToleranceSummary& s, const std::string& title) {
    canvas.SetScale(640.0, 400.0);
    canvas.SetLineStyle(LineStyle::Solid);
    canvas.SetFontSize(8.0);
    canvas.SetTextColour(PaletteColour::Black);
    canvas.Clear();
    PrintText(canvas, 16.0, 4.0, title.empty() ? std::string("Tolerance analysis") : "Tolerance analysis: " + title);
    // Three lines, so a long list of failed builds never runs off the picture.
    const double line = canvas.TextHeight("H");
    PrintText(canvas, 16.0, 4.0 + line, ToleranceHeading(s));
    if (s.Failed() > 0) canvas.SetTextColour(PaletteColour::Red);
    PrintText(canvas, 16.0, 4.0 + 2.0 * line, ToleranceBuildsLine(s));
    canvas.SetTextColour(PaletteColour::Black);

    const std::string feed = s.lineOhm > 0.0f ? TrimmedNumberText(s.lineOhm) + " ohm" : std::string("line");
    DrawPanel(canvas, 0, s.gain, std::string("Gain ") + (s.gainDbi ? "dBi" : "dBd"), 2);
    DrawPanel(canvas, 1, s.fb, "F/B dB", 2);
    DrawPanel(canvas, 2, s.vswr, "VSWR on " + feed + (s.matched ? " (matched)" : ""), 3);
    canvas.SetTextColour(PaletteColour::LightRed);
    PrintText(canvas, 16.0, 382.0, "red: the design as drawn");
    canvas.SetTextColour(PaletteColour::Black);
    PrintText(canvas, 16.0 + canvas.TextWidth("red: the design as drawn   "), 382.0,
              "dotted: 5 % of the builds are worse");
}

}  // namespace elemira
