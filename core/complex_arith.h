#pragma once
// Complex arithmetic on separate real and imaginary parts, in the width of
// the caller: the single-precision Classic runs, the sweep and the match
// calculators use the float versions, the double-precision run the double
// ones. Each quotient part is computed from the unchanged operands, so a
// caller may store the result over its own numerator once both parts are
// taken.

#include <cmath>

namespace elemira {

inline float ComplexAbs(float re, float im) {
    return static_cast<float>(std::sqrt(static_cast<double>(re) * re + static_cast<double>(im) * im));
}
inline double ComplexAbs(double re, double im) { return std::sqrt(re * re + im * im); }

// Real part of (ar + j*ai) / (br + j*bi).
inline float ComplexDivRe(float ar, float ai, float br, float bi) {
    const double den = static_cast<double>(br) * br + static_cast<double>(bi) * bi;
    return static_cast<float>((static_cast<double>(br) * ar + static_cast<double>(bi) * ai) / den);
}
inline double ComplexDivRe(double ar, double ai, double br, double bi) {
    return (br * ar + bi * ai) / (br * br + bi * bi);
}

// Imaginary part of (ar + j*ai) / (br + j*bi).
inline float ComplexDivIm(float ar, float ai, float br, float bi) {
    const double den = static_cast<double>(br) * br + static_cast<double>(bi) * bi;
    return static_cast<float>((static_cast<double>(br) * ai - static_cast<double>(bi) * ar) / den);
}
inline double ComplexDivIm(double ar, double ai, double br, double bi) {
    return (br * ai - bi * ar) / (br * br + bi * bi);
}

}  // namespace elemira
