#include "nec/nec_design_checks.h"

#include <cmath>
#include <cstdlib>

#include "core/design_state.h"
#include "core/number_text.h"

namespace elemira {

namespace {

constexpr double kSpeedOfLightMPerUs = 299.7925;  // m/us: wavelength in m = c / MHz

std::string Element(int i) { return "Element " + TrimmedNumberText(i); }

// The deck keeps four decimals of a metre; a half length or radius that
// rounds to nothing becomes a wire of zero length or thickness there.
bool VanishesInTheDeck(float metres) { return std::strtod(FormatMask(metres, "#0.####").c_str(), nullptr) <= 0.0; }

std::optional<std::string> ElementProblem(const Design& design, int i, float highestMHz) {
    const float length = design.ElementLength[i];
    const float diameter = design.ElementDiameter[i];
    if (!(length > 0) || !std::isfinite(length))
        return Element(i) + " has no length; give it a length greater than 0.";
    if (!(diameter > 0) || !std::isfinite(diameter))
        return Element(i) + " has no diameter; give it a diameter greater than 0.";
    if (!std::isfinite(design.ElementSpacing[i]))
        return Element(i) + " has no position on the boom; give it a spacing in metres.";
    if (VanishesInTheDeck(length / 2.0f))
        return Element(i) + " is too short for a NEC-2 wire: the deck holds lengths to 0.1 mm.";
    if (VanishesInTheDeck(diameter / 2.0f))
        return Element(i) + " is too thin for a NEC-2 wire: the deck holds radii to 0.1 mm.";
    const double longest = kNecLongestElementWavelengths * kSpeedOfLightMPerUs / highestMHz;
    if (!(length <= longest))
        return Element(i) + " is too long for the NEC-2 engine: it computes elements up to " +
               TrimmedNumberText(static_cast<int>(kNecLongestElementWavelengths)) + " wavelengths, " +
               FormatMask(static_cast<float>(longest), "0.0###") + " m at " + TrimmedNumberText(highestMHz) +
               " MHz.";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> NecDesignProblem(const Design& design, float highestMHz) {
    if (design.ElementCount < 2) return kInsufficientData;
    if (design.ElementCount > kMaxElements)
        return "A design holds at most " + TrimmedNumberText(kMaxElements) + " elements.";
    for (float mhz : {design.FrequencyMHz, highestMHz})
        if (!(mhz > 0) || !std::isfinite(mhz)) return "The frequency must be greater than 0 MHz.";
    if (std::strtod(FormatMask(design.FrequencyMHz, "####.###").c_str(), nullptr) <= 0.0)
        return "The frequency must be greater than 0 MHz.";
    // Where ten wavelengths are less than the deck's resolution no element
    // can be written at all: the frequency is at fault, not the elements.
    if (VanishesInTheDeck(static_cast<float>(kNecLongestElementWavelengths * kSpeedOfLightMPerUs / highestMHz / 2)))
        return "The frequency of " + TrimmedNumberText(highestMHz) + " MHz is too high for the NEC-2 engine.";
    for (int i = 1; i <= design.ElementCount; ++i)
        if (auto problem = ElementProblem(design, i, highestMHz)) return problem;
    if (auto problem = SpacingProblem(design)) return problem;
    // The wires are parallel and centred on the boom: two whose axes are
    // closer than the sum of their radii share metal.
    for (int i = 1; i <= design.ElementCount; ++i) {
        for (int j = i + 1; j <= design.ElementCount; ++j) {
            const double apart = static_cast<double>(design.ElementSpacing[j]) - design.ElementSpacing[i];
            const double radii = (static_cast<double>(design.ElementDiameter[i]) + design.ElementDiameter[j]) / 2;
            if (apart < radii)
                return "Elements " + TrimmedNumberText(i) + " and " + TrimmedNumberText(j) +
                       " overlap: their spacing is less than the sum of their radii.";
        }
    }
    return std::nullopt;
}

}  // namespace elemira
