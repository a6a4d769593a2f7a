// Complex symmetric solver of the Classic model. The float model rounds the
// working matrix and the right-hand side at every store; products and
// quotients are formed in double first, as the arithmetic helpers do.

#include "classic/complex_solver.h"

#include <cmath>

#include "core/complex_arith.h"
#include "classic/impedance_matrix.h"
#include "core/exact_single_rounding.h"  // last: keeps the float roundings

namespace elemira {

namespace {

// Offset of row r in the packed upper triangle: entry (r, c) is offset + c.
constexpr int RowOffset(int r, int n) { return (r - 1) * n - r * (r - 1) / 2; }

// a <- a - x*y, the product formed in full and subtracted part by part.
template <class T>
inline void SubtractProduct(T& ar, T& ai, T xr, T xi, T yr, T yi) {
    const double pr = static_cast<double>(xr) * yr - static_cast<double>(xi) * yi;
    const double pi = static_cast<double>(xr) * yi + static_cast<double>(xi) * yr;
    ar = static_cast<T>(ar - pr);
    ai = static_cast<T>(ai - pi);
}

// a <- a / b; both parts from the unchanged operands.
template <class T>
inline void DivideBy(T& ar, T& ai, T br, T bi) {
    const T qr = ComplexDivRe(ar, ai, br, bi);
    const T qi = ComplexDivIm(ar, ai, br, bi);
    ar = qr;
    ai = qi;
}

}  // namespace

template <class T>
std::complex<T> ComplexSqrt(T re, T im) {
    if (re > 0) {
        // sqrt|t| at half the argument arctan(im/re).
        const T m = static_cast<T>(std::sqrt(static_cast<double>(ComplexAbs(re, im))));
        const T phi = static_cast<T>(std::atan(static_cast<double>(im) / re) / 2);
        return {static_cast<T>(m * std::cos(static_cast<double>(phi))),
                static_cast<T>(m * std::sin(static_cast<double>(phi)))};
    }
    // Left half-plane and imaginary axis: the root lies near the imaginary
    // axis. Its imaginary part sqrt((|t| - re)/2) is free of cancellation and
    // the real part follows from 2*x*y = |im|, so the real part stays >= 0.
    const double mag = ComplexAbs(static_cast<double>(re), static_cast<double>(im));
    const double y = std::sqrt((mag - re) / 2);
    if (y == 0) return {T(0), T(0)};
    const double x = std::fabs(static_cast<double>(im)) / (2 * y);
    return {static_cast<T>(x), static_cast<T>(im < 0 ? -y : y)};
}

template <class T>
bool SolveSymmetric(const PackedImpedanceMatrix& matrix, int n, std::array<std::complex<T>, 25>& b) {
    T wr[301];
    T wi[301];
    for (int at = 1; at <= 300; ++at) {
        wr[at] = static_cast<T>(matrix.re[at]);
        wi[at] = static_cast<T>(matrix.im[at]);
    }
    T br[25];
    T bi[25];
    for (int i = 1; i <= n; ++i) {
        br[i] = b[i].real();
        bi[i] = b[i].imag();
    }

    // Factorisation Z = U^T * U, U overwriting the working copy.
    for (int r = 1; r <= n; ++r) {
        const int offR = RowOffset(r, n);
        const int rr = offR + r;
        for (int l = 1; l < r; ++l) {
            const int lr = RowOffset(l, n) + r;
            const double ur = wr[lr];
            const double ui = wi[lr];
            wr[rr] = static_cast<T>(wr[rr] - ur * ur + ui * ui);
            wi[rr] = static_cast<T>(wi[rr] - 2 * ur * ui);
        }
        const std::complex<T> root = ComplexSqrt(wr[rr], wi[rr]);
        if (root.real() == 0 && root.imag() == 0) return false;
        wr[rr] = root.real();
        wi[rr] = root.imag();
        for (int c = r + 1; c <= n; ++c) {
            const int rc = offR + c;
            for (int l = 1; l < r; ++l) {
                const int offL = RowOffset(l, n);
                SubtractProduct(wr[rc], wi[rc], wr[offL + r], wi[offL + r], wr[offL + c], wi[offL + c]);
            }
            DivideBy(wr[rc], wi[rc], wr[rr], wi[rr]);
        }
    }

    // Forward substitution: U^T * y = V.
    for (int l = 1; l <= n; ++l) {
        for (int m = 1; m < l; ++m) {
            const int ml = RowOffset(m, n) + l;
            SubtractProduct(br[l], bi[l], wr[ml], wi[ml], br[m], bi[m]);
        }
        const int ll = PackedIndex(l, l, n);
        DivideBy(br[l], bi[l], wr[ll], wi[ll]);
    }

    // Back substitution: U * I = y.
    for (int r = n; r >= 1; --r) {
        const int offR = RowOffset(r, n);
        for (int c = r + 1; c <= n; ++c) {
            SubtractProduct(br[r], bi[r], wr[offR + c], wi[offR + c], br[c], bi[c]);
        }
        DivideBy(br[r], bi[r], wr[offR + r], wi[offR + r]);
    }

    for (int i = 1; i <= n; ++i) b[i] = {br[i], bi[i]};
    return true;
}

template std::complex<float> ComplexSqrt<float>(float, float);
template std::complex<double> ComplexSqrt<double>(double, double);
template bool SolveSymmetric<float>(const PackedImpedanceMatrix&, int, std::array<std::complex<float>, 25>&);
template bool SolveSymmetric<double>(const PackedImpedanceMatrix&, int, std::array<std::complex<double>, 25>&);

}  // namespace elemira
