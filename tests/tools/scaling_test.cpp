#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tools/scaling.h"

namespace elemira {
namespace {

constexpr int16_t kLawson = 0;
constexpr int16_t kDl6wu = 1;

Design Beam(float frequencyMHz, const std::vector<float>& spacings, const std::vector<float>& lengths,
            float diameterM) {
    Design d;
    d.FrequencyMHz = frequencyMHz;
    d.ElementCount = static_cast<int16_t>(spacings.size());
    for (size_t i = 0; i < spacings.size(); ++i) {
        d.ElementSpacing[i + 1] = spacings[i];
        d.ElementLength[i + 1] = lengths[i];
        d.ElementDiameter[i + 1] = diameterM;
    }
    d.ScaleDiameter = 0.00635f;
    return d;
}

// A 3-element 2 m beam of 6 mm elements.
Design TwoMetreBeam() { return Beam(144.0f, {0.0f, 0.42f, 0.80f}, {1.04f, 0.98f, 0.92f}, 0.006f); }

// Bit for bit, so a NaN left in place counts as unchanged.
bool SameBits(const std::array<float, kMaxElements + 1>& a, const std::array<float, kMaxElements + 1>& b) {
    return std::memcmp(a.data(), b.data(), sizeof(float) * a.size()) == 0;
}

void ExpectSameElements(const Design& a, const Design& b) {
    EXPECT_EQ(a.FrequencyMHz, b.FrequencyMHz);
    EXPECT_TRUE(SameBits(a.ElementLength, b.ElementLength));
    EXPECT_TRUE(SameBits(a.ElementSpacing, b.ElementSpacing));
    EXPECT_TRUE(SameBits(a.ElementDiameter, b.ElementDiameter));
    EXPECT_EQ(a.ScaleDiameter, b.ScaleDiameter);
    EXPECT_EQ(a.Unsaved, b.Unsaved);
}

TEST(ScaledDesign, TripledFrequencyWithAThirdOfTheDiameterIsTheSameBeamAThirdTheSize) {
    // 144 -> 432 MHz: r = 144/432 = 1/3, so 0.42 m -> 0.14 m and
    // 0.80 m -> 0.2666667 m. With the diameter also a third (6 -> 2 mm) the
    // ratios length/wavelength and diameter/wavelength stay as they were,
    // and both rules must return each length divided by 3:
    // 1.04 -> 0.3466667, 0.98 -> 0.3266667, 0.92 -> 0.3066667.
    for (int16_t method : {kLawson, kDl6wu}) {
        SCOPED_TRACE(method);
        const ScaleOutcome out = ScaledDesign(TwoMetreBeam(), {432.0f, 0.002f, method});
        ASSERT_TRUE(out.ok) << out.message;
        EXPECT_EQ(out.message, "");
        const Design& d = out.design;
        const float spacings[] = {0.0f, 0.14f, 0.2666667f};
        const float lengths[] = {0.3466667f, 0.3266667f, 0.3066667f};
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(d.ElementSpacing[i], spacings[i - 1], 1e-7f) << i;
            EXPECT_NEAR(d.ElementLength[i], lengths[i - 1], 1e-6f) << i;
            EXPECT_EQ(d.ElementDiameter[i], 0.002f) << i;
        }
        EXPECT_EQ(d.FrequencyMHz, 432.0f);
        EXPECT_EQ(d.ScaleDiameter, 0.002f);
        EXPECT_TRUE(d.Unsaved);  // a scaled design is new work until saved
        EXPECT_EQ(d.ElementCount, 3);
    }
}

TEST(ScaledDesign, TheMatchsDiametersAndSpacingsFollowTheDrivenElement) {
    // 6 mm elements become 2 mm (a third) at 432 MHz, 12 mm at 72 MHz
    // (twice): a gamma arm of 4.65 mm 25 mm from the element, and a folded
    // dipole's worked-out 5 mm arm, keep their proportions to the element;
    // what the match calculators work out anew (arm length, capacitor) and
    // what needs no scaling (line impedance, C2) stay.
    struct Case {
        float frequencyMHz, diameterM, factor;
    };
    for (const Case& c : {Case{432.0f, 0.002f, 1.0f / 3.0f}, Case{72.0f, 0.012f, 2.0f}, Case{144.0f, 0.006f, 1.0f}}) {
        SCOPED_TRACE(c.frequencyMHz);
        Design before = TwoMetreBeam();
        before.MatchType = "GAMMA";
        before.MatchParam1 = 0.3f;
        before.MatchParam2 = 0.025f;
        before.MatchParam3 = 0.00465f;
        before.MatchParam4 = 16.0f;
        before.MatchParam5 = 10.0f;
        before.FoldedArmDiameter = 0.005f;
        before.LineImpedance = 50.0f;
        const ScaleOutcome out = ScaledDesign(before, {c.frequencyMHz, c.diameterM, kLawson});
        ASSERT_TRUE(out.ok) << out.message;
        const Design& d = out.design;
        EXPECT_NEAR(d.MatchParam2, 0.025f * c.factor, 1e-9f);
        EXPECT_NEAR(d.MatchParam3, 0.00465f * c.factor, 1e-9f);
        EXPECT_NEAR(d.FoldedArmDiameter, 0.005f * c.factor, 1e-9f);
        EXPECT_EQ(d.MatchParam1, 0.3f);
        EXPECT_EQ(d.MatchParam4, 16.0f);
        EXPECT_EQ(d.MatchParam5, 10.0f);
        EXPECT_EQ(d.LineImpedance, 50.0f);
        EXPECT_EQ(d.MatchType, "GAMMA");
    }
}

TEST(ScaledDesign, SameFrequencyAndDiameterKeepEveryLength) {
    const Design before = TwoMetreBeam();
    for (int16_t method : {kLawson, kDl6wu}) {
        SCOPED_TRACE(method);
        const ScaleOutcome out = ScaledDesign(before, {144.0f, 0.006f, method});
        ASSERT_TRUE(out.ok) << out.message;
        EXPECT_EQ(out.design.ElementSpacing, before.ElementSpacing);  // r = 1 exactly
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(out.design.ElementLength[i], before.ElementLength[i], 2e-6f) << i;
    }
}

TEST(ScaledDesign, ThinnerElementsAtTheSameFrequency) {
    // Wavelength 1 m (299.7925 MHz); 10 mm elements become 1 mm.
    struct Case {
        int16_t method;
        float lengthM;
        float expectedM;
    };
    const Case cases[] = {
        // Lawson, L = 0.5: lambda/d 100 -> 1000, log10 2 -> 3.
        //   10.7575*2 - 8 = 13.515, 10.7575*3 - 8 = 24.2725
        //   k0 = (1 - 1/13.515) / (2*0.5) = 0.9260081
        //   Y = (1/k0 - k0) * (215.15*2 - 160)/(215.15*3 - 160)
        //     = 0.1538960 * 270.3/485.45 = 0.0856897
        //   k1 = (-Y + sqrt(Y^2 + 4))/2 = 0.9580726
        //   L' = 1 * (1 - 1/24.2725) / (2*0.9580726) = 0.5003802
        {kLawson, 0.5f, 0.5003802f},
        // DL6WU, L = 0.45: log10(2*1/0.01) = 2.3010300, log10(2000) = 3.3010300
        //   t = (0.9 - 1)*(430.3*2.30103 - 320) + 40 = -0.1*670.1332 + 40 = -27.01332
        //   L' = (-67.01332/(430.3*3.30103 - 320) + 1) * 0.5
        //      = (1 - 67.01332/1100.4332) * 0.5 = 0.4695514
        {kDl6wu, 0.45f, 0.4695514f},
        // DL6WU, L = 0.5: 2L/lambda - 1 = 0, a half-wave element keeps its length.
        {kDl6wu, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const Design before = Beam(299.7925f, {0.0f, 0.3f}, {c.lengthM, c.lengthM}, 0.01f);
        const ScaleOutcome out = ScaledDesign(before, {299.7925f, 0.001f, c.method});
        ASSERT_TRUE(out.ok) << out.message;
        EXPECT_NEAR(out.design.ElementLength[1], c.expectedM, 1e-6f);
        EXPECT_NEAR(out.design.ElementLength[2], c.expectedM, 1e-6f);
    }
}

TEST(ScaledDesign, RefusalsChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Design design;
        ScaleRequest request;
        std::string message;  // the whole text, or its start when the text ends in a number
    };
    Design oneElement = TwoMetreBeam();
    oneElement.ElementCount = 1;
    Design noDiameter = TwoMetreBeam();
    noDiameter.ElementDiameter[2] = 0.0f;
    Design noLength = TwoMetreBeam();
    noLength.ElementLength[3] = 0.0f;
    Design nanLength = TwoMetreBeam();
    nanLength.ElementLength[1] = nan;
    Design nanSpacing = TwoMetreBeam();
    nanSpacing.ElementSpacing[3] = nan;
    Design noFrequency = TwoMetreBeam();
    noFrequency.FrequencyMHz = 0.0f;
    // Wavelength 1 m, 10 mm elements.
    const Design metre = Beam(299.7925f, {0.0f, 0.3f}, {0.45f, 0.45f}, 0.01f);
    const Case cases[] = {
        {"one element", oneElement, {432.0f, 0.002f, kLawson}, "Insufficient Data"},
        {"new frequency 0", TwoMetreBeam(), {0.0f, 0.002f, kLawson}, "Scaling refused: the new frequency must be above 0 MHz."},
        {"new frequency negative", TwoMetreBeam(), {-9999.0f, 0.002f, kDl6wu}, "Scaling refused: the new frequency must be above 0 MHz."},
        {"new frequency NaN", TwoMetreBeam(), {nan, 0.002f, kLawson}, "Scaling refused: the new frequency must be above 0 MHz."},
        {"new frequency infinite", TwoMetreBeam(), {inf, 0.002f, kDl6wu}, "Scaling refused: the new frequency must be above 0 MHz."},
        {"new diameter 0", TwoMetreBeam(), {432.0f, 0.0f, kLawson}, "Scaling refused: the new element diameter must be above 0 m."},
        {"new diameter infinite", TwoMetreBeam(), {432.0f, inf, kLawson}, "Scaling refused: the new element diameter must be above 0 m."},
        {"design frequency 0", noFrequency, {432.0f, 0.002f, kLawson}, "Scaling refused: the design frequency is not above 0 MHz."},
        {"old diameter 0", noDiameter, {432.0f, 0.002f, kDl6wu}, "Scaling refused: element 2 has no diameter above 0."},
        {"old length 0", noLength, {432.0f, 0.002f, kLawson}, "Scaling refused: element 3 has no length above 0."},
        {"old length NaN", nanLength, {432.0f, 0.002f, kDl6wu}, "Scaling refused: element 1 has no length above 0."},
        {"old spacing NaN", nanSpacing, {432.0f, 0.002f, kLawson}, "Scaling refused: the new spacing of element 3 is out of range."},
        {"tiny new frequency", TwoMetreBeam(), {1e-38f, 0.002f, kLawson}, "Scaling refused: the wavelengths of these frequencies are out of range."},
        // Lawson at lambda/d1 = 6: 10.7575*log10(6) - 8 = 0.3709621, so the
        // length holds 1 - 1/0.3709621 = -1.695693: negative.
        {"Lawson negative length", metre, {299.7925f, 1.0f / 6.0f, kLawson}, "Scaling refused: the Lawson rule gives element 1 a length of -"},
        // DL6WU with d1 = 0.3 m: 430.3*log10(2/0.3) - 320 = 34.52793, and
        // L' = (-67.01332/34.52793 + 1)*0.5 = -0.4704219.
        {"DL6WU negative length", metre, {299.7925f, 0.3f, kDl6wu}, "Scaling refused: the DL6WU rule gives element 1 a length of -.470422"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaleOutcome out = ScaledDesign(c.design, c.request);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.message.substr(0, c.message.size()), c.message) << out.message;
        ExpectSameElements(out.design, c.design);
    }
}

TEST(ScaledDesign, NeverReturnsANonFiniteOrNonPositiveLength) {
    // Extreme but finite answers: either refused or every output usable.
    const float frequencies[] = {1e-30f, 1e-3f, 1.0f, 144.0f, 1e6f, 3e38f};
    const float diameters[] = {1e-38f, 1e-6f, 0.006f, 0.5f, 1e3f, 3e38f};
    int refused = 0;
    for (float f : frequencies) {
        for (float dm : diameters) {
            for (int16_t method : {kLawson, kDl6wu}) {
                const ScaleOutcome out = ScaledDesign(TwoMetreBeam(), {f, dm, method});
                if (!out.ok) {
                    ++refused;
                    EXPECT_NE(out.message, "");
                    continue;
                }
                for (int i = 1; i <= 3; ++i) {
                    EXPECT_TRUE(std::isfinite(out.design.ElementLength[i]) && out.design.ElementLength[i] > 0.0f)
                        << f << " MHz, " << dm << " m: " << out.design.ElementLength[i];
                    EXPECT_TRUE(std::isfinite(out.design.ElementSpacing[i]));
                }
            }
        }
    }
    EXPECT_GT(refused, 0);  // the extremes do reach the refusals
}

}  // namespace
}  // namespace elemira
