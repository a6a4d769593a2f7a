#pragma once
// The matcher's schematic of one network: the driven element seen from the
// front, the arm, stub or component between it and the feed line, dimension
// arrows named after the quantities the user enters or gets, a header with
// the network's name and the antenna impedance Za to be matched.
//
// The picture is 5175 x 3135 units of 1/1440 inch, origin top left, y down,
// all in black. Its texts are laid out for the 7-point font on a picture of
// 345 x 209 pixels (one pixel per 15 units, a 96-dpi screen) or larger: a
// text cell of at most 75 x 181 units. The drawing sets that scale and font,
// and the matcher prints its results below it in the same font.

#include <string>
#include <string_view>

#include "core/canvas.h"
#include "core/design.h"
#include "core/length_units.h"

namespace elemira {

inline constexpr double kMatchPictureWidth = 5175.0;
inline constexpr double kMatchPictureHeight = 3135.0;
inline constexpr double kMatchPictureFontPoints = 7.0;

// A line from (x1,y1) to (x2,y2) with an arrowhead at (x2,y2): two barbs
// 75 sqrt(2) long at 45 degrees each side of the line, pointing back along it.
void DrawArrow(Canvas& picture, double x1, double y1, double x2, double y2);

// mode 0: a plain line; 1: arrowhead at (x2,y2); 2: at (x1,y1); 3 or any
// other: at both ends.
void DrawDimension(Canvas& picture, double x1, double y1, double x2, double y2, int mode);

// "Za = 25.0 - J 20.5 OHMS": the resistance with mask "###0.0#", the
// reactance's size with "###0.##" after " - J " when it is negative and
// " + J " otherwise.
std::string MatchImpedanceText(float resistanceOhm, float reactanceOhm);

// The header line naming the network of matcher index 0..9 ("     Gamma Match ");
// "" for any other index.
std::string_view MatchDiagramTitle(int typeIndex);

// Clears the picture and draws the network of matcher index 0..9 with the
// design's input impedance (ResultZinR, ResultZinX), its dimensions marked
// in unit ("L(M)", "L(MM)", "L(IN)"). Any other index leaves the picture
// clear.
void DrawMatchDiagram(Canvas& picture, int typeIndex, const Design& design, LengthUnit unit = LengthUnit::Metres);

}  // namespace elemira
