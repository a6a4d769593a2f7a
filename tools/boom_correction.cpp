#include "tools/boom_correction.h"

#include <algorithm>
#include <cmath>

namespace elemira {

float ProposedBoomDiameter(const Design& design) {
    const int last = std::clamp<int>(design.ElementCount, 0, kMaxElements);
    return static_cast<float>(design.ElementSpacing[last] / 200.0 + 0.015);
}

BoomCorrection ComputeBoomCorrection(const BoomCorrectionInput& input) {
    BoomCorrection out;
    if (!std::isfinite(input.boomDiameterM) || !std::isfinite(input.frequencyMHz)) {
        out.message = "Boom correction refused: the boom diameter and the frequency must be numbers.";
        return out;
    }
    out.BoomDiameter = input.boomDiameterM;
    if (input.boomDiameterM == 0.0f) {
        out.ok = true;
        return out;
    }
    // The boom diameter in wavelengths, single.
    const float x = static_cast<float>(static_cast<double>(input.boomDiameterM) * input.frequencyMHz / kSpeedOfLight);
    const double xd = x;
    float factor;
    if (input.method == 1) {
        // GE3SEK's quadratic fit to DL6WU's boom-correction curve for
        // elements passing through a metal boom.
        factor = static_cast<float>(12.5975 * xd - 114.5 * xd * xd);
    } else {
        // Linear fit to the boom-correction graph of NBS Technical Note 688
        // (P. P. Viezbicke, "Yagi Antenna Design", 1976).
        factor = static_cast<float>(11.9088 * xd + 0.1686);
    }
    const float added = factor * input.boomDiameterM;
    if (!std::isfinite(x) || !std::isfinite(factor) || !std::isfinite(added)) {
        out = BoomCorrection{};
        out.message = "Boom correction refused: the correction for this boom diameter and frequency is out of range.";
        return out;
    }
    out.ok = true;
    out.BoomCorrectionFactor = factor;
    out.addedLengthM = added;
    return out;
}

}  // namespace elemira
