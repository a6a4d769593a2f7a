/*
 * Checks a design before it becomes a NEC-2 deck and returns the message for the first fault
 * found, or nullopt. NecDesignProblem runs its checks in a fixed order: element count, the design
 * and highest frequencies, whether any wire fits at the highest frequency, each element through
 * ElementProblem, then spacing and overlap.
 */
#include "nec/nec_design_checks.h"

#include <cmath>
#include <cstdlib>

#include "core/design_state.h"
#include "core/number_text.h"

namespace elemira {

namespace {

constexpr double kSpeedOfLightMPerUs = 299.7925;  // m/us: wavelength in m = c / MHz

std::string Element(int i) { return "Element " + TrimmedNumberText(i); }

// The negated comparison makes NaN count as too small.
bool TooSmallForAWire(float metres) { return !(metres >= kNecSmallestWireMetres); }

std::optional<std::string> ElementProblem(const Design& design, int i, float highestMHz) {
    const float length = design.ElementLength[i];
    const float diameter = design.ElementDiameter[i];
    // !(length > 0) also catches NaN, zero and negatives; isfinite adds infinity.
    if (!(length > 0) || !std::isfinite(length))
        return Element(i) + " has no length; give it a length greater than 0.";
    if (!(diameter > 0) || !std::isfinite(diameter))
        return Element(i) + " has no diameter; give it a diameter greater than 0.";
    if (!std::isfinite(design.ElementSpacing[i]))
        return Element(i) + " has no position on the boom; give it a spacing in metres.";
    // Half length and radius are compared, as the deck writes them: 1e-6 m each is the 0.002 mm
    // named in the message.
    if (TooSmallForAWire(length / 2.0f))
        return Element(i) + " is too short for a NEC-2 wire: the engine takes lengths from 0.002 mm.";
    if (TooSmallForAWire(diameter / 2.0f))
        return Element(i) + " is too thin for a NEC-2 wire: the engine takes diameters from 0.002 mm.";
    // For example, at 28 MHz the limit is 10 × 299.7925 / 28 ≈ 107.07 m.
    const double longest = kNecLongestElementWavelengths * kSpeedOfLightMPerUs / highestMHz;
    if (!(length <= longest))
        return Element(i) + " is too long for the NEC-2 engine: it computes elements up to " +
               TrimmedNumberText(static_cast<int>(kNecLongestElementWavelengths)) + " wavelengths, " +
               FormatMask(static_cast<float>(longest), "0.0###") + " m at " + TrimmedNumberText(highestMHz) +
               " MHz.";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> NecFrequencyProblem(double mhz) {
    // !(mhz > 0) rejects NaN as well as zero and negatives.
    if (!(mhz > 0) || !std::isfinite(mhz)) return std::string("The frequency must be greater than 0 MHz.");
    if (mhz < kNecLowestMHz)
        return "The frequency of " + TrimmedNumberText(static_cast<float>(mhz)) +
               " MHz is below the lowest the NEC-2 engine computes, " + kNecLowestText + " MHz.";
    return std::nullopt;
}

std::optional<std::string> NecDesignProblem(const Design& design, float highestMHz) {
    if (design.ElementCount < 2) return kInsufficientData;
    if (design.ElementCount > kMaxElements)
        return "A design holds at most " + TrimmedNumberText(kMaxElements) + " elements.";
    // Unswept, both values are the design frequency, so it is checked twice.
    for (float mhz : {design.FrequencyMHz, highestMHz})
        if (auto problem = NecFrequencyProblem(mhz)) return problem;
    // Where ten wavelengths are shorter than the smallest wire no element
    // can be written at all: the frequency is at fault, not the elements.
    if (TooSmallForAWire(static_cast<float>(kNecLongestElementWavelengths * kSpeedOfLightMPerUs / highestMHz / 2)))
        return "The frequency of " + TrimmedNumberText(highestMHz) + " MHz is too high for the NEC-2 engine.";
    // Elements are indexed from 1 up to ElementCount.
    for (int i = 1; i <= design.ElementCount; ++i)
        if (auto problem = ElementProblem(design, i, highestMHz)) return problem;
    if (auto problem = SpacingProblem(design)) return problem;
    if (auto problem = OverlapProblem(design)) return problem;
    return std::nullopt;
}

}  // namespace elemira
