#pragma once
// The 3-element beam for 144 MHz many tests compute: 1.06, 0.99 and 0.94 m
// elements of 10 mm at 0, 0.42 and 0.83 m. The Classic model finds its
// driven element inductive (about 19.2 + j15.7 ohms), which the matcher
// tests rely on. Texts, line and match are the caller's.

#include "core/design.h"

namespace elemira::testing {

inline void SetThreeElementBeam(Design& d) {
    d.ElementCount = 3;
    d.FrequencyMHz = 144.0f;
    const float lengths[] = {1.06f, 0.99f, 0.94f}, spacings[] = {0.0f, 0.42f, 0.83f};
    for (int i = 1; i <= 3; ++i) {
        d.ElementLength[i] = lengths[i - 1];
        d.ElementSpacing[i] = spacings[i - 1];
        d.ElementDiameter[i] = 0.01f;
    }
}

}  // namespace elemira::testing
