#pragma once
// Self and mutual impedances of thin, centre-fed, parallel wires carrying
// sinusoidal currents (the induced-EMF method; Carter 1932, as tabulated in
// Kraus, "Antennas", and Balanis, "Antenna Theory", ch. 8), and the packed
// impedance matrix of a whole Yagi built from them.
//
// Every function exists for T = float (the single-precision model) and
// T = double. In the float model every named intermediate is stored as a
// float; expressions are evaluated in double and transcendental functions in
// double, and each value is rounded when it is stored. The wavenumber is
// always double.

#include "classic/classic_state.h"
#include "core/design.h"

namespace elemira {

// Index of entry (i, j), 1 <= i <= j <= n, in the packed upper triangle.
constexpr int PackedIndex(int i, int j, int n) { return (i - 1) * n - i * (i - 1) / 2 + j; }

template <class T>
struct CiSi {
    T ci;  // cosine integral Ci(x)
    T si;  // sine integral Si(x)
};

template <class T>
struct Impedance {
    T r;  // resistance, ohms
    T x;  // reactance, ohms
};

// Ci(x) and Si(x) by their power series in nested form, for 0 < x < 10
// (at most 19 terms; Abramowitz & Stegun 5.2.14 and 5.2.16).
template <class T>
CiSi<T> CosSinIntegral(T x);

// Self impedance of one element of half length h and radius a (metres),
// referred to the feed-point current; s = sin(k*h), c = cos(k*h).
template <class T>
Impedance<T> SelfImpedance(T s, T c, T h, T a, double k);

// Mutual impedance induced on element i (half length hi, the element
// integrated over) by element j (half length hj), centres d > 0 apart.
template <class T>
Impedance<T> MutualImpedance(T hi, T hj, T d, double k);

// Smallest and largest argument k*u that SelfImpedance passes to
// CosSinIntegral for these dimensions; the series is only valid for
// arguments in (0, 10).
template <class T>
struct SeriesRange {
    T smallest;
    T largest;
};
template <class T>
SeriesRange<T> SelfSeriesRange(T h, T a, double k);

// Fills entries PackedIndex(i, j, N), i <= j, of the matrix for the design's
// N = ElementCount elements at wavenumber k: all self impedances first, then
// the mutual impedances row by row. No checks: the caller makes sure that
// every length, radius and spacing gives defined arithmetic.
template <class T>
void FillImpedanceMatrix(const Design& design, double k, PackedImpedanceMatrix& matrix);

}  // namespace elemira
