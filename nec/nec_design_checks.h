#pragma once
// What a design must be before it is written as a NEC-2 deck. nec2c has no
// guard of its own: a wire of length 0, a negative frequency or elements
// thousands of wavelengths long keep it computing for ever, and coincident or
// touching wires give numbers no antenna can give. The checks are those the
// Classic model makes of its inputs, plus what only wires have: a length and
// radius that survive the deck's 0.1 mm resolution, and no two wires
// overlapping.

#include <optional>
#include <string>

#include "core/design.h"

namespace elemira {

// The longest element the engine is handed, in wavelengths at the highest
// frequency of the deck: NEC-2 wants segments well under a wavelength, and at
// a few hundred wavelengths nec2c's integrals no longer end in useful time.
inline constexpr float kNecLongestElementWavelengths = 10.0f;

// The message for the first thing that keeps the design from being a deck,
// naming the element or elements; nullopt when it may be written. highestMHz
// is the top of a swept deck's range (the design frequency when not swept).
std::optional<std::string> NecDesignProblem(const Design& design, float highestMHz);

}  // namespace elemira
