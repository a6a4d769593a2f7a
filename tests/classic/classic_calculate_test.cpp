// One Classic run from the design to input impedance, gain and
// front-to-back ratio, and the refusal of designs it cannot compute.
//
// Reference numbers: a half-wave dipole has a gain of 2.15 dBi
// (10*log10(1.64), Kraus "Antennas"; in this model 120/R with R = 73.13 ohm)
// and the same field forwards and backwards (0 dB front-to-back); its input
// impedance is the self impedance 73.13 + j42.17 ohm of a 1 mm radius wire
// at a 1 m wavelength.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>

#include "app/engine_runs.h"
#include "classic/classic_calculate.h"
#include "classic/far_field_results.h"
#include "classic/impedance_matrix.h"
#include "app/context.h"

namespace elemira {
namespace {

constexpr float kOneMetreMHz = 299.7925f;  // wavelength 1 m

struct Element {
    float spacing, length, diameter;
};

AppContext MakeContext(std::initializer_list<Element> elements, float frequencyMHz, int precision = 0) {
    AppContext ctx;
    ctx.options.ClassicPrecision = static_cast<int16_t>(precision);
    Design& d = ctx.design;
    d.FrequencyMHz = frequencyMHz;
    int i = 0;
    for (const Element& e : elements) {
        ++i;
        d.ElementSpacing[i] = e.spacing;
        d.ElementLength[i] = e.length;
        d.ElementDiameter[i] = e.diameter;
    }
    d.ElementCount = static_cast<int16_t>(i);
    d.ResultModel = "NONE";
    return ctx;
}

// A 3-element Yagi for 14.15 MHz: reflector, driven element, director.
AppContext ThreeElement(int precision) {
    return MakeContext({{0.0f, 10.70f, 0.025f}, {4.20f, 10.10f, 0.025f}, {7.60f, 9.55f, 0.025f}}, 14.15f, precision);
}

// A dipole on its own, apart from a 1 cm stub 20 wavelengths away that the
// two-element minimum requires; the stub carries almost no current.
AppContext LoneDipole(int precision, int16_t gainDisplay) {
    AppContext ctx = MakeContext({{0.0f, 0.01f, 0.002f}, {20.0f, 0.5f, 0.002f}}, kOneMetreMHz, precision);
    ctx.options.GainDisplay = gainDisplay;
    return ctx;
}

TEST(ClassicCalculate, LoneHalfWaveDipoleHasTheTextbookGainAndImpedance) {
    for (int precision : {0, 1}) {
        AppContext dbi = LoneDipole(precision, 1);
        ASSERT_TRUE(ClassicCalculate(dbi)) << precision;
        EXPECT_NEAR(dbi.design.ResultGain, 2.15, 0.01) << precision;
        EXPECT_NEAR(dbi.design.ResultFB, 0.0, 0.01) << precision;
        EXPECT_NEAR(dbi.design.ResultZinR, 73.13, 0.05) << precision;
        EXPECT_NEAR(dbi.design.ResultZinX, 42.17, 0.05) << precision;
        EXPECT_NEAR(dbi.classic.LinearGain, 1.64, 0.005) << precision;

        AppContext dbd = LoneDipole(precision, 0);
        ASSERT_TRUE(ClassicCalculate(dbd)) << precision;
        EXPECT_NEAR(dbd.design.ResultGain, 0.0, 0.01) << precision;
        EXPECT_NEAR(dbi.design.ResultGain - dbd.design.ResultGain, 2.15, 1e-5) << precision;
        EXPECT_EQ(dbi.design.ResultFB, dbd.design.ResultFB);
    }
}

TEST(ClassicCalculate, SingleAndDoublePrecisionAgree) {
    AppContext single = ThreeElement(0);
    AppContext dbl = ThreeElement(1);
    ASSERT_TRUE(ClassicCalculate(single));
    ASSERT_TRUE(ClassicCalculate(dbl));
    EXPECT_NEAR(single.design.ResultGain, dbl.design.ResultGain, 0.01);
    EXPECT_NEAR(single.design.ResultFB, dbl.design.ResultFB, 0.01);
    EXPECT_NEAR(single.design.ResultZinR, dbl.design.ResultZinR, 0.01);
    EXPECT_NEAR(single.design.ResultZinX, dbl.design.ResultZinX, 0.01);
    // A working 3-element Yagi: a few dB over a dipole, a clear front-to-back
    // ratio and an input resistance well below that of a dipole.
    EXPECT_GT(dbl.design.ResultGain, 4.0);
    EXPECT_LT(dbl.design.ResultGain, 8.0);
    EXPECT_GT(dbl.design.ResultFB, 10.0);
    EXPECT_GT(dbl.design.ResultZinR, 5.0);
    EXPECT_LT(dbl.design.ResultZinR, 60.0);
}

TEST(ClassicCalculate, SuccessfulRunWritesResultsAndState) {
    for (int precision : {0, 1}) {
        AppContext ctx = ThreeElement(precision);
        ASSERT_TRUE(ClassicCalculate(ctx));
        const Design& d = ctx.design;
        EXPECT_EQ(d.ResultModel, "Classic");
        EXPECT_EQ(d.ResultSegments, "1");
        EXPECT_EQ(d.ResultConductor, "Lossless");
        EXPECT_DOUBLE_EQ(ctx.classic.Wavenumber, static_cast<double>(14.15f) * 6.283185308 / 299.7925);
        EXPECT_EQ(ctx.classic.Excitation[1], 0.0);
        EXPECT_EQ(ctx.classic.Excitation[2], 1.0);
        EXPECT_EQ(ctx.classic.Excitation[3], 0.0);
        // Zin = 1/I2 and the stored gain is 10*log10 of the linear gain in dBd.
        const std::complex<float> i2 = ctx.classic.ElementCurrents[2];
        const std::complex<double> zin = 1.0 / std::complex<double>(i2.real(), i2.imag());
        EXPECT_NEAR(d.ResultZinR, zin.real(), 1e-3);
        EXPECT_NEAR(d.ResultZinX, zin.imag(), 1e-3);
        EXPECT_NEAR(d.ResultGain, 10 * std::log10(ctx.classic.LinearGain) - 2.15, 1e-5);
        EXPECT_NEAR(d.ResultFB, 10 * std::log10(ctx.classic.LinearFB), 1e-5);
        EXPECT_NE(ctx.classic.ImpedanceMatrix.re[PackedIndex(3, 3, 3)], 0.0);
    }
}

TEST(ClassicCalculate, DoubleRunRoundsItsCurrentsIntoTheSingleArray) {
    AppContext ctx = ThreeElement(1);
    ctx.classic.ElementCurrentsDouble[0] = {0.125, -0.25};
    ctx.classic.ElementCurrentsDouble[20] = {1.0 / 3.0, 2.0 / 3.0};
    ASSERT_TRUE(ClassicCalculate(ctx));
    for (int i = 0; i <= 24; ++i) {
        EXPECT_EQ(ctx.classic.ElementCurrents[i].real(), static_cast<float>(ctx.classic.ElementCurrentsDouble[i].real()))
            << i;
        EXPECT_EQ(ctx.classic.ElementCurrents[i].imag(), static_cast<float>(ctx.classic.ElementCurrentsDouble[i].imag()))
            << i;
    }
    EXPECT_NE(ctx.classic.ElementCurrents[3], std::complex<float>(0, 0));
}

TEST(ClassicCalculate, ExcitesElementTwoWhateverItsLength) {
    // Element 2 is the shortest here; it still carries the feed, so its
    // current is much larger than that of the other two.
    AppContext ctx = MakeContext({{0.0f, 0.52f, 0.004f}, {0.2f, 0.40f, 0.004f}, {0.45f, 0.50f, 0.004f}}, kOneMetreMHz);
    ASSERT_TRUE(ClassicCalculate(ctx));
    EXPECT_EQ(ctx.classic.Excitation[2], 1.0);
    EXPECT_EQ(ctx.classic.Excitation[1], 0.0);
    const std::complex<float> i2 = ctx.classic.ElementCurrents[2];
    const std::complex<double> zin = 1.0 / std::complex<double>(i2.real(), i2.imag());
    EXPECT_NEAR(ctx.design.ResultZinR, zin.real(), 1e-3);
    // A 0.4 wavelength element is strongly capacitive.
    EXPECT_LT(ctx.design.ResultZinX, -50.0f);
}

TEST(ClassicCalculate, ElementJustShortOfTheSeriesLimitStillComputes) {
    // 0.79 wavelength: the largest integral argument is about 9.93.
    for (int precision : {0, 1}) {
        AppContext ctx =
            MakeContext({{0.0f, 0.5f, 0.002f}, {0.3f, 0.47f, 0.002f}, {0.6f, 0.79f, 0.002f}}, kOneMetreMHz, precision);
        const RunResult result = ClassicCalculate(ctx);
        ASSERT_TRUE(result.ok) << result.message;
        EXPECT_TRUE(std::isfinite(ctx.design.ResultGain));
        EXPECT_EQ(ctx.design.ResultModel, "Classic");
    }
}

TEST(Log10, IsTheDecimalLogarithmRoundedToSingle) {
    EXPECT_EQ(Log10(100.0f), 2.0f);
    EXPECT_FLOAT_EQ(Log10(2.0f), 0.30103f);
    EXPECT_EQ(Log10(1.0f), 0.0f);
}

// A design the model refuses, and the message it gives.
struct Refusal {
    const char* name;
    AppContext (*make)();
    std::string message;  // exact text, or the start of it when partial
    bool partial;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

AppContext WithSpacings(float s1, float s2, float s3) {
    return MakeContext({{s1, 0.5f, 0.004f}, {s2, 0.48f, 0.004f}, {s3, 0.45f, 0.004f}}, kOneMetreMHz);
}

const Refusal kRefusals[] = {
    {"one element", [] { return MakeContext({{0.0f, 0.5f, 0.004f}}, kOneMetreMHz); }, "Insufficient Data", false},
    {"no elements", [] { return MakeContext({}, kOneMetreMHz); }, "Insufficient Data", false},
    {"equal spacings", [] { return WithSpacings(0.0f, 1.0f, 1.0f); },
     " Spacings  2 and  3 are the same, this is not allowed. !", false},
    {"spacing out of order", [] { return WithSpacings(0.0f, 2.0f, 1.0f); },
     " Spacing  3 is out of order, this is not allowed. !", false},
    {"zero frequency", [] { return MakeContext({{0.0f, 0.5f, 0.004f}, {0.2f, 0.48f, 0.004f}}, 0.0f); },
     "The frequency must be greater than 0 MHz.", false},
    {"negative frequency", [] { return MakeContext({{0.0f, 0.5f, 0.004f}, {0.2f, 0.48f, 0.004f}}, -14.0f); },
     "The frequency must be greater than 0 MHz.", false},
    {"element longer than 0.8 wavelength",
     [] { return MakeContext({{0.0f, 0.5f, 0.004f}, {0.2f, 0.48f, 0.004f}, {0.5f, 0.81f, 0.004f}}, kOneMetreMHz); },
     "Element 3 is too long for the Classic model at 299.7925 MHz: it computes elements up to about 0.8 "
     "wavelength, 0.7958 m at this frequency.",
     false},
    {"zero diameter", [] { return MakeContext({{0.0f, 0.5f, 0.004f}, {0.2f, 0.48f, 0.0f}}, kOneMetreMHz); },
     "Element 2 has no diameter; give it a diameter greater than 0.", false},
    {"zero length", [] { return MakeContext({{0.0f, 0.0f, 0.004f}, {0.2f, 0.48f, 0.004f}}, kOneMetreMHz); },
     "Element 1 has no length; give it a length greater than 0.", false},
    {"spacing not a number",
     [] { return WithSpacings(0.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f); },
     "The Classic model cannot compute the element impedances of this design at 299.7925 MHz.", false},
    {"more than 24 elements",
     [] {
         AppContext ctx = WithSpacings(0.0f, 0.2f, 0.4f);
         ctx.design.ElementCount = 25;
         return ctx;
     },
     "The Classic model computes at most 24 elements.", false},
    // 1 micrometre apart, 4 mm thick: one conductor, not two coupled wires.
    // The model gave -17.5 dBd and 25 megohms of reactance for such a pair.
    {"elements overlapping", [] { return WithSpacings(0.0f, 0.000001f, 0.4f); },
     "Elements 1 and 2 overlap: their spacing is less than the sum of their radii.", false},
    {"elements sharing a millimetre", [] { return WithSpacings(0.0f, 0.2f, 0.203f); },
     "Elements 2 and 3 overlap: their spacing is less than the sum of their radii.", false},
    {"negative input resistance",
     // A parasitic element 5 mm from the driven one, a little longer than it.
     [] { return MakeContext({{0.0f, 0.6f, 0.002f}, {0.005f, 0.55f, 0.002f}}, kOneMetreMHz); },
     "The Classic model gives the driven element no positive input resistance at 299.7925 MHz", true},
};

class ClassicRefusal : public ::testing::TestWithParam<std::tuple<Refusal, int>> {};

TEST_P(ClassicRefusal, GivesItsMessageAndStoresNoResult) {
    const auto& [refusal, precision] = GetParam();
    AppContext ctx = refusal.make();
    ctx.options.ClassicPrecision = static_cast<int16_t>(precision);
    // Results and state of an earlier run, which must survive.
    ctx.design.ResultGain = 7.5f;
    ctx.design.ResultFB = 20.25f;
    ctx.design.ResultZinR = 25.5f;
    ctx.design.ResultZinX = -3.0f;
    ctx.design.ResultModel = "Classic";
    ctx.design.ResultSegments = "1";
    ctx.design.ResultConductor = "Lossless";
    ctx.classic.Wavenumber = 0.3;
    ctx.classic.ElementCurrents[2] = {0.02f, 0.001f};
    ctx.classic.ElementCurrentsDouble[2] = {0.5, 0.5};
    ctx.classic.ImpedanceMatrix.re[1] = 99.0;
    ctx.classic.LinearGain = 9.0f;
    ctx.classic.LinearFB = 100.0f;
    const AppContext before = ctx;

    const RunResult result = ClassicCalculate(ctx);
    EXPECT_FALSE(result.ok);
    if (refusal.partial) {
        EXPECT_EQ(result.message.rfind(refusal.message, 0), 0u) << result.message;
    } else {
        EXPECT_EQ(result.message, refusal.message);
    }
    // Too few or too many elements and a spacing fault stop before anything
    // is touched; a design that passes those checks but cannot be computed
    // leaves no results at all, never the earlier ones.
    const bool stoppedByCheck = refusal.message == "Insufficient Data" ||
                                refusal.message.rfind(" Spacing", 0) == 0 ||
                                refusal.message.rfind("The Classic model computes at most", 0) == 0;
    if (stoppedByCheck) {
        EXPECT_EQ(ctx.design.ResultGain, before.design.ResultGain);
        EXPECT_EQ(ctx.design.ResultFB, before.design.ResultFB);
        EXPECT_EQ(ctx.design.ResultZinR, before.design.ResultZinR);
        EXPECT_EQ(ctx.design.ResultZinX, before.design.ResultZinX);
        EXPECT_EQ(ctx.design.ResultModel, "Classic");
        EXPECT_EQ(ctx.design.ResultSegments, "1");
        EXPECT_EQ(ctx.design.ResultConductor, "Lossless");
    } else {
        EXPECT_EQ(ctx.design.ResultGain, 0.0f);
        EXPECT_EQ(ctx.design.ResultFB, 0.0f);
        EXPECT_EQ(ctx.design.ResultZinR, 0.0f);
        EXPECT_EQ(ctx.design.ResultZinX, 0.0f);
        EXPECT_EQ(ctx.design.ResultModel, "NONE");
        EXPECT_EQ(ctx.design.ResultSegments, "");
        EXPECT_EQ(ctx.design.ResultConductor, "");
    }
    EXPECT_EQ(ctx.classic.Wavenumber, before.classic.Wavenumber);
    EXPECT_EQ(ctx.classic.ElementCurrents, before.classic.ElementCurrents);
    EXPECT_EQ(ctx.classic.ElementCurrentsDouble, before.classic.ElementCurrentsDouble);
    EXPECT_EQ(ctx.classic.ImpedanceMatrix.re, before.classic.ImpedanceMatrix.re);
    EXPECT_EQ(ctx.classic.Excitation, before.classic.Excitation);
    EXPECT_EQ(ctx.classic.LinearGain, before.classic.LinearGain);
    EXPECT_EQ(ctx.classic.LinearFB, before.classic.LinearFB);
}

INSTANTIATE_TEST_SUITE_P(Designs, ClassicRefusal, ::testing::Combine(::testing::ValuesIn(kRefusals),
                                                                     ::testing::Values(0, 1)),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param).name;
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             }
                             return name + (std::get<1>(info.param) ? "_double" : "_single");
                         });

// Results from hand-made currents: cases no real design reaches reliably.
template <class T>
class DeriveResultsTest : public ::testing::Test {};
using Widths = ::testing::Types<float, double>;
TYPED_TEST_SUITE(DeriveResultsTest, Widths);

TYPED_TEST(DeriveResultsTest, RefusesUndefinedGainAndFrontToBack) {
    using T = TypeParam;
    // Two equal elements of half a wavelength, a quarter wavelength apart.
    Design d;
    d.ElementCount = 2;
    d.FrequencyMHz = kOneMetreMHz;
    d.ElementLength[1] = d.ElementLength[2] = 0.5f;
    d.ElementSpacing[2] = 0.25f;
    const double k = 6.283185308;
    BasicResults out;

    // A purely reactive driven element takes no power: no gain.
    std::array<std::complex<T>, 25> reactive{};
    reactive[2] = {T(0), T(0.01)};
    RunResult result = DeriveBasicResults<T>(d, k, reactive, 0, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
              "The Classic model gives the driven element no positive input resistance at 299.7925 MHz, so gain "
              "and front-to-back ratio cannot be computed.");

    // Element 2 with zero length radiates nothing: no forward field.
    Design silent = d;
    silent.ElementLength[2] = 0.0f;
    std::array<std::complex<T>, 25> driven{};
    driven[2] = {T(0.01), T(0)};
    result = DeriveBasicResults<T>(silent, k, driven, 0, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
              "The Classic model gives no forward radiation for this design at 299.7925 MHz, so its gain cannot be "
              "computed.");

    // Element 1 carries exactly the current that cancels element 2 towards
    // the back: I1 = -I2*exp(-j*k*s2) with I2 = 1. Only an exact cancellation
    // gives zero; both terms are then the same rounded products.
    double s2, c2;
    ::sincos(k * d.ElementSpacing[2], &s2, &c2);
    const T c = static_cast<T>(c2), s = static_cast<T>(s2);
    const T w = static_cast<T>(1 - std::cos(k * d.ElementLength[1] / 2));
    std::array<std::complex<T>, 25> cancelling{};
    cancelling[1] = {-c, s};
    cancelling[2] = {T(1), T(0)};
    // In single precision the weight must be exactly 1 for the products to
    // round alike; cos(k*0.25) is tiny, so it is.
    if constexpr (std::is_same_v<T, float>) {
        ASSERT_EQ(w, 1.0f);
    }
    result = DeriveBasicResults<T>(d, k, cancelling, 0, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message,
              "The Classic model gives no backward radiation for this design at 299.7925 MHz, so its "
              "front-to-back ratio cannot be computed.");

    // The same pair with ordinary currents is fine and finite.
    std::array<std::complex<T>, 25> ordinary{};
    ordinary[1] = {T(0.004), T(-0.006)};
    ordinary[2] = {T(0.01), T(0.002)};
    result = DeriveBasicResults<T>(d, k, ordinary, 1, out);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(std::isfinite(out.ResultGain) && std::isfinite(out.ResultFB));
    EXPECT_NEAR(out.ResultZinR, 1 / 0.0104, 1e-2);
}

}  // namespace
}  // namespace elemira
