#pragma once
// Direct connection of the feed line to the driven element: no network, the
// VSWR is that of the bare antenna impedance on the line.

#include <optional>

namespace elemira {

// VSWR (at least 1) of an antenna of rOhm + j xOhm on a line of
// lineOhm; nothing when the antenna reflects everything (no input
// resistance), so the VSWR has no finite value.
std::optional<float> DirectConnectionVswr(float rOhm, float xOhm, float lineOhm);

}  // namespace elemira
