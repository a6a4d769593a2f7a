#pragma once
// DL6WU's stacking distance: two beams stacked this far apart put each
// one's -3 dB direction on the first null of the pair's array factor, the
// spacing at which the stack's gain is near its most while the sidelobes
// the pair makes stay small (G. Hoch DL6WU, "Extremely Long Yagi Antennas",
// VHF Communications 1/1982; also the ARRL Antenna Book on stacking Yagis):
//
//     D = lambda / (2 sin(B / 2))
//
// with B the -3 dB beamwidth in the plane that holds both beams: the H
// plane for beams one above the other (horizontal elements), the E plane
// for beams side by side.

#include <optional>

namespace elemira {

// Metres, for a beamwidth in radians at a frequency in MHz; nothing when the
// beamwidth is not between 0 and 360 degrees or the frequency not above 0.
std::optional<double> Dl6wuStackingDistanceM(double beamwidthRad, double frequencyMHz);

}  // namespace elemira
