#pragma once
// Designs and circuit helpers for the match calculator tests. The circuits
// are worked in double precision as plain impedances, independently of the
// calculators' own formulas.

#include <cmath>
#include <complex>

#include "core/design.h"

namespace elemira::testing {

using Complex = std::complex<double>;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kLight = 299.7925;  // m*MHz

// A three-element beam as the calculators see it after a recalculation:
// only element 2, the frequency and the results matter. Element 2 is 0.01 m
// thick, so an arm 0.01 m thick 0.05 m away has the textbook step-up 4.
inline Design DrivenElement(float rOhm, float xOhm, float fMHz = 14.2f, float lengthM = 10.0f) {
    Design d;
    d.ElementCount = 3;
    d.FrequencyMHz = fMHz;
    const float spacing[] = {0.0f, 2.0f, 4.0f};
    const float length[] = {10.6f, lengthM, 9.6f};
    for (int i = 1; i <= 3; ++i) {
        d.ElementSpacing[i] = spacing[i - 1];
        d.ElementLength[i] = length[i - 1];
        d.ElementDiameter[i] = 0.01f;
    }
    d.ResultZinR = rOhm;
    d.ResultZinX = xOhm;
    return d;
}

inline Complex Parallel(Complex a, Complex b) { return a * b / (a + b); }

// Reactance of a capacitor (pF) and of an inductor (uH) at fMHz, ohms.
inline double CapacitorReactance(double fMHz, double pF) { return 1e6 / (kTwoPi * fMHz * pF); }
inline double InductorReactance(double fMHz, double uH) { return kTwoPi * fMHz * uH; }

// Input reactance of a shorted line: Z0 tan(2 pi l / lambda).
inline double ShortedLineReactance(double z0, double lengthM, double fMHz) {
    return z0 * std::tan(kTwoPi * fMHz / kLight * lengthM);
}

inline double Vswr(Complex z, double z0) {
    const double rho = std::abs((z - z0) / (z + z0));
    return (1 + rho) / (1 - rho);
}

}  // namespace elemira::testing
