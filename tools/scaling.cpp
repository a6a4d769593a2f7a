#include "tools/scaling.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/number_text.h"

// Each named quantity below is single precision: formed in double from its
// single inputs and rounded to float once, where it is stored.

namespace elemira {
namespace {

// Common logarithm rounded to single, as the Classic model forms it
// (ln x times log10 e); the toolbox may not reach into the engine for it.
float SingleLog10(float x) { return static_cast<float>(std::log(static_cast<double>(x)) * 0.434294481903252); }

bool Usable(float value) { return std::isfinite(value) && value > 0.0f; }

// One element's old and new electrical size.
struct ElementScale {
    float lengthM;
    float diameterM;
    float oldWavelengthM;
    float newDiameterM;
    float newWavelengthM;
};

// J. L. Lawson, "Yagi Antenna Design" (ARRL, 1986): the element length for a
// new diameter-to-wavelength ratio that keeps the element's tuning. The terms
// 10.7575*log10(lambda/d) - 8 and 215.15*log10(lambda/d) - 160 (twenty times
// the first) carry the thickness. nullopt where a denominator vanishes or a
// quantity leaves the single range.
std::optional<float> LawsonLength(const ElementScale& e) {
    const float oldRatio = static_cast<float>(static_cast<double>(e.diameterM) / e.oldWavelengthM);
    const float newRatio = static_cast<float>(static_cast<double>(e.newDiameterM) / e.newWavelengthM);
    const float a0 = static_cast<float>(1.0 / oldRatio);
    const float a1 = static_cast<float>(1.0 / newRatio);
    const float l0 = static_cast<float>(static_cast<double>(e.lengthM) / e.oldWavelengthM);
    const double log0 = SingleLog10(a0);
    const double log1 = SingleLog10(a1);

    const double thick0 = 10.7575 * log0 - 8.0;
    const double thick1 = 10.7575 * log1 - 8.0;
    const double weight1 = 215.15 * log1 - 160.0;
    if (!std::isfinite(log0) || !std::isfinite(log1) || thick0 == 0.0 || thick1 == 0.0 || weight1 == 0.0 ||
        l0 == 0.0f)
        return std::nullopt;

    const float k0 = static_cast<float>((1.0 - 1.0 / thick0) / (2.0 * l0));
    if (!std::isfinite(k0) || k0 == 0.0f) return std::nullopt;
    const float y = static_cast<float>((1.0 / k0 - k0) * (215.15 * log0 - 160.0) / weight1);
    if (!std::isfinite(y)) return std::nullopt;
    const float k1 = static_cast<float>((-static_cast<double>(y) + std::sqrt(static_cast<double>(y) * y + 4.0)) / 2.0);
    if (k1 == 0.0f) return std::nullopt;
    const float length = static_cast<float>(e.newWavelengthM * (1.0 - 1.0 / thick1) / (2.0 * k1));
    if (!std::isfinite(length)) return std::nullopt;
    return length;
}

// DL6WU's (G. Hoch) element-diameter correction: the term
// (2L/lambda - 1) * (430.3*log10(2*lambda/d) - 320) is held across the
// change of frequency and diameter.
std::optional<float> Dl6wuLength(const ElementScale& e) {
    const double g0 = SingleLog10(static_cast<float>(2.0 * e.oldWavelengthM / e.diameterM));
    const double g1 = SingleLog10(static_cast<float>(2.0 * e.newWavelengthM / e.newDiameterM));
    const double thick1 = 430.3 * g1 - 320.0;
    if (!std::isfinite(g0) || !std::isfinite(g1) || thick1 == 0.0) return std::nullopt;
    const float t =
        static_cast<float>((2.0 * e.lengthM / e.oldWavelengthM - 1.0) * (430.3 * g0 - 320.0) + 40.0);
    if (!std::isfinite(t)) return std::nullopt;
    const float length = static_cast<float>(((t - 40.0) / thick1 + 1.0) * e.newWavelengthM / 2.0);
    if (!std::isfinite(length)) return std::nullopt;
    return length;
}

ScaleOutcome Refuse(const Design& design, const std::string& why) {
    return ScaleOutcome{false, "Scaling refused: " + why, design};
}

}  // namespace

ScaleOutcome ScaledDesign(const Design& design, const ScaleRequest& request) {
    if (design.ElementCount < 2) return ScaleOutcome{false, kInsufficientData, design};
    if (!Usable(design.FrequencyMHz)) return Refuse(design, "the design frequency is not above 0 MHz.");
    if (!Usable(request.newFrequencyMHz)) return Refuse(design, "the new frequency must be above 0 MHz.");
    if (!Usable(request.newDiameterM)) return Refuse(design, "the new element diameter must be above 0 m.");

    const bool dl6wu = request.scalingMethod == 1;
    const std::string rule = dl6wu ? "the DL6WU rule" : "the Lawson rule";
    const float oldWavelengthM = static_cast<float>(static_cast<double>(kSpeedOfLight) / design.FrequencyMHz);
    const float newWavelengthM = static_cast<float>(static_cast<double>(kSpeedOfLight) / request.newFrequencyMHz);
    const float ratio = static_cast<float>(static_cast<double>(design.FrequencyMHz) / request.newFrequencyMHz);
    if (!Usable(oldWavelengthM) || !Usable(newWavelengthM) || !Usable(ratio))
        return Refuse(design, "the wavelengths of these frequencies are out of range.");

    Design scaled = design;
    const int count = std::min<int>(design.ElementCount, kMaxElements);
    for (int i = 1; i <= count; ++i) {
        const std::string element = "element " + TrimmedNumberText(i);
        const ElementScale e{design.ElementLength[i], design.ElementDiameter[i], oldWavelengthM,
                             request.newDiameterM, newWavelengthM};
        if (!Usable(e.lengthM)) return Refuse(design, element + " has no length above 0.");
        if (!Usable(e.diameterM)) return Refuse(design, element + " has no diameter above 0.");
        const std::optional<float> length = dl6wu ? Dl6wuLength(e) : LawsonLength(e);
        if (!length) return Refuse(design, rule + " gives no length for " + element + ".");
        if (!(*length > 0.0f))
            return Refuse(design, rule + " gives " + element + " a length of " + TrimmedNumberText(*length) + " m.");
        const float spacing = static_cast<float>(static_cast<double>(ratio) * design.ElementSpacing[i]);
        if (!std::isfinite(spacing)) return Refuse(design, "the new spacing of " + element + " is out of range.");
        scaled.ElementLength[i] = *length;
        scaled.ElementSpacing[i] = spacing;
        scaled.ElementDiameter[i] = request.newDiameterM;
    }
    // The match's cross-section follows the driven element's: arm and rod
    // diameters and spacings by the same factor as its diameter, so the
    // arm's step-up ratio and line impedance, which depend only on their
    // proportions to the element, stay what they were.
    const double matchFactor = static_cast<double>(request.newDiameterM) / design.ElementDiameter[2];
    scaled.MatchParam2 = static_cast<float>(matchFactor * design.MatchParam2);
    scaled.MatchParam3 = static_cast<float>(matchFactor * design.MatchParam3);
    scaled.FoldedArmDiameter = static_cast<float>(matchFactor * design.FoldedArmDiameter);
    scaled.FrequencyMHz = request.newFrequencyMHz;
    scaled.ScaleDiameter = request.newDiameterM;
    scaled.Unsaved = true;
    return ScaleOutcome{true, "", scaled};
}

}  // namespace elemira
