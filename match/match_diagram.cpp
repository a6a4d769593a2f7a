#include "match/match_diagram.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/number_text.h"

namespace elemira {

namespace {

constexpr PaletteColour kInk = PaletteColour::Black;
// Length of an arrowhead barb along each axis: 75 sqrt(2) along the barb.
constexpr double kBarb = 75.0;

struct DiagramHeading {
    std::string_view title;
    std::string_view feedLabel;
    double labelX;
    double labelY;
};

// By matcher index. The split-element figures end their feed wires at y 2000,
// the arm figures at 2250; the feed line is named just below.
constexpr std::array<DiagramHeading, 10> kHeadings = {{
    {"     Capacitor Match ", "ZLine", 2150, 2100},
    {"     Inductor Match ", "Zline", 2150, 2100},
    {"     Hairpin Match ", "Zline", 2150, 2100},
    {"     Folded Dipole Match ", "Zline", 2150, 2300},
    {"     TEE Match ", "Zline", 2150, 2300},
    {"     Gamma Match ", "Zline", 2150, 2300},
    {"     Omega Match ", "Zline", 2150, 2300},
    {"     Direct Connection", "Zline", 2150, 2100},
    {"     TEE (No C) Match ", "Zline", 2150, 2300},
    {"     Gamma (No C) Match ", "Zline", 2150, 2300},
}};

void Text(Canvas& picture, double x, double y, std::string_view text) {
    picture.SetPrintPosition(x, y);
    picture.Print(text);
}

void Wire(Canvas& picture, double x1, double y1, double x2, double y2) { picture.Line(x1, y1, x2, y2, kInk); }

// Element, arm and strap conductors: outlined boxes filled grey.
void Conductor(Canvas& picture, double x1, double y1, double x2, double y2) {
    picture.Box(x1, y1, x2, y2, kInk, true, PaletteColour::Grey);
}

// A capacitor plate.
void Plate(Canvas& picture, double x1, double y1, double x2, double y2) { picture.Bar(x1, y1, x2, y2, kInk); }

// --- Networks across the split feed point -----------------------------------

void SplitElement(Canvas& picture) {
    Conductor(picture, 300, 1000, 2150, 1250);
    Conductor(picture, 2450, 1000, 4300, 1250);
}

void CapacitorFigure(Canvas& picture) {
    Wire(picture, 2150, 2000, 2150, 750);
    Wire(picture, 2150, 750, 2250, 750);
    Plate(picture, 2250, 650, 2275, 850);
    Text(picture, 2250, 450, "C(pF)");
    Plate(picture, 2325, 650, 2350, 850);
    Wire(picture, 2350, 750, 2450, 750);
    Wire(picture, 2450, 2000, 2450, 750);
}

void InductorFigure(Canvas& picture) {
    Wire(picture, 2150, 2000, 2150, 740);
    Text(picture, 2250, 450, "L(uH)");
    // Three turns drawn as the upper halves of circles.
    for (double x : {2200.0, 2300.0, 2400.0}) picture.Arc(x, 750, 50, 0.0, std::numbers::pi, kInk);
    Wire(picture, 2450, 2000, 2450, 740);
}

// The stub leans up and to the right from the feed point; its length is
// dimensioned beside the left rod, clear of the results printed at the left
// edge, and the rod spacing across the shorted end.
void HairpinFigure(Canvas& picture, const std::string& mark) {
    Wire(picture, 2150, 2000, 2150, 735);
    Wire(picture, 2150, 740, 2850, 300);
    DrawDimension(picture, 1850, 740, 2550, 300, 3);
    Text(picture, 1950, 220, "L" + mark);
    Wire(picture, 2850, 300, 3150, 300);
    DrawDimension(picture, 2850, 150, 3150, 150, 3);
    Text(picture, 3250, 60, "S" + mark);
    Wire(picture, 3150, 300, 2450, 740);
    Text(picture, 2900, 500, "Diam rod" + mark);
    Wire(picture, 2450, 2000, 2450, 735);
}

void DirectFigure(Canvas& picture) {
    Wire(picture, 2150, 2000, 2150, 1000);
    Wire(picture, 2450, 2000, 2450, 1000);
}

// --- Arm networks below the whole element -----------------------------------

void WholeElement(Canvas& picture) { Conductor(picture, 300, 1000, 4300, 1250); }

// The arm's far end: its diameter between two arrows, the strap to the
// element, and the spacing from element centre to arm centre.
void ArmDetails(Canvas& picture, double strapLeft, const std::string& mark) {
    DrawDimension(picture, 3800, 1350, 3800, 1500, 1);
    DrawDimension(picture, 3800, 1750, 3800, 1600, 1);
    Text(picture, 3600, 1800, "D arm" + mark);
    Conductor(picture, strapLeft, 1250, strapLeft + 25, 1500);
    DrawDimension(picture, 4450, 1125, 4450, 1550, 3);
    // Centred on the dimension, clear of its arrowheads.
    Text(picture, 4500, 1250, "S" + mark);
}

// From the feed point to the arm's far end, named below the line.
void ArmLengthDimension(Canvas& picture, double armEnd, const std::string& mark) {
    DrawDimension(picture, 2450, 2200, armEnd, 2200, 3);
    Text(picture, 3300, 2240, "L arm" + mark);
}

// A capacitor in each leg (tee, folded dipole).
void TwoCapacitorFeed(Canvas& picture) {
    Wire(picture, 2150, 1700, 2150, 1500);
    Wire(picture, 2150, 2250, 2150, 1750);
    Wire(picture, 2450, 1700, 2450, 1500);
    Wire(picture, 2450, 2250, 2450, 1750);
    Plate(picture, 2050, 1700, 2250, 1725);
    Plate(picture, 2050, 1750, 2250, 1775);
    Text(picture, 1500, 1700, "C(pF)");
    Plate(picture, 2350, 1700, 2550, 1725);
    Plate(picture, 2350, 1750, 2550, 1775);
    Text(picture, 2600, 1700, "C(pF)");
}

void TwoWireFeed(Canvas& picture) {
    Wire(picture, 2150, 1700, 2150, 1500);
    Wire(picture, 2150, 2250, 2150, 1700);
    Wire(picture, 2450, 1700, 2450, 1500);
    Wire(picture, 2450, 2250, 2450, 1700);
}

// One wire to the element's centre, the other to the arm, through the
// series capacitor when there is one.
void GammaFeed(Canvas& picture, std::string_view capacitorText) {
    Wire(picture, 2300, 2250, 2300, 1250);
    Wire(picture, 2450, 1700, 2450, 1500);
    if (capacitorText.empty()) {
        Wire(picture, 2450, 2250, 2450, 1700);
        return;
    }
    Wire(picture, 2450, 2250, 2450, 1750);
    Plate(picture, 2350, 1700, 2550, 1725);
    Plate(picture, 2350, 1750, 2550, 1775);
    Text(picture, 2600, 1700, capacitorText);
}

void FoldedFigure(Canvas& picture, const std::string& mark) {
    WholeElement(picture);
    Conductor(picture, 300, 1500, 2150, 1600);
    Conductor(picture, 300, 1250, 325, 1500);
    Conductor(picture, 2450, 1500, 4300, 1600);
    ArmLengthDimension(picture, 4300, mark);
    ArmDetails(picture, 4275, mark);
    TwoCapacitorFeed(picture);
}

void TeeFigure(Canvas& picture, bool withCapacitors, const std::string& mark) {
    WholeElement(picture);
    Conductor(picture, 500, 1500, 2150, 1600);
    Conductor(picture, 2450, 1500, 4100, 1600);
    Conductor(picture, 500, 1250, 525, 1500);
    ArmLengthDimension(picture, 4100, mark);
    ArmDetails(picture, 4075, mark);
    if (withCapacitors)
        TwoCapacitorFeed(picture);
    else
        TwoWireFeed(picture);
}

void GammaFigure(Canvas& picture, std::string_view capacitorText, const std::string& mark) {
    Conductor(picture, 2450, 1500, 4100, 1600);
    ArmLengthDimension(picture, 4100, mark);
    ArmDetails(picture, 4075, mark);
    GammaFeed(picture, capacitorText);
}

// The gamma with the shunt capacitor C2 from the element to the arm's feed end.
void OmegaFigure(Canvas& picture, const std::string& mark) {
    Wire(picture, 2450, 1250, 2450, 1330);
    Wire(picture, 2450, 1500, 2450, 1420);
    Plate(picture, 2350, 1330, 2550, 1360);
    Plate(picture, 2350, 1420, 2550, 1390);
    Text(picture, 2600, 1300, "C2(pF)");
    GammaFigure(picture, "C1(pF)", mark);
}

// mark: the unit of the dimensions, "(M)", "(MM)" or "(IN)".
void DrawFigure(Canvas& picture, int typeIndex, const std::string& mark) {
    switch (typeIndex) {
        case 0: SplitElement(picture); CapacitorFigure(picture); break;
        case 1: SplitElement(picture); InductorFigure(picture); break;
        case 2: SplitElement(picture); HairpinFigure(picture, mark); break;
        case 3: FoldedFigure(picture, mark); break;
        case 4: TeeFigure(picture, true, mark); break;
        case 5: WholeElement(picture); GammaFigure(picture, "C(pF)", mark); break;
        case 6: WholeElement(picture); OmegaFigure(picture, mark); break;
        case 7: SplitElement(picture); DirectFigure(picture); break;
        case 8: TeeFigure(picture, false, mark); break;
        case 9: WholeElement(picture); GammaFigure(picture, "", mark); break;
        default: break;
    }
}

}  // namespace

void DrawArrow(Canvas& picture, double x1, double y1, double x2, double y2) {
    picture.Line(x1, y1, x2, y2, kInk);
    const double length = std::hypot(x2 - x1, y2 - y1);
    if (!(length > 0.0)) return;  // a point has no direction to point along
    const double ux = (x2 - x1) / length;
    const double uy = (y2 - y1) / length;
    // The reversed direction turned 45 degrees either way.
    picture.Line(x2, y2, x2 + kBarb * (-ux - uy), y2 + kBarb * (ux - uy), kInk);
    picture.Line(x2, y2, x2 + kBarb * (uy - ux), y2 + kBarb * (-ux - uy), kInk);
}

void DrawDimension(Canvas& picture, double x1, double y1, double x2, double y2, int mode) {
    switch (mode) {
        case 0: picture.Line(x1, y1, x2, y2, kInk); break;
        case 1: DrawArrow(picture, x1, y1, x2, y2); break;
        case 2: DrawArrow(picture, x2, y2, x1, y1); break;
        default:
            DrawArrow(picture, x1, y1, x2, y2);
            DrawArrow(picture, x2, y2, x1, y1);
            break;
    }
}

std::string MatchImpedanceText(float resistanceOhm, float reactanceOhm) {
    const std::string reactance = reactanceOhm < 0.0f
                                      ? " - J " + FormatMask(std::fabs(reactanceOhm), "###0.##")
                                      : " + J " + FormatMask(reactanceOhm, "###0.##");
    return "Za = " + FormatMask(resistanceOhm, "###0.0#") + reactance + " OHMS";
}

std::string_view MatchDiagramTitle(int typeIndex) {
    if (typeIndex < 0 || typeIndex >= static_cast<int>(kHeadings.size())) return {};
    return kHeadings[typeIndex].title;
}

void DrawMatchDiagram(Canvas& picture, int typeIndex, const Design& design, LengthUnit unit) {
    picture.SetScale(kMatchPictureWidth, kMatchPictureHeight);
    picture.SetFontSize(kMatchPictureFontPoints);
    picture.SetTextColour(kInk);
    picture.SetLineStyle(LineStyle::Solid);
    picture.Clear();
    if (typeIndex < 0 || typeIndex >= static_cast<int>(kHeadings.size())) return;
    const DiagramHeading& heading = kHeadings[typeIndex];

    picture.SetPrintPosition(0, 0);
    picture.Print("     Elemira 5.0 QZ0TRX");
    picture.Print(heading.title);

    // A very large impedance would run off the right edge: it moves left
    // rather than lose its end, as far as the left edge.
    const std::string za = MatchImpedanceText(design.ResultZinR, design.ResultZinX);
    Text(picture, std::max(0.0, std::min(2670.0, kMatchPictureWidth - picture.TextWidth(za))), 780, za);

    DrawFigure(picture, typeIndex, std::string("(") + UnitCapitals(unit) + ")");

    Text(picture, heading.labelX, heading.labelY, heading.feedLabel);
    Text(picture, heading.labelX, heading.labelY + 200, "(Ohms)");
}

}  // namespace elemira
