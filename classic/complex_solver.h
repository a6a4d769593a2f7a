#pragma once
// Solution of Z*I = V for a complex symmetric (not Hermitian) impedance
// matrix: Z = U^T*U with an upper-triangular U (Cholesky without complex
// conjugation), then a forward and a back substitution.

#include <array>
#include <complex>

#include "classic/classic_state.h"

namespace elemira {

// Principal square root of re + j*im (real part never negative), in the
// caller's width. For re > 0 it is sqrt|t| at half of arctan(im/re); a pivot
// with re <= 0 gets the principal root too, not sqrt|t| or a root whose
// square has the wrong sign.
template <class T>
std::complex<T> ComplexSqrt(T re, T im);

// Solves for the n = 2..24 elements: b holds V in entries 1..n on entry and
// I on return. Works on a copy of all 300 packed entries in T (floats for
// the single-precision model); the matrix itself is left unchanged. Returns
// false, with b partly solved, when a pivot is zero (a singular
// matrix).
template <class T>
bool SolveSymmetric(const PackedImpedanceMatrix& matrix, int n, std::array<std::complex<T>, 25>& b);

}  // namespace elemira
