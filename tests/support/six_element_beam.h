#pragma once
// The 6-element 2 m beam of the examples folder (six_element_2m.yag): 6 mm
// elements at 144.3 MHz, 1.02 to 0.9 m long on a 2.1 m boom. Texts,
// results and match are the caller's.

#include "core/design.h"

namespace elemira::testing {

inline void SetSixElementBeam(Design& d) {
    d.ElementCount = 6;
    d.FrequencyMHz = 144.3f;
    const float lengths[] = {1.02f, 0.975f, 0.93f, 0.92f, 0.91f, 0.9f};
    const float spacings[] = {0.0f, 0.35f, 0.52f, 0.89f, 1.38f, 2.1f};
    for (int i = 1; i <= 6; ++i) {
        d.ElementLength[i] = lengths[i - 1];
        d.ElementSpacing[i] = spacings[i - 1];
        d.ElementDiameter[i] = 0.006f;
    }
}

}  // namespace elemira::testing
