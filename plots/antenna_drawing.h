#pragma once
// The antenna drawn to scale, seen from above: the boom across the picture
// with the reflector on the left, every element across the boom at its
// spacing and its length as shown in the element table (boom correction
// included), the driven element marked at its feed point, the element whose
// line has the focus highlighted, and the boom length and longest element
// written underneath. The main window shows it under the element table;
// elemira-cli show --png saves it.
//
// The drawing's user units are square: the caller sets the picture's scale
// to its size in pixels, so a metre along the boom and across it are drawn
// the same length.

#include <optional>

#include "core/canvas.h"
#include "core/design.h"
#include "core/length_units.h"

namespace elemira {

// Size of the picture in pixels (and user units) in the main window and in
// the PNG files.
inline constexpr int kAntennaPictureWidthPx = 620;
inline constexpr int kAntennaPictureHeightPx = 130;

// Where the metres of the design fall on the picture.
struct AntennaLayout {
    double unitsPerMetre = 0.0;
    double boomStartX = 0.0;     // x of the smallest spacing
    double boomStartM = 0.0;     // that spacing, metres
    double boomLengthM = 0.0;    // largest less smallest spacing
    double centreY = 0.0;        // y of the boom
    double longestM = 0.0;       // longest element as shown
    int longestElement = 0;      // 1-based; 0 without elements

    // x of a position along the boom (spacing, metres).
    double X(double spacingM) const { return boomStartX + (spacingM - boomStartM) * unitsPerMetre; }
    // y of a point along an element, metres from the boom (negative upwards).
    double Y(double fromBoomM) const { return centreY + fromBoomM * unitsPerMetre; }
};

// The layout of the design on a picture of width x height units: the
// largest scale at which the boom and the longest element fit inside the
// margins above the text line. Nothing when the design has no element with
// a length to draw.
std::optional<AntennaLayout> LayoutAntenna(const Design& design, double width, double height);

// Draws the design. focusedElement (1-based) is highlighted; 0 for none.
// The text line gives its lengths in unit.
void DrawAntenna(Canvas& canvas, const Design& design, int focusedElement, double width, double height,
                 LengthUnit unit = LengthUnit::Metres);

}  // namespace elemira
