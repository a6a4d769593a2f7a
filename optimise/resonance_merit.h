#pragma once
// The target the driven-element resonance drives upwards: how close the
// input reactance comes to the reactance wanted (0 ohms for resonance, or
// the residual a matching network needs).

#include <cmath>

namespace elemira {

// 10000 - |reactance - wanted|, single. It reaches the search's marker value
// -1 only 10001 ohms from the target.
inline float ResonanceMerit(float reactanceOhm, float wantedOhm) {
    return static_cast<float>(10000.0 - std::fabs(static_cast<double>(reactanceOhm) - wantedOhm));
}

}  // namespace elemira
