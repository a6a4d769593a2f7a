#pragma once
// The -3 dB beamwidth as it is shown and exported: where the level of a
// stored cut crosses 57 (3 dB below the forward 60), found by straight-line
// interpolation in dB between the last computed point above it and the
// first at or below it, so the figure is good to a tenth of a degree rather
// than to the cut's 0.75 degree step. The stored series and their stepped
// beamwidths (twice the first point angle at or below 57) stay as they are:
// the optimisers and the failure tests read those.

#include <array>

namespace elemira {

// Full beamwidth in radians of a 241-point cut (point j at j x 0.75 degrees
// from forward, level in dB + 60); 0 when the level never falls to 57 past
// the forward point.
double InterpolatedBeamwidth(const std::array<float, 251>& levels);

// What a plot, a CSV file or the command line shows for a stored cut: 0
// when its stored beamwidth is 0 (no cut, or one that never fell 3 dB),
// otherwise the interpolated beamwidth of its levels. Radians.
double ShownBeamwidth(const std::array<float, 251>& levels, float storedBeamwidth);

// The same in degrees, rounded to the tenth of a degree it is good to: what
// the plots, the CSV export and the command line give.
double ShownBeamwidthDegrees(const std::array<float, 251>& levels, float storedBeamwidth);
// A beamwidth in radians as degrees rounded to a tenth (0 stays 0).
double BeamwidthTenthsOfDegree(double radians);

}  // namespace elemira
