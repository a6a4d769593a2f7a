/*
 * Draws the stacking plot of a StackResult: a graph of stack gain against spacing, a polar pattern
 * of the stack, and three summary rows beneath. StackGainRange sets the gain axis once, from the
 * single beam, the ideal stack and every computed curve gain. StackGraphX and StackGraphY map
 * distance and gain into the graph box, and DrawGainGraph uses them for the grid, the reference
 * lines, the curve and the rule-distance mark. The curve must hold at least one point, because its
 * first and last distances set the horizontal scale.
 */
#include "plots/stack_plot.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "plots/graph_drawing.h"

namespace elemira {

namespace {

constexpr double kPi = 3.141592654;

void TextAt(Canvas& canvas, double x, double y, const std::string& text) {
    canvas.SetPrintPosition(x, y);
    canvas.Print(text);
}

// One beam's gain plus 10 log N: what N beams would give with no coupling
// and no overlap of their apertures.
double IdealStackGain(const StackResult& r) { return r.gainSingle + 10.0 * std::log10(static_cast<double>(r.count)); }

std::string Db(double v) { return FormatMask(v, "##0.00"); }
std::string Metres(double v) { return FormatMask(v, "0.00"); }

void DrawGainGraph(Canvas& canvas, const StackResult& r) {
    const StackGainAxis axis = StackGainRange(r);
    const double textHeight = canvas.TextHeight("H");
    canvas.SetTextColour(PaletteColour::Black);
    // The heading sits 2.2 text heights above the graph box.
    TextAt(canvas, kStackGraphLeft, kStackGraphTop - 2.2 * textHeight, "Stack gain against distance");

    // Grid: every dB (every 2 dB on a tall axis), five steps of distance.
    const double span = axis.highDb - axis.lowDb;
    // An axis of 12..16 (span 4) gets a line every dB from 12 to 16. An axis of 8..20 (span 12)
    // gets one every 2 dB.
    const double step = span > 8.0 ? 2.0 : 1.0;
    canvas.SetLineStyle(LineStyle::Dotted);
    // The 1e-9 tolerance still draws the highDb line when repeated addition lands a hair above it.
    for (double g = axis.lowDb; g <= axis.highDb + 1e-9; g += step) {
        const double y = StackGraphY(axis, g);
        canvas.Line(kStackGraphLeft, y, kStackGraphRight, y, PaletteColour::Grey);
        const std::string label = FormatMask(g, "##0");
        // Each label is right-aligned 4 units left of the box and centred on its line.
        TextAt(canvas, kStackGraphLeft - canvas.TextWidth(label) - 4.0, y - textHeight / 2.0, label);
    }
    // front() and back() need a non-empty curve.
    const double first = r.curve.front().distanceM, last = r.curve.back().distanceM;
    for (int k = 0; k <= 5; ++k) {
        // For a curve from 1.0 to 3.0 m, the lines fall at 1.0, 1.4, 1.8, 2.2, 2.6 and 3.0.
        const double d = first + (last - first) * k / 5.0;
        const double x = StackGraphX(r, d);
        canvas.Line(x, kStackGraphTop, x, kStackGraphBottom, PaletteColour::Grey);
        const std::string label = Metres(d);
        TextAt(canvas, x - canvas.TextWidth(label) / 2.0, kStackGraphBottom + 3.0, label);
    }
    canvas.SetLineStyle(LineStyle::Solid);
    canvas.Box(kStackGraphLeft, kStackGraphTop, kStackGraphRight, kStackGraphBottom, PaletteColour::LightBlue);
    const std::string unit = r.gainDbi ? "dBi" : "dBd";
    // The unit sits at the left margin, above the gain labels.
    TextAt(canvas, 2.0, kStackGraphTop - textHeight - 2.0, unit);
    // A box's curve runs against the distance one above the other; the
    // distance side by side grows with it in proportion.
    const std::string axisName = r.layout == StackLayout::Box ? "vertical distance (m)" : "distance (m)";
    TextAt(canvas, kStackGraphRight - canvas.TextWidth(axisName), kStackGraphBottom + 3.0 + textHeight, axisName);

    // One beam and the ideal stack, dotted, named at the right.
    canvas.SetLineStyle(LineStyle::Dotted);
    const double single = StackGraphY(axis, r.gainSingle);
    // For example, gainSingle 12.3 with 4 beams puts the ideal line at about 18.32.
    const double ideal = StackGraphY(axis, IdealStackGain(r));
    canvas.Line(kStackGraphLeft, single, kStackGraphRight, single, PaletteColour::Black);
    canvas.Line(kStackGraphLeft, ideal, kStackGraphRight, ideal, PaletteColour::Green);
    canvas.SetLineStyle(LineStyle::Solid);
    // At the left, where the stack's curve runs lowest, clear of it.
    TextAt(canvas, kStackGraphLeft + 3.0, single - textHeight - 1.0, "1 beam");
    canvas.SetTextColour(PaletteColour::Green);
    // Four beams print as "1 beam + 6.0 dB".
    const std::string idealText = "1 beam + " + FormatMask(10.0 * std::log10(static_cast<double>(r.count)), "0.0") + " dB";
    TextAt(canvas, kStackGraphLeft + 3.0, ideal - textHeight - 1.0, idealText);
    canvas.SetTextColour(PaletteColour::Black);

    // The computed gains: joined where neighbours were computed, each marked.
    bool penDown = false;
    double lastX = 0.0, lastY = 0.0;
    // A point that was not computed lifts the pen, breaking the line. A lone computed point still
    // gets its small circle.
    for (const StackCurvePoint& p : r.curve) {
        if (!p.computed) {
            penDown = false;
            continue;
        }
        const double x = StackGraphX(r, p.distanceM);
        const double y = StackGraphY(axis, p.gain);
        if (penDown) canvas.Line(lastX, lastY, x, y, PaletteColour::Blue);
        canvas.Circle(x, y, 1.5, PaletteColour::Blue);
        penDown = true;
        lastX = x;
        lastY = y;
    }

    // DL6WU's distance, where it lies on the axis: a red ring on the curve
    // (or on the axis's foot when the curve has no value there) and its name.
    const double rule = StackRuleDistanceM(r);
    // The mark is drawn only when the rule distance is positive and lies within the curve's
    // first..last distances, allowing 1e-9.
    if (rule > 0.0 && rule >= first - 1e-9 && rule <= last + 1e-9) {
        const double x = StackGraphX(r, rule);
        // Stays on the axis foot when no pair of computed neighbours brackets the rule distance.
        double y = kStackGraphBottom;
        // The loop does not stop at a match. When the distance falls on a shared point, the later
        // pair wins, with the same gain at t = 0.
        for (std::size_t k = 0; k + 1 < r.curve.size(); ++k) {
            const StackCurvePoint& a = r.curve[k];
            const StackCurvePoint& b = r.curve[k + 1];
            if (a.computed && b.computed && rule >= a.distanceM - 1e-9 && rule <= b.distanceM + 1e-9) {
                // A pair at one distance takes t = 0, which avoids dividing by zero.
                const double t = b.distanceM > a.distanceM ? (rule - a.distanceM) / (b.distanceM - a.distanceM) : 0.0;
                y = StackGraphY(axis, a.gain + t * (b.gain - a.gain));
            }
        }
        canvas.SetLineStyle(LineStyle::Dotted);
        canvas.Line(x, kStackGraphTop, x, kStackGraphBottom, PaletteColour::LightRed);
        canvas.SetLineStyle(LineStyle::Solid);
        canvas.Circle(x, y, 4.0, PaletteColour::LightRed);
        // Two rings 0.5 apart draw one thicker ring.
        canvas.Circle(x, y, 4.5, PaletteColour::LightRed);
        canvas.SetTextColour(PaletteColour::LightRed);
        TextAt(canvas, x + 6.0, y + 4.0, "DL6WU");
        canvas.SetTextColour(PaletteColour::Black);
    }
    // A distance given by the user, when it is not DL6WU's: a black tick.
    if (!r.ruleDistance) {
        // A tick 6 units tall rising from the axis foot at the stored distance.
        const double x = StackGraphX(r, r.distanceM);
        canvas.Line(x, kStackGraphBottom - 6.0, x, kStackGraphBottom, PaletteColour::Black);
    }
}

// One half of a polar cut mirrored, linear in dB (60 at the rim, 0 in the
// middle), forward up.
void PolarCut(Canvas& canvas, const std::array<float, 251>& levels, PaletteColour colour) {
    const auto point = [&](int j, double side) {
        const double a = j * kPi / 240.0;
        // Levels are clamped to 0..60 and the radius is linear, so level 30 lies at half the
        // radius.
        const double r = kStackPolarRadius * std::clamp(static_cast<double>(levels[j]), 0.0, 60.0) / 60.0;
        return std::pair<double, double>(kStackPolarX + side * r * std::sin(a),
                                         kStackPolarY - kPlotPictureAspect * r * std::cos(a));
    };
    for (double side : {1.0, -1.0}) {
        // 240 segments per side join indices 0..240 from forward to straight back, reading only
        // the first 241 of the 251 levels.
        for (int j = 1; j < 241; ++j) {
            const auto [x1, y1] = point(j - 1, side);
            const auto [x2, y2] = point(j, side);
            canvas.Line(x1, y1, x2, y2, colour);
        }
    }
}

void DrawPattern(Canvas& canvas, const StackResult& r) {
    const double textHeight = canvas.TextHeight("H");
    canvas.SetTextColour(PaletteColour::Black);
    const std::string heading = "Stack pattern, 10 dB per ring";
    TextAt(canvas, kStackPolarX - canvas.TextWidth(heading) / 2.0, kStackGraphTop - 2.2 * textHeight, heading);
    // Ring radii run R, 5R/6 … R/6, linear in dB.
    for (int ring = 0; ring < 6; ++ring)
        canvas.Circle(kStackPolarX, kStackPolarY, kStackPolarRadius * (60.0 - 10.0 * ring) / 60.0,
                      PaletteColour::LightBlue);
    // The vertical axis is shrunk by the picture aspect, like the curves; the horizontal one keeps
    // the full radius.
    canvas.Line(kStackPolarX, kStackPolarY - kPlotPictureAspect * kStackPolarRadius, kStackPolarX,
                kStackPolarY + kPlotPictureAspect * kStackPolarRadius, PaletteColour::LightBlue);
    canvas.Line(kStackPolarX - kStackPolarRadius, kStackPolarY, kStackPolarX + kStackPolarRadius, kStackPolarY,
                PaletteColour::LightBlue);

    // The single beam in the plane the beams are stacked in, for comparison.
    canvas.SetLineStyle(LineStyle::Dotted);
    // Side-by-side beams compare with the single E cut. One above the other and box layouts
    // compare with the H cut.
    PolarCut(canvas, r.layout == StackLayout::Horizontal ? r.singleE : r.singleH, PaletteColour::Grey);
    canvas.SetLineStyle(LineStyle::Solid);
    // The stack cuts come after the dotted single cut, so they are drawn over it.
    PolarCut(canvas, r.stackE, PaletteColour::LightBlue);
    PolarCut(canvas, r.stackH, PaletteColour::LightRed);

    // The legend row starts 4 units below the circle's lowest point.
    const double legendY = kStackPolarY + kPlotPictureAspect * kStackPolarRadius + 4.0;
    const double left = kStackPolarX - kStackPolarRadius;
    // Three swatches, each 14 units long, sit at 0, 80 and 160 units from the circle's left edge,
    // with text 3 units after each one.
    canvas.Line(left, legendY + textHeight / 2.0, left + 14.0, legendY + textHeight / 2.0, PaletteColour::LightBlue);
    TextAt(canvas, left + 17.0, legendY, "E plane");
    canvas.Line(left + 80.0, legendY + textHeight / 2.0, left + 94.0, legendY + textHeight / 2.0,
                PaletteColour::LightRed);
    TextAt(canvas, left + 97.0, legendY, "H plane");
    canvas.SetLineStyle(LineStyle::Dotted);
    canvas.Line(left + 160.0, legendY + textHeight / 2.0, left + 174.0, legendY + textHeight / 2.0,
                PaletteColour::Grey);
    canvas.SetLineStyle(LineStyle::Solid);
    TextAt(canvas, left + 177.0, legendY, "1 beam");
}

}  // namespace

StackGainAxis StackGainRange(const StackResult& r) {
    // The range starts from the single beam and the ideal stack, so both reference lines always
    // fall inside the axis.
    double low = std::min<double>(r.gainSingle, IdealStackGain(r));
    double high = std::max<double>(r.gainSingle, IdealStackGain(r));
    for (const StackCurvePoint& p : r.curve) {
        // Points that were not computed, and non-finite gains, do not widen the axis.
        if (!p.computed || !std::isfinite(p.gain)) continue;
        low = std::min<double>(low, p.gain);
        high = std::max<double>(high, p.gain);
    }
    // Adds a 0.25 dB margin, then rounds outward to whole dB. For example, low 12.3 and high 15.32
    // give 12..16.
    StackGainAxis axis{std::floor(low - 0.25), std::ceil(high + 0.25)};
    // A non-finite bound returns the default axis, and StackGraphY then places every gain at
    // mid-height when the span is not positive.
    if (!std::isfinite(axis.lowDb) || !std::isfinite(axis.highDb)) return {};
    // At least 2 dB tall: bounds of 10..11 become 10..12.
    if (axis.highDb - axis.lowDb < 2.0) axis.highDb = axis.lowDb + 2.0;
    return axis;
}

double StackGraphX(const StackResult& r, double distanceM) {
    const double first = r.curve.front().distanceM, last = r.curve.back().distanceM;
    // A one-point curve, or one whose ends are equal, puts every distance at the middle of the
    // graph.
    if (!(last > first)) return (kStackGraphLeft + kStackGraphRight) / 2.0;
    // For a curve from 1.0 to 3.0 m, a distance of 2.0 lands halfway between left and right.
    return kStackGraphLeft + (kStackGraphRight - kStackGraphLeft) * (distanceM - first) / (last - first);
}

double StackGraphY(const StackGainAxis& axis, double gain) {
    const double span = axis.highDb - axis.lowDb;
    // t is clamped, so a gain below lowDb sits on the bottom edge and one above highDb on the top.
    const double t = span > 0.0 ? (gain - axis.lowDb) / span : 0.5;
    return kStackGraphBottom - (kStackGraphBottom - kStackGraphTop) * std::clamp(t, 0.0, 1.0);
}

double StackRuleDistanceM(const StackResult& r) {
    // Side-by-side stacks use the E-plane distance. One above the other and box layouts use the
    // H-plane one.
    return r.layout == StackLayout::Horizontal ? r.distanceEM : r.distanceHM;
}

void DrawStackPlot(Canvas& canvas, const StackResult& r, const std::string& title) {
    StartPlotPicture(canvas);
    canvas.SetTextColour(PaletteColour::Black);
    PrintAt(canvas, 0.5, 1, "STACKING  " + title + "  " + FormatMask(r.frequencyMHz, "##0.0##") + " MHz");
    DrawGainGraph(canvas, r);
    DrawPattern(canvas, r);

    const std::string unit = r.gainDbi ? " dBi" : " dBd";
    const std::string layout = r.layout == StackLayout::Box        ? "in a box"
                               : r.layout == StackLayout::Horizontal ? "side by side"
                                                                     : "one above the other";
    std::string where = Metres(r.distanceM) + " m";
    // A box also gives its side-by-side distance, as "a m x b m".
    if (r.layout == StackLayout::Box) where += " x " + Metres(r.sideDistanceM) + " m";
    PrintAt(canvas, 25.6, 1,
            "1 beam: " + Db(r.gainSingle) + unit + ", F/B " + FormatMask(r.fbSingle, "##0.0") +
                " dB, -3 dB beamwidth E " + FormatMask(r.beamwidthEDeg, "##0.0") + ", H " +
                FormatMask(r.beamwidthHDeg, "##0.0") + " deg");
    // A distance of zero or less prints as "none".
    PrintAt(canvas, 26.8, 1,
            "DL6WU distance: E plane " + (r.distanceEM > 0.0f ? Metres(r.distanceEM) + " m" : std::string("none")) +
                ", H plane " + (r.distanceHM > 0.0f ? Metres(r.distanceHM) + " m" : std::string("none")));
    // A "+" is added only when the stack gain is not below the single beam's; otherwise nothing is
    // put before the difference.
    PrintAt(canvas, 28.0, 1,
            TrimmedNumberText(r.count) + " beams " + layout + ", " + where + (r.ruleDistance ? " (DL6WU): " : ": ") +
                Db(r.gainStack) + unit + " (" + (r.gainStack >= r.gainSingle ? "+" : "") +
                Db(r.gainStack - r.gainSingle) + " dB), F/B " + FormatMask(r.fbStack, "##0.0") + " dB");
}

}  // namespace elemira
