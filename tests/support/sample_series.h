#pragma once
// A short made-up Classic sweep (144 to 146 MHz) and pattern in the series,
// for the tests of windows and pictures that draw them: smooth, finite
// curves whose every point is known.

#include "app/context.h"

namespace elemira::testing {

inline void FillSampleSeries(AppContext& ctx) {
    ctx.series.RangeFromMHz = 144.0f;
    ctx.series.RangeToMHz = 146.0f;
    for (int i = 0; i < kMaxSweepPoints; ++i) {
        ctx.series.ClassicSweepGain[i] = 7.0f + 0.02f * i;
        ctx.series.ClassicSweepFB[i] = 20.0f;
        ctx.series.ClassicSweepR[i] = 25.0f + i;
        ctx.series.ClassicSweepX[i] = -25.0f + i;
        ctx.series.ClassicOverallVSWR[i] = 1.0f + 0.03f * i;
    }
    for (int j = 0; j < kPatternPoints; ++j) {
        ctx.series.ClassicPatternE[j] = 60.0f - 0.2f * j;
        ctx.series.ClassicPatternH[j] = 60.0f - 0.1f * j;
    }
    ctx.series.ClassicBeamwidthE = 1.0f;
    ctx.series.ClassicBeamwidthH = 1.5f;
}

}  // namespace elemira::testing
