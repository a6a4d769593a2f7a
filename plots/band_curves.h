#pragma once
// The picture of a whole-beam optimisation: the gain and the VSWR of the
// start and of the best design so far at every band frequency, the start
// dotted in grey, the best solid (gain blue, VSWR red), and the highest
// VSWR asked for as a dotted line.

#include <string>
#include <vector>

#include "core/canvas.h"

namespace elemira {

struct BandCurvesData {
    std::vector<float> mhz;  // the band's frequencies, rising
    std::vector<float> startGainDb, startVswr;  // empty before the start is known
    std::vector<float> bestGainDb, bestVswr;    // empty before a best is known
    float maxVswr = 0.0f;                       // 0: none drawn
    std::string gainUnit = "dBi";
};

// Draws on a 640 x 400 unit picture.
void DrawBandCurves(Canvas& canvas, const BandCurvesData& data);

// Geometry, in picture units, for the tests: both graphs span x from
// kCurvesLeft to kCurvesRight; the gain graph y from kGainTop to
// kGainBottom, the VSWR graph from kVswrTop to kVswrBottom.
inline constexpr double kCurvesLeft = 80.0;
inline constexpr double kCurvesRight = 600.0;
inline constexpr double kGainTop = 30.0;
inline constexpr double kGainBottom = 180.0;
inline constexpr double kVswrTop = 220.0;
inline constexpr double kVswrBottom = 370.0;

// The range a graph shows for these values: from below the least to above
// the greatest, to round steps; (low, high), low < high always.
std::pair<double, double> CurveRange(const std::vector<float>& values, double floor, double step);

}  // namespace elemira
