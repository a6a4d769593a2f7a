#include "tools/effective_diameter.h"

#include <algorithm>
#include <cmath>

#include "core/number_text.h"

namespace elemira {
namespace {

bool Usable(float value) { return std::isfinite(value) && value > 0.0f; }

EffectiveDiameter Fallback(float fallbackDiameterM) { return EffectiveDiameter{false, fallbackDiameterM, ""}; }

EffectiveDiameter Result(float diameterM, float fallbackDiameterM) {
    if (!Usable(diameterM)) return Fallback(fallbackDiameterM);
    return EffectiveDiameter{true, diameterM, EffectiveDiameterMessage(diameterM)};
}

}  // namespace

std::string EffectiveDiameterMessage(float diameterM) {
    return "The effective diameter is " + FormatMask(diameterM, "0.####") + " Metres. \r\n" +
           "This value will be saved for the 'SCALE' tool ";
}

// A rectangular conductor of sides m <= M: a straight-line blend between the
// two ends of the equivalent-radius tables (C. A. Balanis, "Antenna Theory"),
// the thin strip of width M (radius 0.25*M) and the square of side m (radius
// 0.59*m); as a diameter 0.5*M + 0.68*m.
EffectiveDiameter RectangleEffectiveDiameter(const CrossSection& rectangle) {
    const float a = rectangle.sideAM, b = rectangle.sideBM;
    if (!Usable(a) || !Usable(b)) return Fallback(rectangle.fallbackDiameterM);
    const double shortSide = std::min(a, b), longSide = std::max(a, b);
    return Result(static_cast<float>(0.68 * shortSide + 0.5 * longSide), rectangle.fallbackDiameterM);
}

// An angle section (two strips meeting at a right angle) of legs a and b:
// the tabulated equivalent radius 0.2*(a + b); as a diameter 0.4*(a + b).
EffectiveDiameter LShapeEffectiveDiameter(const CrossSection& angle) {
    const float a = angle.sideAM, b = angle.sideBM;
    if (!Usable(a) || !Usable(b)) return Fallback(angle.fallbackDiameterM);
    return Result(static_cast<float>(0.4 * (static_cast<double>(a) + b)), angle.fallbackDiameterM);
}

// Equivalent radius of two parallel conductors of radii r1, r2 at centre
// spacing s (Balanis, "Antenna Theory", folded dipole):
//   ln re = (r1^2 ln r1 + r2^2 ln r2 + 2 r1 r2 ln s) / (r1 + r2)^2,
// written with the circumferences pi*d, whose common factor cancels. The
// rule gives a radius; the stored value is the diameter, twice it. Sums held
// in single precision.
EffectiveDiameter FoldedEffectiveDiameter(const FoldedElement& folded) {
    const float d1 = folded.elementDiameterM, d2 = folded.armDiameterM, s = folded.armSpacingM;
    if (!Usable(d1) || !Usable(d2) || !Usable(s)) return Fallback(folded.fallbackDiameterM);
    constexpr double kPi = 3.141592654;
    const float c1 = static_cast<float>(kPi * d1);
    const float c2 = static_cast<float>(kPi * d2);
    const float weightedLogs =
        static_cast<float>(static_cast<double>(c1) * c1 * std::log(d1 / 2.0) +
                           static_cast<double>(c2) * c2 * std::log(d2 / 2.0) +
                           2.0 * c1 * c2 * std::log(static_cast<double>(s)));
    const float circumference = c1 + c2;
    const float weights = static_cast<float>(static_cast<double>(circumference) * circumference);
    const float radius = static_cast<float>(std::exp(static_cast<double>(weightedLogs) / weights));
    return Result(static_cast<float>(2.0 * radius), folded.fallbackDiameterM);
}

FoldedElement FoldedEffectiveDefaults(const Design& design) {
    const float driven = design.ElementDiameter[2];
    FoldedElement proposal;
    proposal.elementDiameterM = driven;
    proposal.armDiameterM = design.MatchParam3 == 0.0f ? driven : design.MatchParam3;
    proposal.armSpacingM = design.MatchParam2 == 0.0f ? static_cast<float>(2.0 * driven) : design.MatchParam2;
    proposal.fallbackDiameterM = driven;
    return proposal;
}

}  // namespace elemira
