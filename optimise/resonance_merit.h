#pragma once
// The target the driven-element resonance drives upwards: how close the
// input reactance comes to the reactance wanted (0 ohms for resonance, or
// the residual a matching network needs).

#include <cmath>

namespace elemira {

// The reactances a resonance can be asked for, ohms either side of 0: the
// merit is positive within 10000 ohms of the target, and far beyond it a
// single-precision merit no longer changes with the length (at 1E+30 every
// trial ties, and the search walks the element away from the target).
inline constexpr float kMaxWantedReactanceOhm = 10000.0f;

// 10000 - |reactance - wanted|, single. It reaches the search's marker value
// -1 only 10001 ohms from the target.
inline float ResonanceMerit(float reactanceOhm, float wantedOhm) {
    return static_cast<float>(10000.0 - std::fabs(static_cast<double>(reactanceOhm) - wantedOhm));
}

}  // namespace elemira
