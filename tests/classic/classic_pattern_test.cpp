#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "app/context.h"
#include "app/engine_runs.h"
#include "classic/classic_calculate.h"
#include "classic/classic_pattern.h"
#include "core/sweep_points.h"
#include "core/exact_single_rounding.h"  // last: the written-out procedure rounds as written

namespace elemira {
namespace {

// A 3-element 2 m beam (reflector, driven element, director), 6 mm elements.
AppContext ThreeElementBeam() {
    AppContext ctx;
    Design& d = ctx.design;
    d.ElementCount = 3;
    d.FrequencyMHz = 144.0f;
    const float spacing[] = {0.0f, 0.42f, 0.80f};
    const float length[] = {1.04f, 0.98f, 0.92f};
    for (int i = 1; i <= 3; ++i) {
        d.ElementSpacing[i] = spacing[i - 1];
        d.ElementLength[i] = length[i - 1];
        d.ElementDiameter[i] = 0.006f;
    }
    return ctx;
}

void FillSeries(ResultSeries& s, float value) {
    s.ClassicPatternH.fill(value);
    s.ClassicPatternE.fill(value);
    s.ClassicBeamwidthH = value;
    s.ClassicBeamwidthE = value;
}

void ExpectSeriesUntouched(const ResultSeries& s, float value) {
    for (int j = 0; j < 251; ++j) {
        ASSERT_EQ(s.ClassicPatternH[j], value) << j;
        ASSERT_EQ(s.ClassicPatternE[j], value) << j;
    }
    EXPECT_EQ(s.ClassicBeamwidthH, value);
    EXPECT_EQ(s.ClassicBeamwidthE, value);
}

// Far field of thin centre-fed elements with sinusoidal current (Kraus),
// straight from the textbook in double precision: E plane factor
// (cos(kh sin a) - cos kh)/cos a, H plane 1 - cos kh, phase k*s*cos a.
struct ReferenceField {
    std::complex<double> e, h;
};
ReferenceField FieldAt(const AppContext& ctx, double a) {
    const double k = ctx.classic.Wavenumber;
    ReferenceField f;
    for (int i = 1; i <= ctx.design.ElementCount; ++i) {
        const double kh = k * ctx.design.ElementLength[i] / 2.0;
        const std::complex<double> current(ctx.classic.ElementCurrents[i].real(),
                                           ctx.classic.ElementCurrents[i].imag());
        const std::complex<double> phase = std::polar(1.0, k * ctx.design.ElementSpacing[i] * std::cos(a));
        f.e += current * phase * (std::cos(kh * std::sin(a)) - std::cos(kh)) / std::cos(a);
        f.h += current * phase * (1.0 - std::cos(kh));
    }
    return f;
}
double ReferenceLevel(std::complex<double> field, std::complex<double> forward) {
    return std::max(0.0, 10.0 * std::log10(std::norm(field) / std::norm(forward)) + 60.0);
}

TEST(ClassicPattern, AnglesAccumulateInSinglePrecision) {
    const std::vector<float> a = PatternExportAngles();
    ASSERT_EQ(a.size(), 241u);
    EXPECT_FLOAT_EQ(a[120], 1.5707974f);
    EXPECT_FLOAT_EQ(a[240], 3.1415887f);
}

TEST(ClassicPattern, BeamwidthIsTwiceTheFirstAngleAtOrBelowTheHalfPowerLevel) {
    std::array<float, kPatternPoints> levels;
    levels.fill(60.0f);
    EXPECT_EQ(PatternBeamwidth(levels), 0.0f) << "never falls to 57";
    for (int j = 0; j < 40; ++j) levels[j] = 57.001f;
    levels[40] = 57.0f;  // exactly -3 dB counts
    levels[41] = 10.0f;
    EXPECT_NEAR(PatternBeamwidth(levels), 1.0472f, 5e-5f);
    EXPECT_EQ(PatternBeamwidth(levels), 2.0f * PatternExportAngles()[40]);
}

TEST(ClassicPattern, FallAtTheForwardPointDoesNotEndTheBeamwidthSearch) {
    // Twice angle 0 is 0, the value that means "not found": the search goes
    // on to the next point at or below 57.
    std::array<float, kPatternPoints> levels;
    levels.fill(60.0f);
    levels[0] = 50.0f;
    levels[10] = 56.5f;
    levels[11] = 40.0f;
    EXPECT_EQ(PatternBeamwidth(levels), 2.0f * PatternExportAngles()[10]);
    levels[10] = 60.0f;
    levels[11] = 60.0f;
    EXPECT_EQ(PatternBeamwidth(levels), 0.0f) << "only the forward point falls";
}

TEST(ClassicPattern, ThreeElementBeamMatchesTheTextbookSum) {
    AppContext ctx = ThreeElementBeam();
    ASSERT_TRUE(ClassicPattern(ctx).ok);
    ASSERT_EQ(ctx.design.ResultModel, "Classic");
    const ResultSeries& s = ctx.series;

    EXPECT_NEAR(s.ClassicPatternE[0], 60.0f, 1e-3f);
    EXPECT_NEAR(s.ClassicPatternH[0], 60.0f, 1e-3f);

    const std::vector<float> angles = PatternExportAngles();
    const ReferenceField forward = FieldAt(ctx, 9.9999997e-6);
    int firstE = -1, firstH = -1;
    for (int j = 0; j <= 240; ++j) {
        const ReferenceField f = FieldAt(ctx, angles[j]);
        const double e = ReferenceLevel(f.e, forward.e);
        const double h = ReferenceLevel(f.h, forward.h);
        // Single precision: a few thousandths of a dB where the field is
        // strong, more in the deep nulls of the back lobe.
        EXPECT_NEAR(s.ClassicPatternH[j], h, h > 20 ? 0.01 : 0.3) << "H at j = " << j;
        if (j != 120) {
            EXPECT_NEAR(s.ClassicPatternE[j], e, e > 20 ? 0.01 : 0.3) << "E at j = " << j;
        }
        EXPECT_GE(s.ClassicPatternE[j], 0.0f);
        EXPECT_LE(s.ClassicPatternE[j], 60.01f);
        EXPECT_GE(s.ClassicPatternH[j], 0.0f);
        if (firstE < 0 && s.ClassicPatternE[j] <= 57.0f) firstE = j;
        if (firstH < 0 && s.ClassicPatternH[j] <= 57.0f) firstH = j;
    }
    ASSERT_GT(firstE, 0);
    ASSERT_GT(firstH, 0);
    EXPECT_EQ(s.ClassicBeamwidthE, 2.0f * angles[firstE]);
    EXPECT_EQ(s.ClassicBeamwidthH, 2.0f * angles[firstH]);
    // A 3-element beam is narrower in the E plane than in the H plane.
    EXPECT_LT(s.ClassicBeamwidthE, s.ClassicBeamwidthH);
}

// The level of one cut at angle a, with every stored quantity rounded to
// single exactly where it is stored and each expression formed in double.
struct RoundedLevels {
    float e, h;
};
RoundedLevels StoredProcedure(const AppContext& ctx, float a, float ref) {
    const double k = ctx.classic.Wavenumber;
    const float c = static_cast<float>(std::cos(static_cast<double>(a)));
    const double sinA = std::sin(static_cast<double>(a));
    double er = 0, ei = 0, hr = 0, hi = 0;
    for (int i = 1; i <= ctx.design.ElementCount; ++i) {
        const float e = static_cast<float>(k * ctx.design.ElementSpacing[i] * c);
        double sinE, cosE;
        ::sincos(static_cast<double>(e), &sinE, &cosE);  // the same maths library calls as the model
        const float ce = static_cast<float>(cosE);
        const float se = static_cast<float>(sinE);
        const float kh = static_cast<float>(static_cast<double>(ctx.design.ElementLength[i] / 2.0f) * k);
        const float fh = 1.0f - static_cast<float>(std::cos(static_cast<double>(kh)));
        const double khd = kh;
        const float fe = static_cast<float>(-2.0 * std::sin(khd * (sinA + 1.0) / 2.0) *
                                            std::sin(khd * (sinA - 1.0) / 2.0) / static_cast<double>(c));
        const double ire = ctx.classic.ElementCurrents[i].real();
        const double iim = ctx.classic.ElementCurrents[i].imag();
        const float p = static_cast<float>(ire * ce - iim * se);
        const float q = static_cast<float>(ire * se + iim * ce);
        er += static_cast<double>(p) * fe;
        ei += static_cast<double>(q) * fe;
        hr += static_cast<double>(p) * fh;
        hi += static_cast<double>(q) * fh;
    }
    const float pe = static_cast<float>((60 * er) * (60 * er) + (60 * ei) * (60 * ei));
    const float ph = static_cast<float>((60 * hr) * (60 * hr) + (60 * hi) * (60 * hi));
    if (ref == 0.0f) return {10.0f * Log10(pe), 0.0f};  // the reference itself
    const auto level = [ref](float power) {
        const float d = static_cast<float>(10.0 * Log10(power) + 60.0 - ref);
        return d < 0.0f ? 0.0f : d;
    };
    return {level(pe), level(ph)};
}

TEST(ClassicPattern, LevelsRoundOnlyTheStoredValues) {
    // Bit for bit against the procedure written out, in both precisions of
    // the run that supplies the currents.
    for (int16_t precision : {0, 1}) {
        AppContext ctx = ThreeElementBeam();
        ctx.options.ClassicPrecision = precision;
        ASSERT_TRUE(ClassicPattern(ctx).ok);
        const float ref = StoredProcedure(ctx, 9.9999997e-6f, 0.0f).e;
        const std::vector<float> angles = PatternExportAngles();
        for (int j = 0; j <= 240; ++j) {
            const RoundedLevels expected = StoredProcedure(ctx, angles[j], ref);
            ASSERT_EQ(ctx.series.ClassicPatternE[j], expected.e) << "E at j = " << j << ", precision " << precision;
            ASSERT_EQ(ctx.series.ClassicPatternH[j], expected.h) << "H at j = " << j << ", precision " << precision;
        }
    }
}

TEST(ClassicPattern, EPlaneHasItsNullAlongTheElements) {
    // Broadside in the E plane is along the element axis, where a dipole does
    // not radiate; the tiny cosine of the accumulated angle must not turn the
    // rounding of the numerator into a lobe.
    for (int16_t precision : {0, 1}) {
        AppContext ctx = ThreeElementBeam();
        ctx.options.ClassicPrecision = precision;
        ASSERT_TRUE(ClassicPattern(ctx).ok);
        EXPECT_EQ(ctx.series.ClassicPatternE[120], 0.0f) << "precision " << precision;
        EXPECT_GT(ctx.series.ClassicPatternH[120], 20.0f);
    }
}

TEST(ClassicPattern, LoneHalfWaveDipoleHasItsTextbookBeamwidth) {
    // Only the driven element carries current: the H plane is a circle (no
    // beamwidth) and the E plane the half-wave dipole's figure of eight,
    // 78 degrees between its half-power points.
    AppContext ctx = ThreeElementBeam();
    ctx.classic.Wavenumber = 3.141592654 / ctx.design.ElementLength[2];  // kh = pi/2
    ctx.classic.ElementCurrents[2] = {0.01f, -0.002f};
    ClassicPatternLevels levels;
    ASSERT_TRUE(ClassicPatternFromCurrents(ctx.design, ctx.classic, levels).ok);
    EXPECT_EQ(levels.BeamwidthH, 0.0f);
    for (int j = 0; j <= 240; ++j) EXPECT_NEAR(levels.H[j], 60.0f, 1e-4f);
    EXPECT_NEAR(levels.BeamwidthE * 180.0 / 3.141592654, 78.0, 1.0);
    // A fall deeper than the 60 dB scale is stored as 0, never negative.
    EXPECT_EQ(levels.E[120], 0.0f);
}

TEST(ClassicPattern, TooFewElementsWritesNothing) {
    AppContext ctx = ThreeElementBeam();
    ctx.design.ElementCount = 1;
    FillSeries(ctx.series, 7.0f);
    const RunResult r = ClassicPattern(ctx);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Insufficient Data");
    ExpectSeriesUntouched(ctx.series, 7.0f);
}

TEST(ClassicPattern, FailedRunReturnsItsMessageAndWritesNothing) {
    // A good run first, so stale currents exist that must not be drawn.
    AppContext ctx = ThreeElementBeam();
    ASSERT_TRUE(ClassicPattern(ctx).ok);
    FillSeries(ctx.series, 7.0f);
    ctx.design.ElementSpacing[2] = 0.0f;
    const RunResult r = ClassicPattern(ctx);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, " Spacings  1 and  2 are the same, this is not allowed. !");
    ExpectSeriesUntouched(ctx.series, 7.0f);
    EXPECT_FLOAT_EQ(ctx.design.FrequencyMHz, 144.0f);
}

TEST(ClassicPattern, NoCurrentsNoPattern) {
    AppContext ctx = ThreeElementBeam();
    ctx.classic.Wavenumber = 3.0;
    ClassicPatternLevels levels;
    levels.H.fill(5.0f);
    const RunResult r = ClassicPatternFromCurrents(ctx.design, ctx.classic, levels);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(levels.H[0], 5.0f);
}

}  // namespace
}  // namespace elemira
