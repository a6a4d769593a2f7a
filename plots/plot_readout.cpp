/*
 * Turns a point of a plot picture into status-bar text by undoing each plot's layout: the polar
 * radius law, the linear plot's 3 units per degree and per dB, the response graphs' frequency axis
 * and band scales, and the Smith chart's reflection plane. Each readout gives nothing off its
 * graph. Otherwise it appends the curves' own values at the nearest pattern or sweep point,
 * through PatternCurveValues or CurveValues, which print only the engines and planes the options
 * draw. PlotReadout rejects non-finite coordinates before dispatching by kind.
 */
#include "plots/plot_readout.h"

#include <array>
#include <cmath>
#include <vector>

#include "core/number_text.h"
#include "core/sweep_points.h"
#include "plots/graph_drawing.h"
#include "plots/overall_plot.h"
#include "plots/polar_plot.h"
#include "plots/smith_chart.h"
#include "plots/sweep_plot.h"

namespace elemira {

namespace {

constexpr double kPi = 3.141592653589793;
using Levels = std::array<float, 251>;
using Column = std::array<float, kMaxSweepPoints>;

// Only leading spaces are removed; trailing ones stay.
std::string Trim(std::string text) {
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}

std::string Fixed(double value, const char* mask) { return Trim(FormatMask(value, mask)); }

// "Classic -4.1 dB, Nec 2 -4.0 dB": the level of each curve drawn of this
// plane at the pattern point nearest the angle; "" when none is drawn.
std::string PatternCurveValues(const PlotSource& source, double degrees, bool hPlane) {
    // Pattern points lie 0.75 degrees apart. Example: 45.4 degrees gives 60.53, which rounds to
    // point 61 (45.75 degrees).
    const int j = static_cast<int>(std::lround(degrees / 0.75));
    if (j < 0 || j >= kPatternPoints) return "";
    const int16_t engine = source.options.PatternEngine;
    const int16_t plane = source.options.PatternPlane;
    // As read here, PatternPlane 0 draws E only, 1 H only and 2 both; PatternEngine is read the
    // same way for Classic, NEC and both.
    const bool planeDrawn = hPlane ? plane == 1 || plane == 2 : plane == 0 || plane == 2;
    if (!planeDrawn) return "";
    std::string text;
    auto add = [&](const char* name, const Levels& levels) {
        if (!text.empty()) text += ", ";
        // Levels are stored with 60 as the forward gain, so 55.9 reads as -4.1 dB.
        text += std::string(name) + " " + Fixed(static_cast<double>(levels[j]) - 60.0, "##0.0") + " dB";
    };
    const ResultSeries& s = source.series;
    if (engine == 0 || engine == 2) add("Classic", hPlane ? s.ClassicPatternH : s.ClassicPatternE);
    if (engine == 1 || engine == 2) add("Nec 2", hPlane ? s.NecPatternH : s.NecPatternE);
    return text;
}

std::string AngleAndLevel(double degrees, double levelDb) {
    const std::string level = levelDb <= -60.0 ? "below -60 dB" : Fixed(levelDb, "##0.0") + " dB";
    return Fixed(degrees, "##0.0") + "°  " + level;
}

std::optional<std::string> PolarReadout(const PlotSource& source, double x, double y) {
    // The picture is split halfway between the two polar centres: a point left of that middle
    // reads on the H plane.
    const bool hPlane = x < (kPolarCentreXH + kPolarCentreXE) / 2.0;
    const double dx = x - (hPlane ? kPolarCentreXH : kPolarCentreXE);
    // Dividing by the picture aspect undoes the vertical scaling, so r is in the same units as the
    // polar radius.
    const double dy = (kPolarCentreY - y) / kPlotPictureAspect;
    const double r = std::hypot(dx, dy);
    if (r > kPolarOuterRadius) return std::nullopt;
    // With |dx|, both sides of a pattern fold onto one half: 0 degrees is straight up and 180 is
    // straight down.
    const double degrees = std::atan2(std::fabs(dx), dy) * 180.0 / kPi;
    // The inverse of PolarRadius.
    double level = 0.0;
    if (source.options.GraphType == 0)
        level = r > 0.0 ? 60.0 - 2.0 * std::log(r / kPolarOuterRadius) / std::log(0.89) : 0.0;
    else
        level = 60.0 * r / kPolarOuterRadius;
    std::string text = std::string(hPlane ? "H plane  " : "E plane  ") + AngleAndLevel(degrees, level - 60.0);
    if (const std::string curves = PatternCurveValues(source, degrees, hPlane); !curves.empty()) text += "   " + curves;
    return text;
}

std::optional<std::string> LinearReadout(const PlotSource& source, double x, double y) {
    const double gy = y / kGraphToPictureY;
    // The graph spans x 50..590, 0 to 180 degrees, and graph y 4..184, 0 to 60 dB down. Example: x
    // 320, gy 34 reads 90 degrees at -10 dB.
    if (x < 50.0 || x > 590.0 || gy < 4.0 || gy > 184.0) return std::nullopt;
    const double degrees = (x - 50.0) / 3.0;
    const double depth = (gy - 4.0) / 3.0;
    std::string text = AngleAndLevel(degrees, -depth);
    if (const std::string e = PatternCurveValues(source, degrees, false); !e.empty()) text += "   E: " + e;
    if (const std::string h = PatternCurveValues(source, degrees, true); !h.empty()) text += "   H: " + h;
    return text;
}

// The frequency at a graph x of a response whose points start at x0, step
// apart; and the index of the nearest point.
struct FrequencyAt {
    double mhz = 0.0;
    size_t point = 0;
};

// t is the fraction along an axis of step × kSweepSteps units, and the frequency is interpolated
// linearly on it. The point index is rounded, then clamped to the last frequency so a short sweep
// is not read past. A sweep without frequencies gives nothing.
std::optional<FrequencyAt> FrequencyOn(const ResultSeries& s, double x, double x0, double step) {
    const std::vector<float> freqs = SweepFrequencies(s.RangeFromMHz, s.RangeToMHz);
    if (freqs.empty()) return std::nullopt;
    const double t = (x - x0) / (step * kSweepSteps);
    if (t < 0.0 || t > 1.0) return std::nullopt;
    FrequencyAt at;
    at.mhz = s.RangeFromMHz + t * (static_cast<double>(s.RangeToMHz) - s.RangeFromMHz);
    const long k = std::lround((x - x0) / step);
    at.point = static_cast<size_t>(std::min<long>(std::max<long>(k, 0), static_cast<long>(freqs.size()) - 1));
    return at;
}

std::string Mhz(const ResultSeries& s, double mhz) { return Fixed(mhz, SweepLabelMask(s.RangeToMHz)) + " MHz"; }

// The curves' values at point k: " Classic 7.05" for each engine drawn.
std::string CurveValues(const PlotSource& source, size_t k, const Column& classic, const Column& nec,
                        const char* mask) {
    std::string text;
    // The status comes only from the Classic columns: a Classic point without values prints "left
    // out", while a NEC value is always printed.
    const SweepPointStatus status = PointStatus(&source.series.ClassicSweepStatus, k);
    if (DrawsClassicSweep(source.options))
        text += "   Classic " + (HasValue(status) ? Fixed(classic[k], mask) : std::string("left out"));
    if (DrawsNecSweep(source.options)) text += "   Nec 2 " + Fixed(nec[k], mask);
    return text;
}

std::optional<std::string> SweepReadout(const PlotSource& source, double x, double y) {
    const SweepPlotAxes axes = SweepAxesFor(source);
    const ResultSeries& s = source.series;
    const double gy = y / kGraphToPictureY;
    // A point from half a unit before the right graphs' start belongs to the right pair. It is
    // shifted by the gap between the two origins so both pairs share the left graphs' frequency
    // axis.
    const bool right = x >= kSweepRightX0 - 0.5;
    const std::optional<FrequencyAt> at =
        FrequencyOn(s, right ? x - (kSweepRightX0 - kSweepLeftX0) : x, kSweepLeftX0, kSweepStepX);
    if (!at) return std::nullopt;
    // Graph y 96 divides the top graphs from the bottom ones; a point between or outside the bands
    // is rejected by Inside.
    const bool top = gy <= 96.0;
    const GraphAxis& axis = right ? (top ? axes.r : axes.x) : (top ? axes.gain : axes.fb);
    if (!axis.Inside(gy)) return std::nullopt;
    const std::string gainUnit = source.options.GainDisplay == 1 ? " dBi" : " dBd";
    const char* name = right ? (top ? "R " : "X ") : (top ? "Gain " : "F/B ");
    const std::string unit = right ? " ohms" : (top ? gainUnit : std::string(" dB"));
    const char* mask = right ? "###0.0" : "##0.00";
    // The first value is the cursor's own, read from the axis scale; the curves' values at the
    // nearest point follow it.
    std::string text = Mhz(s, at->mhz) + "   " + name + Fixed(axis.ValueAt(gy), mask) + unit;
    if (right)
        text += top ? CurveValues(source, at->point, s.ClassicSweepR, s.NecSweepR, mask)
                    : CurveValues(source, at->point, s.ClassicSweepX, s.NecSweepX, mask);
    else
        text += top ? CurveValues(source, at->point, s.ClassicSweepGain, s.NecSweepGain, mask)
                    : CurveValues(source, at->point, s.ClassicSweepFB, s.NecSweepFB, mask);
    return text;
}

std::optional<std::string> OverallReadout(const PlotSource& source, double x, double y) {
    const OverallPlotAxes axes = OverallAxesFor(source);
    const ResultSeries& s = source.series;
    const double gy = y / kGraphToPictureY;
    const std::optional<FrequencyAt> at = FrequencyOn(s, x, kOverallX0, kOverallStepX);
    if (!at) return std::nullopt;
    const bool top = gy <= 96.0;
    const GraphAxis& axis = top ? axes.vswr : axes.gain;
    if (!axis.Inside(gy)) return std::nullopt;
    const std::string gainUnit = source.options.GainDisplay == 1 ? " dBi" : " dBd";
    const char* mask = top ? "##0.00" : "##0.00";
    std::string text = Mhz(s, at->mhz) + (top ? "   VSWR " : "   Matched gain ") + Fixed(axis.ValueAt(gy), mask) +
                       (top ? "" : gainUnit);
    text += top ? CurveValues(source, at->point, s.ClassicOverallVSWR, s.NecOverallVSWR, mask)
                : CurveValues(source, at->point, s.ClassicSweepGain, s.NecSweepGain, mask);
    return text;
}

std::optional<std::string> SmithReadout(const PlotSource& source, double x, double y) {
    const SmithLayout l;
    // The point is scaled to a reflection coefficient re + j·im, with the chart's edge as the unit
    // circle.
    const double re = (x - l.centreX) / l.radius;
    const double im = (l.centreY - y) / (l.radius * kPlotPictureAspect);
    const double magnitude = std::hypot(re, im);
    if (magnitude > 1.0) return std::nullopt;
    const double z0 = SmithReferenceOhm(source);
    // z = z0 (1 + gamma) / (1 - gamma)
    const double den = (1.0 - re) * (1.0 - re) + im * im;
    if (!(den > 0.0)) return std::string("open circuit");
    // This expands the formula above: r = z0(1 − |Γ|²)/|1 − Γ|² and x = 2·z0·im/|1 − Γ|². Example:
    // the chart's centre, Γ = 0, gives z0 + j0 and VSWR 1.
    const double r = z0 * (1.0 - re * re - im * im) / den;
    const double xOhm = z0 * 2.0 * im / den;
    const std::string sign = xOhm < 0.0 ? " - j" : " + j";
    std::string text = "Z " + Fixed(r, "###0.0") + sign + Fixed(std::fabs(xOhm), "###0.0") + " ohms   VSWR ";
    // Near the edge the VSWR grows without bound, so from a magnitude of 0.999 on it is given as
    // text; example: a magnitude of 0.5 gives (1.5 / 0.5) = 3.00.
    text += magnitude < 0.999 ? Fixed((1.0 + magnitude) / (1.0 - magnitude), "###0.00") : std::string("very high");
    return text;
}

}  // namespace

std::optional<std::string> PlotReadout(PlotKind kind, const PlotSource& source, double x, double y) {
    // NaN and infinite coordinates stop here, before any readout's arithmetic.
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    switch (kind) {
    case PlotKind::Polar: return PolarReadout(source, x, y);
    case PlotKind::Linear: return LinearReadout(source, x, y);
    case PlotKind::Sweep: return SweepReadout(source, x, y);
    case PlotKind::Overall: return OverallReadout(source, x, y);
    case PlotKind::Smith: return SmithReadout(source, x, y);
    }
    return std::nullopt;
}

}  // namespace elemira
