// Self and mutual impedances of the Classic model and the packed matrix.
//
// Reference numbers:
// - Ci and Si: Abramowitz & Stegun, Handbook of Mathematical Functions,
//   table 5.1, and an independent quadrature of their defining integrals.
// - Impedances at a 1 m wavelength (k = 2*pi): 73.13 + j42.17 ohm (h = 0.25,
//   a = 0.001), 64.98 + j4.28 ohm (h = 0.24); mutual of two half-wave
//   dipoles 67.52 + j7.51 ohm at 0.1 wavelength and 51.54 - j18.83 ohm at 0.2
//   wavelength. These are the closed forms of this model (Carter's induced
//   EMF with a three-point Simpson rule for the mutual term); Kraus's tables
//   give 67.4 + j7.0 and 51.4 - j21 for the mutual impedances.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "classic/impedance_matrix.h"
#include "core/exact_single_rounding.h"  // last: the written-out procedures round as written

namespace elemira {
namespace {

constexpr double kTwoPi = 6.283185308;  // k for a 1 m wavelength

TEST(PackedIndex, PlacesTheUpperTriangleRowByRow) {
    EXPECT_EQ(PackedIndex(1, 1, 2), 1);
    EXPECT_EQ(PackedIndex(1, 2, 2), 2);
    EXPECT_EQ(PackedIndex(2, 2, 2), 3);
    EXPECT_EQ(PackedIndex(1, 24, 24), 24);
    EXPECT_EQ(PackedIndex(2, 2, 24), 25);
    EXPECT_EQ(PackedIndex(24, 24, 24), 300);
}

TEST(PackedIndex, CoversOneToNTimesNPlusOneOverTwoOnceForEveryN) {
    for (int n = 2; n <= 24; ++n) {
        std::set<int> seen;
        for (int i = 1; i <= n; ++i) {
            for (int j = i; j <= n; ++j) seen.insert(PackedIndex(i, j, n));
        }
        EXPECT_EQ(static_cast<int>(seen.size()), n * (n + 1) / 2) << "n = " << n;
        EXPECT_EQ(*seen.begin(), 1);
        EXPECT_EQ(*seen.rbegin(), n * (n + 1) / 2);
    }
}

// Ci(x) = gamma + ln x + integral_0^x (cos t - 1)/t dt, Si(x) = integral_0^x
// sin t / t dt, by composite Simpson with 20000 panels.
CiSi<double> QuadratureCiSi(double x) {
    const int panels = 20000;
    const double step = x / panels;
    double ci = 0;
    double si = 0;
    for (int p = 0; p <= panels; ++p) {
        const double t = p * step;
        const double weight = (p == 0 || p == panels) ? 1 : (p % 2 ? 4 : 2);
        ci += weight * (t == 0 ? 0.0 : (std::cos(t) - 1) / t);
        si += weight * (t == 0 ? 1.0 : std::sin(t) / t);
    }
    return {0.57721566490153286 + std::log(x) + ci * step / 3, si * step / 3};
}

TEST(CosSinIntegral, MatchesTabulatedValues) {
    struct Row {
        double x, ci, si;
    };
    // Abramowitz & Stegun table 5.1.
    for (const Row& row : {Row{1, 0.33740392, 0.94608307}, Row{5, -0.19002975, 1.54993124}}) {
        const CiSi<double> d = CosSinIntegral(row.x);
        EXPECT_NEAR(d.ci, row.ci, 1e-8) << row.x;
        EXPECT_NEAR(d.si, row.si, 1e-8) << row.x;
        const CiSi<float> f = CosSinIntegral(static_cast<float>(row.x));
        EXPECT_NEAR(f.ci, row.ci, 3e-7) << row.x;
        EXPECT_NEAR(f.si, row.si, 3e-7) << row.x;
    }
}

TEST(CosSinIntegral, AgreesWithQuadratureOverTheWholeSeriesRange) {
    // The float series loses digits to cancellation as x grows (its largest
    // term is a few hundred at x = 10), hence the wider float tolerance there.
    struct Row {
        double x, floatTolerance;
    };
    for (const Row& row : {Row{0.01, 1e-6}, Row{0.3, 1e-6}, Row{1.7, 1e-6}, Row{3.2, 2e-6}, Row{6.5, 1e-5},
                           Row{8.0, 2e-5}, Row{9.99, 5e-5}}) {
        const CiSi<double> expected = QuadratureCiSi(row.x);
        const CiSi<double> d = CosSinIntegral(row.x);
        EXPECT_NEAR(d.ci, expected.ci, 1e-9) << row.x;
        EXPECT_NEAR(d.si, expected.si, 1e-9) << row.x;
        const CiSi<float> f = CosSinIntegral(static_cast<float>(row.x));
        EXPECT_NEAR(f.ci, expected.ci, row.floatTolerance) << row.x;
        EXPECT_NEAR(f.si, expected.si, row.floatTolerance) << row.x;
    }
}

TEST(CosSinIntegral, SingleSeriesRoundsItsAccumulatorsAtEveryTerm) {
    // The nested series written out: C, S, Ci and Si are single, each
    // expression formed in double.
    for (const float x : {0.37f, 1.0f, 2.9f, 6.1f, 9.99f}) {
        const double xd = x;
        const double x2 = xd * xd;
        float c = 1, s = 1;
        for (int n = static_cast<int>(std::floor(1.5 * xd + 5)); n >= 1; --n) {
            c = static_cast<float>(1 - x2 * n * c / ((4 * n + 2) * (n + 1) * (n + 1)));
            s = static_cast<float>(1 - x2 * (n - 0.5) * s / ((2 * n + 1) * n * (2 * n + 1)));
        }
        const CiSi<float> got = CosSinIntegral(x);
        EXPECT_EQ(got.ci, static_cast<float>(std::log(xd) + 0.5772156649 - x2 * c / 4)) << x;
        EXPECT_EQ(got.si, static_cast<float>(xd * s)) << x;
    }
}

TEST(MutualImpedance, SingleRoundsEveryNamedQuantity) {
    // The closed form written out with si, sj, cj, q, the four distances and
    // the two bracket sums single.
    const double k = kTwoPi;
    const float hi = 0.26f, hj = 0.241f, d = 0.137f;
    const float si = static_cast<float>(std::sin(k * hi)), sj = static_cast<float>(std::sin(k * hj));
    const float cj = static_cast<float>(std::cos(k * hj)), q = static_cast<float>(std::sin(k * hi / 2));
    const double half = static_cast<double>(hi) / 2, dd = d, hjd = hj;
    const float rs = static_cast<float>(std::sqrt(dd * dd + hjd * hjd));
    const float r1 = static_cast<float>(std::sqrt((hjd - half) * (hjd - half) + dd * dd));
    const float r2 = static_cast<float>(std::sqrt((half + hjd) * (half + hjd) + dd * dd));
    const float r0 = static_cast<float>(std::sqrt(half * half + dd * dd));
    const auto bracket = [&](double (*f)(double)) {
        return static_cast<float>(static_cast<double>(si) * (2 * f(k * rs) / rs - 2.0 * cj * f(k * dd) / dd) +
                                  4.0 * q * (f(k * r1) / r1 + f(k * r2) / r2 - 2.0 * cj * f(k * r0) / r0));
    };
    const double scale = static_cast<double>(si) * sj;
    const Impedance<float> got = MutualImpedance<float>(hi, hj, d, k);
    EXPECT_EQ(got.r, static_cast<float>(10.0 * hi * bracket([](double v) { return std::sin(v); }) / scale));
    EXPECT_EQ(got.x, static_cast<float>(10.0 * hi * bracket([](double v) { return std::cos(v); }) / scale));
}

TEST(SelfImpedance, SingleRoundsEveryNamedQuantityAlsoInTheFill) {
    // The ten-term sum written out: z, u, k*u, g, cos g, sin g, the weights,
    // Ci, Si and the running sums single, each expression in double.
    Design d;
    d.ElementCount = 3;
    const float lengths[] = {0, 1.04f, 0.98f, 0.92f};
    for (int i = 1; i <= 3; ++i) {
        d.ElementLength[i] = lengths[i];
        d.ElementSpacing[i] = 0.4f * static_cast<float>(i - 1);
        d.ElementDiameter[i] = 0.006f;
    }
    const double k = 144.0f * kTwoPi / 299.7925;
    PackedImpedanceMatrix m;
    FillImpedanceMatrix<float>(d, k, m);
    for (int i = 1; i <= 3; ++i) {
        const float h = lengths[i] / 2, a = 0.003f;
        double sinKh, cosKh;
        ::sincos(k * h, &sinKh, &cosKh);  // the same maths library calls as the fill
        const float c = static_cast<float>(cosKh), sn = static_cast<float>(sinKh);
        const float w[5] = {1.0f, static_cast<float>(-4.0 * c), static_cast<float>(4.0 * c * c + 2),
                            static_cast<float>(-4.0 * c), 1.0f};
        float r = 0, x = 0;
        for (int mm = -2; mm <= 2; ++mm) {
            for (int sigma = -1; sigma <= 1; sigma += 2) {
                const float z = static_cast<float>(static_cast<double>(mm) * h);
                const double ad = a, zd = z;
                float u = static_cast<float>(std::sqrt(ad * ad + zd * zd) - sigma * zd);
                if (ad / 10 > u) {
                    const double az = std::fabs(zd);
                    u = static_cast<float>(ad * ad / (2 * az) - ad * ad * ad * ad / (8 * az * az * az));
                }
                const CiSi<float> cs = CosSinIntegral(static_cast<float>(k * u));
                const float g = static_cast<float>(sigma * k * z);
                double sinG, cosG;
                ::sincos(static_cast<double>(g), &sinG, &cosG);
                const float cg = static_cast<float>(cosG), sg = static_cast<float>(sinG);
                const double wd = w[mm + 2];
                r = static_cast<float>(r + wd * (static_cast<double>(cg) * cs.ci - static_cast<double>(sg) * cs.si));
                x = static_cast<float>(x - wd * (static_cast<double>(sg) * cs.ci + static_cast<double>(cg) * cs.si));
            }
        }
        const double s2 = static_cast<double>(sn) * sn;
        const float expectedR = static_cast<float>(15.0 * r / s2), expectedX = static_cast<float>(15.0 * x / s2);
        const Impedance<float> direct = SelfImpedance<float>(sn, c, h, a, k);
        EXPECT_EQ(direct.r, expectedR) << i;
        EXPECT_EQ(direct.x, expectedX) << i;
        EXPECT_EQ(m.re[PackedIndex(i, i, 3)], static_cast<double>(expectedR)) << i;
        EXPECT_EQ(m.im[PackedIndex(i, i, 3)], static_cast<double>(expectedX)) << i;
    }
    // The mutual entries of the fill equal the function on its own.
    const Impedance<float> z12 = MutualImpedance<float>(0.52f, 0.49f, 0.4f, k);
    EXPECT_EQ(m.re[PackedIndex(1, 2, 3)], static_cast<double>(z12.r));
    EXPECT_EQ(m.im[PackedIndex(1, 2, 3)], static_cast<double>(z12.x));
}

template <class T>
class ImpedanceTest : public ::testing::Test {};
using Widths = ::testing::Types<float, double>;
TYPED_TEST_SUITE(ImpedanceTest, Widths);

template <class T>
Impedance<T> Self(double h, double a) {
    const T hh = static_cast<T>(h);
    return SelfImpedance<T>(static_cast<T>(std::sin(kTwoPi * hh)), static_cast<T>(std::cos(kTwoPi * hh)), hh,
                            static_cast<T>(a), kTwoPi);
}

TYPED_TEST(ImpedanceTest, SelfImpedanceOfDipolesAtOneMetreWavelength) {
    using T = TypeParam;
    const Impedance<T> halfWave = Self<T>(0.25, 0.001);
    EXPECT_NEAR(halfWave.r, 73.13, 0.005);
    EXPECT_NEAR(halfWave.x, 42.17, 0.005);
    const Impedance<T> shorter = Self<T>(0.24, 0.001);
    EXPECT_NEAR(shorter.r, 64.98, 0.005);
    EXPECT_NEAR(shorter.x, 4.28, 0.005);
}

TYPED_TEST(ImpedanceTest, VeryThinHalfWaveDipoleApproachesTheThinWireLimit) {
    // With a -> 0 the induced-EMF self impedance of a half-wave dipole tends
    // to 30*(gamma + ln 2pi - Ci 2pi) + j30*Si(2pi) = 73.13 + j42.54 ohm
    // (Kraus). Every sigma*z > 0 term then needs the series form of
    // sqrt(a^2 + z^2) - |z|.
    using T = TypeParam;
    const Impedance<T> z = Self<T>(0.25, 1e-7);
    EXPECT_NEAR(z.r, 73.13, 0.01);
    EXPECT_NEAR(z.x, 42.54, 0.02);
}

TYPED_TEST(ImpedanceTest, MutualImpedanceOfSideBySideHalfWaveDipoles) {
    using T = TypeParam;
    const Impedance<T> near = MutualImpedance<T>(0.25, 0.25, 0.1, kTwoPi);
    EXPECT_NEAR(near.r, 67.52, 0.005);
    EXPECT_NEAR(near.x, 7.51, 0.005);
    const Impedance<T> far = MutualImpedance<T>(0.25, 0.25, 0.2, kTwoPi);
    EXPECT_NEAR(far.r, 51.54, 0.005);
    EXPECT_NEAR(far.x, -18.83, 0.005);
}

TYPED_TEST(ImpedanceTest, MutualImpedanceDependsOnWhichElementIsIntegrated) {
    using T = TypeParam;
    const Impedance<T> reflectorFirst = MutualImpedance<T>(0.255, 0.24, 0.15, kTwoPi);
    const Impedance<T> drivenFirst = MutualImpedance<T>(0.24, 0.255, 0.15, kTwoPi);
    EXPECT_GT(std::fabs(reflectorFirst.r - drivenFirst.r), 0.01);
}

TEST(SelfSeriesRange, LargestArgumentReachesTenAtAboutPointEightWavelength) {
    // The largest argument is k*(sqrt(a^2 + 4h^2) + 2h), about 4kh.
    EXPECT_LT(SelfSeriesRange<double>(0.395, 0.001, kTwoPi).largest, 10);
    EXPECT_GE(SelfSeriesRange<double>(0.3985, 0.001, kTwoPi).largest, 10);
    // The smallest is the series form at |z| = 2h: k*a^2/(4h).
    EXPECT_NEAR(SelfSeriesRange<double>(0.25, 0.001, kTwoPi).smallest, kTwoPi * 1.0e-6, 1e-11);
    EXPECT_EQ(SelfSeriesRange<float>(0.25f, 0.0f, kTwoPi).smallest, 0.0f);
}

Design TwoElements() {
    Design d;
    d.ElementCount = 2;
    d.ElementLength[1] = 0.51f;
    d.ElementLength[2] = 0.48f;
    d.ElementSpacing[1] = 0.0f;
    d.ElementSpacing[2] = 0.2f;
    d.ElementDiameter[1] = 0.002f;
    d.ElementDiameter[2] = 0.003f;
    return d;
}

TYPED_TEST(ImpedanceTest, TwoElementFillWritesExactlyThreeEntries) {
    using T = TypeParam;
    const Design d = TwoElements();
    PackedImpedanceMatrix m;
    m.re.fill(12345.0);
    m.im.fill(-12345.0);
    FillImpedanceMatrix<T>(d, kTwoPi, m);

    const T h1 = static_cast<T>(0.255f), h2 = static_cast<T>(0.24f);
    const Impedance<T> z11 = SelfImpedance<T>(static_cast<T>(std::sin(kTwoPi * h1)),
                                              static_cast<T>(std::cos(kTwoPi * h1)), h1, T(0.001f), kTwoPi);
    const Impedance<T> z22 = SelfImpedance<T>(static_cast<T>(std::sin(kTwoPi * h2)),
                                              static_cast<T>(std::cos(kTwoPi * h2)), h2, T(0.0015f), kTwoPi);
    // The reflector (element 1) is the element integrated over.
    const Impedance<T> z12 = MutualImpedance<T>(h1, h2, T(0.2f), kTwoPi);
    EXPECT_EQ(m.re[1], static_cast<double>(z11.r));
    EXPECT_EQ(m.im[1], static_cast<double>(z11.x));
    EXPECT_EQ(m.re[2], static_cast<double>(z12.r));
    EXPECT_EQ(m.im[2], static_cast<double>(z12.x));
    EXPECT_EQ(m.re[3], static_cast<double>(z22.r));
    EXPECT_EQ(m.im[3], static_cast<double>(z22.x));
    EXPECT_EQ(m.re[0], 12345.0);
    for (int at = 4; at <= 300; ++at) {
        ASSERT_EQ(m.re[at], 12345.0) << at;
        ASSERT_EQ(m.im[at], -12345.0) << at;
    }
}

Design FiveElements() {
    Design d;
    d.ElementCount = 5;
    const float lengths[] = {0, 1.04f, 0.99f, 0.93f, 0.92f, 0.91f};
    const float spacings[] = {0, 0.0f, 0.41f, 0.72f, 1.18f, 1.71f};
    for (int i = 1; i <= 5; ++i) {
        d.ElementLength[i] = lengths[i];
        d.ElementSpacing[i] = spacings[i];
        d.ElementDiameter[i] = 0.006f;
    }
    d.FrequencyMHz = 144.0f;
    return d;
}

TEST(FillImpedanceMatrix, SinglePrecisionStoresFloatsThatAgreeWithTheDoubleFill) {
    const Design d = FiveElements();
    const double k = static_cast<double>(d.FrequencyMHz) * kTwoPi / 299.7925;
    PackedImpedanceMatrix single, dbl;
    FillImpedanceMatrix<float>(d, k, single);
    FillImpedanceMatrix<double>(d, k, dbl);
    for (int at = 1; at <= 15; ++at) {
        EXPECT_EQ(single.re[at], static_cast<double>(static_cast<float>(single.re[at]))) << at;
        EXPECT_EQ(single.im[at], static_cast<double>(static_cast<float>(single.im[at]))) << at;
        EXPECT_NEAR(single.re[at], dbl.re[at], 2e-3) << at;
        EXPECT_NEAR(single.im[at], dbl.im[at], 2e-3) << at;
    }
    // The diagonal is the self impedance, the matrix symmetric by storage.
    EXPECT_GT(dbl.re[PackedIndex(3, 3, 5)], 0.0);
}

}  // namespace
}  // namespace elemira
