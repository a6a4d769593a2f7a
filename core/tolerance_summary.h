#pragma once
// What a tolerance analysis found: how the gain, the front-to-back ratio and
// the VSWR of many random builds of one design spread, as figures and as
// histograms. The record holds numbers only, so it crosses to the picture
// module as it is.

#include <array>
#include <cstdint>

namespace elemira {

inline constexpr int kHistogramBins = 24;

// One quantity over the builds that could be computed. "Worse" is lower
// for the gain and the front-to-back ratio, higher for the VSWR.
struct QuantitySpread {
    float nominal = 0.0f;  // the design as drawn
    float worst = 0.0f;    // the worst build
    float p5 = 0.0f;       // 5 % of the builds are worse than this, 95 % at least as good
    float median = 0.0f;
    // Histogram of the builds: kHistogramBins bins of equal width from
    // lowEdge to highEdge, which take in the nominal value and every build
    // but the far outliers.
    double lowEdge = 0.0;
    double highEdge = 0.0;
    std::array<int32_t, kHistogramBins> counts{};
    // Builds off the histogram's scale (far outliers, more than three
    // interquartile ranges outside the middle half), counted here and not in
    // any bin.
    int32_t offScale = 0;
};

struct ToleranceSummary {
    float lengthToleranceMm = 0.0f;   // each length drawn uniformly within +/- this
    float spacingToleranceMm = 0.0f;  // each spacing (but the reflector's) within +/- this
    int32_t trials = 0;               // builds tried
    uint64_t seed = 0;                // the generator's seed: the same seed repeats the run
    // Builds that could not be computed, by cause; they are in no figure.
    int32_t failedSpacings = 0;  // two spacings met or crossed
    int32_t failedLengths = 0;   // a length reached 0
    int32_t failedModel = 0;     // the model (or the VSWR) could not be computed
    float lineOhm = 0.0f;        // the feed line the VSWR is measured on
    bool gainDbi = false;        // gains in dBi, else dBd
    bool matched = false;        // VSWR through the designed matching network
    QuantitySpread gain;
    QuantitySpread fb;
    QuantitySpread vswr;

    int32_t Failed() const { return failedSpacings + failedLengths + failedModel; }
    int32_t Computed() const { return trials - Failed(); }
};

}  // namespace elemira
