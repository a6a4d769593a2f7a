// Complex arithmetic helpers and the complex symmetric solver. Reference
// numbers are worked by hand from the definitions ((1 + 2j)/(3 + 4j) =
// (11 + 2j)/25) and from the closed-form solution of a 2x2 system; larger
// systems are checked by their residual Z*I - V.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "core/complex_arith.h"
#include "classic/complex_solver.h"
#include "classic/impedance_matrix.h"

namespace elemira {
namespace {

using cd = std::complex<double>;

// ComplexAbs(3, 4) is the 3-4-5 triangle, and flipping the sign of the imaginary part leaves the
// modulus at 5. The division takes the numerator's real and imaginary parts first: (1 + 2j)/(3 +
// 4j) gives (3 + 8)/25 = 0.44 and (6 - 4)/25 = 0.08.
TEST(ComplexArith, AbsAndQuotientInBothWidths) {
    EXPECT_DOUBLE_EQ(ComplexAbs(3.0, 4.0), 5.0);
    EXPECT_FLOAT_EQ(ComplexAbs(3.0f, -4.0f), 5.0f);
    EXPECT_DOUBLE_EQ(ComplexDivRe(1.0, 2.0, 3.0, 4.0), 0.44);
    EXPECT_DOUBLE_EQ(ComplexDivIm(1.0, 2.0, 3.0, 4.0), 0.08);
    EXPECT_FLOAT_EQ(ComplexDivRe(1.0f, 2.0f, 3.0f, 4.0f), 0.44f);
    EXPECT_FLOAT_EQ(ComplexDivIm(1.0f, 2.0f, 3.0f, 4.0f), 0.08f);
    // 1/(j*2) = -j/2: the input impedance of a purely reactive current.
    EXPECT_DOUBLE_EQ(ComplexDivRe(1.0, 0.0, 0.0, 2.0), 0.0);
    EXPECT_DOUBLE_EQ(ComplexDivIm(1.0, 0.0, 0.0, 2.0), -0.5);
}

// Typed fixture: each TYPED_TEST below runs once with float and once with double as the solver's
// working precision.
template <class T>
class SolverTest : public ::testing::Test {};
using Widths = ::testing::Types<float, double>;
TYPED_TEST_SUITE(SolverTest, Widths);

TYPED_TEST(SolverTest, SquareRootIsPrincipalInEveryQuadrant) {
    using T = TypeParam;
    // Single precision carries about seven significant digits, so the float run gets a looser
    // bound than the double run.
    const double tolerance = std::is_same_v<T, float> ? 1e-5 : 1e-12;
    // The points cover all four quadrants, both half-axes of the imaginary line and both real
    // half-axes. For example, -9 + 0j must give 3j and 25 gives 5, with std::sqrt as the
    // reference.
    for (const cd t : {cd(4, 3), cd(4, -3), cd(-4, 3), cd(-4, -3), cd(-9, 0), cd(0, 2), cd(0, -2), cd(25, 0)}) {
        const std::complex<T> root = ComplexSqrt(static_cast<T>(t.real()), static_cast<T>(t.imag()));
        const cd expected = std::sqrt(t);
        EXPECT_NEAR(root.real(), expected.real(), tolerance) << t;
        EXPECT_NEAR(root.imag(), expected.imag(), tolerance) << t;
        // This checks the principal branch, whose real part is never negative.
        EXPECT_GE(root.real(), 0) << t;
    }
    // A zero real part takes the argument into account, unlike sqrt|t|.
    const std::complex<T> root = ComplexSqrt(T(0), T(2));
    EXPECT_NEAR(root.real(), 1.0, tolerance);
    EXPECT_NEAR(root.imag(), 1.0, tolerance);
}

TEST(ComplexSqrt, PositiveRealPartUsesHalfTheArctangent) {
    // For re > 0 the root is sqrt|t| at half of arctan(im/re), bit for bit.
    const double re = 73.13, im = -42.17;
    // m is the square root of the modulus, which is the fourth root of re^2 + im^2. Exact equality
    // below holds only if ComplexSqrt forms these same expressions in this order.
    const double m = std::sqrt(std::sqrt(re * re + im * im));
    const double phi = std::atan(im / re) / 2;
    const std::complex<double> root = ComplexSqrt(re, im);
    EXPECT_EQ(root.real(), m * std::cos(phi));
    EXPECT_EQ(root.imag(), m * std::sin(phi));
}

// Packs a full symmetric matrix (0-based n x n) into the layout of the model.
PackedImpedanceMatrix Pack(const std::vector<std::vector<cd>>& z) {
    // Only the upper triangle (i <= j) is read from z, so the lower half of the argument is
    // ignored. Indices are 1-based on the packed side.
    const int n = static_cast<int>(z.size());
    PackedImpedanceMatrix m;
    for (int i = 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j) {
            // For n = 2, PackedIndex places (1,1), (1,2) and (2,2) at slots 1, 2 and 3.
            m.re[PackedIndex(i, j, n)] = z[i - 1][j - 1].real();
            m.im[PackedIndex(i, j, n)] = z[i - 1][j - 1].imag();
        }
    }
    return m;
}

// Returns max_i |sum_j Z_ij I_j - V_i|. The currents are 1-based, so slot 0 is skipped, and they
// are widened to double before the sum.
template <class T>
double LargestResidual(const std::vector<std::vector<cd>>& z, const std::array<std::complex<T>, 25>& current,
                       const std::vector<cd>& v) {
    const int n = static_cast<int>(z.size());
    double largest = 0;
    for (int i = 0; i < n; ++i) {
        cd sum = 0;
        for (int j = 0; j < n; ++j) {
            // Lower entries are mirrored from the upper triangle by symmetry, because callers may
            // leave z's lower half zero.
            const cd zij = i <= j ? z[i][j] : z[j][i];
            sum += zij * cd(current[j + 1].real(), current[j + 1].imag());
        }
        largest = std::max(largest, std::abs(sum - v[i]));
    }
    return largest;
}

// b carries the excitation voltages in and the element currents out, 1-based. Its 25 slots allow
// up to 24 elements.
TYPED_TEST(SolverTest, TwoElementsFollowTheClosedForm) {
    using T = TypeParam;
    const cd z11(73.13, 42.17), z12(51.54, -18.83), z22(64.98, 4.28);
    const PackedImpedanceMatrix m = Pack({{z11, z12}, {z12, z22}});
    std::array<std::complex<T>, 25> b{};
    // Only element 2 is driven, so V = (0, 1).
    b[1] = {T(0), T(0)};
    b[2] = {T(1), T(0)};
    ASSERT_TRUE(SolveSymmetric<T>(m, 2, b));
    // I2 = 1/(Z22 - Z12^2/Z11), I1 = -Z12*I2/Z11.
    const cd i2 = 1.0 / (z22 - z12 * z12 / z11);
    const cd i1 = -z12 * i2 / z11;
    const double tolerance = std::is_same_v<T, float> ? 2e-7 : 1e-15;
    EXPECT_NEAR(b[2].real(), i2.real(), tolerance);
    EXPECT_NEAR(b[2].imag(), i2.imag(), tolerance);
    EXPECT_NEAR(b[1].real(), i1.real(), tolerance);
    EXPECT_NEAR(b[1].imag(), i1.imag(), tolerance);
}

TYPED_TEST(SolverTest, PivotsWithNegativeOrZeroRealPartStillSolve) {
    using T = TypeParam;
    // Z11 has a negative real part; the second pivot Z22 - Z12^2/Z11 = -5 + 0j
    // is a negative real number, and the third is purely imaginary.
    const cd z11(-3, 4), z12(2, 1), z13(1, -2), z23(0.5, 0.25);
    // Z22 is built back from the wanted pivot, so that Z22 - Z12^2/Z11 is exactly -5.
    const cd z22 = cd(-5, 0) + z12 * z12 / z11;
    // The u's are entries of the factor U with Z = U^T U (a transpose with no conjugate). Z33 is
    // then chosen so that its pivot Z33 - u13^2 - u23^2 equals 7j.
    const cd u12 = z12 / std::sqrt(z11), u13 = z13 / std::sqrt(z11);
    const cd u23 = (z23 - u12 * u13) / std::sqrt(cd(-5, 0));
    const cd z33 = cd(0, 7) + u13 * u13 + u23 * u23;
    const std::vector<std::vector<cd>> z = {{z11, z12, z13}, {z12, z22, z23}, {z13, z23, z33}};
    const std::vector<cd> v = {cd(0.5, 0), cd(1, 0), cd(0, -1)};
    const PackedImpedanceMatrix m = Pack(z);
    std::array<std::complex<T>, 25> b{};
    for (int i = 0; i < 3; ++i) b[i + 1] = {static_cast<T>(v[i].real()), static_cast<T>(v[i].imag())};
    ASSERT_TRUE(SolveSymmetric<T>(m, 3, b));
    const double tolerance = std::is_same_v<T, float> ? 1e-5 : 1e-13;
    // With three unknowns the check is the residual rather than a closed form.
    EXPECT_LT(LargestResidual(z, b, v), tolerance);
}

TYPED_TEST(SolverTest, TwentyFourElementImpedanceMatrixSolvesWithSmallResidual) {
    using T = TypeParam;
    Design d;
    d.ElementCount = 24;
    d.FrequencyMHz = 144.0f;
    for (int i = 1; i <= 24; ++i) {
        // For example, element 3 is 0.94 - 0.012 = 0.928 long and element 24 is 0.844.
        d.ElementLength[i] = i == 1 ? 1.02f : (i == 2 ? 0.98f : 0.94f - 0.004f * static_cast<float>(i));
        // Element 1 sits at 0, element 2 at 0.42 and element 24 at 0.42 + 0.33*22 = 7.68.
        d.ElementSpacing[i] = i == 1 ? 0.0f : 0.42f + 0.33f * static_cast<float>(i - 2);
        d.ElementDiameter[i] = 0.008f;
    }
    // k = 2*pi*f/c with f in MHz and c in units of 10^6 m/s, so 144 MHz gives about 3.018 rad/m.
    const double k = 144.0 * 6.283185308 / 299.7925;
    PackedImpedanceMatrix m;
    FillImpedanceMatrix<double>(d, k, m);
    // Only the upper triangle is copied; LargestResidual mirrors it.
    std::vector<std::vector<cd>> z(24, std::vector<cd>(24));
    for (int i = 1; i <= 24; ++i) {
        for (int j = i; j <= 24; ++j) z[i - 1][j - 1] = cd(m.re[PackedIndex(i, j, 24)], m.im[PackedIndex(i, j, 24)]);
    }
    std::vector<cd> v(24, 0.0);
    v[1] = 1.0;
    std::array<std::complex<T>, 25> b{};
    b[2] = {T(1), T(0)};
    // The snapshot is compared after the solve, so the caller's matrix must come back untouched.
    const PackedImpedanceMatrix before = m;
    ASSERT_TRUE(SolveSymmetric<T>(m, 24, b));
    const double tolerance = std::is_same_v<T, float> ? 1e-4 : 1e-11;
    EXPECT_LT(LargestResidual(z, b, v), tolerance);
    EXPECT_EQ(m.re, before.re);  // the solver works on its own copy
    EXPECT_EQ(m.im, before.im);
}

TYPED_TEST(SolverTest, EntriesBeyondTheTriangleOfNAreNeverUsed) {
    using T = TypeParam;
    const cd z11(73.13, 42.17), z12(51.54, -18.83), z22(64.98, 4.28);
    PackedImpedanceMatrix m = Pack({{z11, z12}, {z12, z22}});
    // For n = 2 only slots 1 to 3 belong to the triangle. Any read of slots 4 to 300 would carry
    // NaN into the currents.
    for (int at = 4; at <= 300; ++at) m.re[at] = m.im[at] = std::nan("");
    std::array<std::complex<T>, 25> b{};
    b[2] = {T(1), T(0)};
    ASSERT_TRUE(SolveSymmetric<T>(m, 2, b));
    EXPECT_TRUE(std::isfinite(b[1].real()) && std::isfinite(b[2].imag()));
}

TYPED_TEST(SolverTest, ZeroPivotIsReportedNotDividedBy) {
    using T = TypeParam;
    // Z22 - Z12^2/Z11 = 0: a singular matrix.
    const PackedImpedanceMatrix m = Pack({{cd(4, 0), cd(2, 0)}, {cd(2, 0), cd(1, 0)}});
    std::array<std::complex<T>, 25> b{};
    b[2] = {T(1), T(0)};
    EXPECT_FALSE(SolveSymmetric<T>(m, 2, b));
    // Here the first pivot itself is zero.
    const PackedImpedanceMatrix zeroFirst = Pack({{cd(0, 0), cd(2, 0)}, {cd(2, 0), cd(1, 0)}});
    EXPECT_FALSE(SolveSymmetric<T>(zeroFirst, 2, b));
}

}  // namespace
}  // namespace elemira
