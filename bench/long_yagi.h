#pragma once
// The design the Classic benchmarks time: the largest the program holds.

#include <cstdint>

#include "app/context.h"

namespace elemira::bench {

// A 24-element long Yagi for 144 MHz (DL6WU-style taper), 8 mm elements.
inline AppContext LongYagi(int precision) {
    AppContext ctx;
    ctx.options.ClassicPrecision = static_cast<int16_t>(precision);
    Design& d = ctx.design;
    d.ElementCount = 24;
    d.FrequencyMHz = 144.0f;
    float spacing = 0.0f;
    for (int i = 1; i <= 24; ++i) {
        d.ElementDiameter[i] = 0.008f;
        if (i == 1) {
            d.ElementLength[i] = 1.02f;
        } else if (i == 2) {
            d.ElementLength[i] = 0.98f;
            spacing = 0.42f;
        } else {
            d.ElementLength[i] = 0.94f - 0.004f * static_cast<float>(i - 3);
            spacing += 0.30f + 0.02f * static_cast<float>(i < 12 ? i - 3 : 9);
        }
        d.ElementSpacing[i] = spacing;
    }
    return ctx;
}

}  // namespace elemira::bench
