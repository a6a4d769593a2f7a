#include "plots/antenna_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/length_units.h"
#include "core/number_text.h"

namespace elemira {

namespace {

constexpr double kSideMargin = 14.0;  // units left and right of the boom
constexpr double kTopMargin = 6.0;
constexpr double kTextGap = 6.0;      // between the drawing and the text line
constexpr double kTextBand = 16.0;    // the text line at the bottom: an 8-point cell and a margin
constexpr double kFontPoints = 8.0;

bool Drawable(float value) { return std::isfinite(value); }

// An element takes part in the drawing when its numbers can be drawn; a
// line of the table that holds no length yet is left out.
bool DrawnElement(const Design& d, int i) {
    return Drawable(d.ElementSpacing[i]) && Drawable(d.DisplayedLength(i)) && d.DisplayedLength(i) > 0.0f;
}

std::string ElementName(int i) {
    if (i == 1) return "Ref.";
    if (i == 2) return "Drv.";
    return "D" + std::to_string(i - 2);
}

// A length of the picture's text in unit: to the millimetre in metres, to
// 0.1 mm in millimetres, to 0.001 inch in inches, with the unit after it.
std::string Length(double metres, LengthUnit unit) {
    static constexpr LengthMasks kMasks{"#0.000", "#0.0", "#0.000"};
    return FormatLength(static_cast<float>(metres), unit, kMasks) + " " + UnitSymbol(unit);
}

double TextLineY(const Canvas& canvas, double height) { return height - canvas.TextHeight("H") - 2.0; }

}  // namespace

std::optional<AntennaLayout> LayoutAntenna(const Design& d, double width, double height) {
    const int n = std::clamp<int>(d.ElementCount, 0, kMaxElements);
    AntennaLayout layout;
    double first = 0.0, last = 0.0;
    bool any = false;
    for (int i = 1; i <= n; ++i) {
        if (!DrawnElement(d, i)) continue;
        const double s = d.ElementSpacing[i];
        const double len = d.DisplayedLength(i);
        first = any ? std::min(first, s) : s;
        last = any ? std::max(last, s) : s;
        if (len > layout.longestM) {
            layout.longestM = len;
            layout.longestElement = i;
        }
        any = true;
    }
    if (!any) return std::nullopt;

    const double areaWidth = std::max(1.0, width - 2 * kSideMargin);
    const double areaHeight = std::max(1.0, height - kTopMargin - kTextBand - kTextGap);
    layout.boomStartM = first;
    layout.boomLengthM = last - first;
    double scale = areaHeight / layout.longestM;
    if (layout.boomLengthM > 0) scale = std::min(scale, areaWidth / layout.boomLengthM);
    layout.unitsPerMetre = scale;
    layout.boomStartX = kSideMargin + (areaWidth - layout.boomLengthM * scale) / 2.0;
    layout.centreY = kTopMargin + areaHeight / 2.0;
    return layout;
}

void DrawAntenna(Canvas& canvas, const Design& d, int focusedElement, double width, double height, LengthUnit unit) {
    canvas.Clear();
    canvas.SetScale(width, height);
    canvas.SetLineStyle(LineStyle::Solid);
    canvas.SetFontSize(kFontPoints);
    canvas.SetTextColour(PaletteColour::Black);

    // A thin frame sets the picture off from the window around it.
    canvas.Box(0, 0, width - 1, height - 1, PaletteColour::Grey);

    const std::optional<AntennaLayout> layout = LayoutAntenna(d, width, height);
    canvas.SetPrintPosition(kSideMargin, TextLineY(canvas, height));
    if (!layout) {
        canvas.SetTextColour(PaletteColour::Grey);
        canvas.Print("No elements to draw yet");
        return;
    }
    const AntennaLayout& at = *layout;
    const int n = std::clamp<int>(d.ElementCount, 0, kMaxElements);

    // The boom, drawn as thick as it is when a conducting boom is given
    // (never thinner than a pixel or two to be seen), with a little
    // overhang past the end elements as on a real antenna.
    const double overhang = 4.0;
    const double boomX1 = at.X(at.boomStartM) - overhang;
    const double boomX2 = at.X(at.boomStartM + at.boomLengthM) + overhang;
    const double boomHalf = std::max(1.0, 0.5 * static_cast<double>(d.BoomDiameter) * at.unitsPerMetre);
    canvas.Bar(boomX1, at.centreY - boomHalf, boomX2, at.centreY + boomHalf, PaletteColour::Grey);

    // Elements: two pixels wide so that they read at a glance.
    for (int i = 1; i <= n; ++i) {
        if (!DrawnElement(d, i)) continue;
        const double x = at.X(d.ElementSpacing[i]);
        const double half = 0.5 * d.DisplayedLength(i);
        const PaletteColour colour = i == 2 ? PaletteColour::Red : PaletteColour::Blue;
        canvas.Bar(x - 0.5, at.Y(-half), x + 0.5, at.Y(half), colour);
    }
    // The driven element's feed point: a small ring where the line connects.
    if (n >= 2 && DrawnElement(d, 2)) canvas.Circle(at.X(d.ElementSpacing[2]), at.centreY, 3.5, PaletteColour::Red);

    // The focused element stands out as its table line does: drawn in the
    // highlight colour inside a dotted frame, its name above it.
    if (focusedElement >= 1 && focusedElement <= n && DrawnElement(d, focusedElement)) {
        const double x = at.X(d.ElementSpacing[focusedElement]);
        const double half = 0.5 * d.DisplayedLength(focusedElement);
        canvas.Bar(x - 1.0, at.Y(-half), x + 1.0, at.Y(half), PaletteColour::LightBlue);
        canvas.SetLineStyle(LineStyle::Dotted);
        canvas.Box(x - 4.0, at.Y(-half) - 3.0, x + 4.0, at.Y(half) + 3.0, PaletteColour::LightBlue);
        canvas.SetLineStyle(LineStyle::Solid);
    }

    // The text line: boom length, longest element, the boom correction in
    // force and the focused element's figures.
    std::string text = "Boom " + Length(at.boomLengthM, unit) + "   Longest element " + Length(at.longestM, unit) + " (" +
                       ElementName(at.longestElement) + ")";
    if (d.BoomDiameter != 0.0f && Drawable(d.BoomDiameter) && Drawable(d.BoomCorrectionFactor)) {
        // Each element is shown this much longer than its free-space length.
        // In millimetres in metres too: a few millimetres read best so.
        const double added = static_cast<double>(d.BoomCorrectionFactor) * d.BoomDiameter;
        const LengthUnit shown = unit == LengthUnit::Inches ? LengthUnit::Inches : LengthUnit::Millimetres;
        static constexpr LengthMasks kCorrection{"0.0", "0.0", "0.000"};
        text += "   Boom correction " + std::string(added >= 0 ? "+" : "") +
                FormatLength(static_cast<float>(added), shown, kCorrection) + " " + UnitSymbol(shown);
    }
    canvas.SetPrintPosition(kSideMargin, TextLineY(canvas, height));
    canvas.Print(text);
    if (focusedElement >= 1 && focusedElement <= n && DrawnElement(d, focusedElement)) {
        const std::string focus = ElementName(focusedElement) + " " + Length(d.DisplayedLength(focusedElement), unit) +
                                  " at " + Length(d.ElementSpacing[focusedElement], unit);
        // Right of the figures when the line has room for both, else in
        // the top right corner.
        const double x = width - kSideMargin - canvas.TextWidth(focus);
        const bool fits = kSideMargin + canvas.TextWidth(text + "   ") <= x;
        canvas.SetTextColour(PaletteColour::LightBlue);
        canvas.SetPrintPosition(x, fits ? TextLineY(canvas, height) : 2.0);
        canvas.Print(focus);
        canvas.SetTextColour(PaletteColour::Black);
    }
}

}  // namespace elemira
