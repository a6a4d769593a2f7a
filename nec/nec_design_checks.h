#pragma once
// What a design must be before it is written as a NEC-2 deck. nec2c has no
// guard of its own: a wire of length 0, a negative frequency or elements
// thousands of wavelengths long keep it computing for ever, and coincident or
// touching wires give numbers no antenna can give. The checks are those the
// Classic model makes of its inputs, plus what only wires have: a length and
// radius nec2c can segment, and frequencies it computes.

#include <optional>
#include <string>

#include "core/design.h"

namespace elemira {

// The longest element the engine is handed, in wavelengths at the highest
// frequency of the deck: NEC-2 wants segments well under a wavelength, and at
// a few hundred wavelengths nec2c's integrals no longer end in useful time.
inline constexpr float kNecLongestElementWavelengths = 10.0f;

// The lowest frequency handed to the engine, MHz. nec2c spins without end
// on a negative frequency, and far below this its double-precision integrals
// lose every digit for any antenna (a 1 m dipole at 0.00001 MHz reads
// -47 dBi; at 0.000001 MHz not a number).
inline constexpr double kNecLowestMHz = 0.001;
inline constexpr const char* kNecLowestText = "0.001";

// The shortest half length and the thinnest radius written as a wire,
// metres: below them nec2c refuses the segment or answers nonsense.
inline constexpr float kNecSmallestWireMetres = 1e-6f;

// Why the engine cannot be handed this frequency (MHz): not a number, not
// above 0, or below kNecLowestMHz; nullopt when it can.
std::optional<std::string> NecFrequencyProblem(double mhz);

// The message for the first thing that keeps the design from being a deck,
// naming the element or elements; nullopt when it may be written. highestMHz
// is the top of a swept deck's range (the design frequency when not swept).
std::optional<std::string> NecDesignProblem(const Design& design, float highestMHz);

}  // namespace elemira
