#pragma once
// Numbers written for other programs to read back: the shortest plain
// decimal (no exponent) that reads back as the very same single-precision
// value, so a design written out and read in again keeps every dimension to
// the last bit of its stored value.

#include <string>

namespace elemira {

// "0.00315", "-2.65", "144.3", "0.0000125"; the point is always there ("1.",
// "0."), since NEC-2 readers take a field without one as an integer. Minus
// zero is written "0.". A value that is not finite gives "0." (callers never
// write one: designs are checked before they are written).
std::string RoundTripText(float value);

}  // namespace elemira
