#pragma once
// The picture of Calculate, Stacking: on the left the stack's forward gain
// against the distance between its beams (0.5 to 1.5 times the chosen
// distance), with DL6WU's distance marked in red, the gain of one beam and
// the ideal gain of the stack (one beam plus 10 log N) dotted; on the right
// the stack's pattern at the chosen distance, E plane in blue and H plane in
// red, with the single beam's cut in the stacking plane dotted; the figures
// beneath.

#include <string>

#include "core/canvas.h"
#include "core/stack_result.h"

namespace elemira {

// The gain graph's frame, in picture units.
inline constexpr double kStackGraphLeft = 60.0;
inline constexpr double kStackGraphRight = 330.0;
inline constexpr double kStackGraphTop = 50.0;
inline constexpr double kStackGraphBottom = 280.0;
// The pattern's centre and outer radius (horizontal units).
inline constexpr double kStackPolarX = 495.0;
inline constexpr double kStackPolarY = 165.0;
inline constexpr double kStackPolarRadius = 115.0;

// The gain axis: whole dB from below the lowest to above the highest of the
// single beam, the computed curve and the ideal stack gain.
struct StackGainAxis {
    double lowDb = 0.0;
    double highDb = 1.0;
};
StackGainAxis StackGainRange(const StackResult& result);

// Picture x of a distance (metres) and y of a gain on the graph.
double StackGraphX(const StackResult& result, double distanceM);
double StackGraphY(const StackGainAxis& axis, double gain);

// The distance the gain curve is drawn against for the layout: the chosen
// one; DL6WU's in the same direction, for its mark (0 when there is none).
double StackRuleDistanceM(const StackResult& result);

void DrawStackPlot(Canvas& canvas, const StackResult& result, const std::string& title);

}  // namespace elemira
