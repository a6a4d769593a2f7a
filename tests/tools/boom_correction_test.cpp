#include <gtest/gtest.h>

#include <limits>

#include "core/number_text.h"
#include "tools/boom_correction.h"

namespace elemira {
namespace {

constexpr int16_t kNbs = 0;
constexpr int16_t kGe3sekDl6wu = 1;

TEST(ProposedBoomDiameter, BoomLengthOver200Plus15mm) {
    // Last element at 2.0 m: 2.0/200 + 0.015 = 0.025, offered as "0.025".
    Design d;
    d.ElementCount = 3;
    d.ElementSpacing[2] = 0.8f;
    d.ElementSpacing[3] = 2.0f;
    EXPECT_NEAR(ProposedBoomDiameter(d), 0.025f, 1e-9f);
    EXPECT_EQ(FormatMask(ProposedBoomDiameter(d), "0.####"), "0.025");
    // No elements: no boom length, the 15 mm alone.
    EXPECT_NEAR(ProposedBoomDiameter(Design{}), 0.015f, 1e-9f);
}

TEST(ComputeBoomCorrection, TwentyFiveMillimetreBoomAt144MHz) {
    // x = 0.025*144/299.7925 = 0.01200831 wavelengths.
    // NBS:          11.9088*x + 0.1686          = 0.3116045; *0.025 = 7.790 mm (0.00779011 m)
    // GE3SEK/DL6WU: 12.5975*x - 114.5*x^2
    //               = 0.1512747 - 0.0165109      = 0.1347638; *0.025 = 3.369 mm (0.003369095 m)
    struct Case {
        int16_t method;
        float factor;
        float addedM;
    };
    const Case cases[] = {{kNbs, 0.3116045f, 0.00779011f}, {kGe3sekDl6wu, 0.1347638f, 0.003369095f},
                          {7, 0.3116045f, 0.00779011f}};  // an unknown code means NBS
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        const BoomCorrection out = ComputeBoomCorrection({0.025f, 144.0f, c.method});
        ASSERT_TRUE(out.ok) << out.message;
        EXPECT_EQ(out.BoomDiameter, 0.025f);
        EXPECT_NEAR(out.BoomCorrectionFactor, c.factor, 2e-7f);
        EXPECT_NEAR(out.addedLengthM, c.addedM, 1e-8f);

        // Every shown length grows by exactly the added length.
        Design d;
        d.ElementCount = 2;
        d.ElementLength[2] = 0.98f;
        d.BoomDiameter = out.BoomDiameter;
        d.BoomCorrectionFactor = out.BoomCorrectionFactor;
        EXPECT_EQ(d.DisplayedLength(2), 0.98f + out.addedLengthM);
    }
}

TEST(ComputeBoomCorrection, NoBoomMeansFactorOneAndNothingAdded) {
    for (int16_t method : {kNbs, kGe3sekDl6wu}) {
        const BoomCorrection out = ComputeBoomCorrection({0.0f, 144.0f, method});
        ASSERT_TRUE(out.ok);
        EXPECT_EQ(out.BoomDiameter, 0.0f);
        EXPECT_EQ(out.BoomCorrectionFactor, 1.0f);
        EXPECT_EQ(out.addedLengthM, 0.0f);
    }
}

// G3SEK's quadratic was fitted on booms up to 0.055 wavelengths; beyond,
// it falls to corrections that shorten the elements. NBS's line is left
// as it is.
TEST(ComputeBoomCorrection, Dl6wuRuleOnlyWithinTheBoomsItWasFittedOn) {
    // At 144 MHz 0.055 wavelengths is 0.1145 m.
    const struct {
        float boomM;
        int16_t method;
        bool ok;
    } cases[] = {
        {0.025f, kGe3sekDl6wu, true}, {0.114f, kGe3sekDl6wu, true}, {0.115f, kGe3sekDl6wu, false},
        {0.3f, kGe3sekDl6wu, false},  {1.0f, kGe3sekDl6wu, false},  {0.3f, kNbs, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boomM);
        const BoomCorrection out = ComputeBoomCorrection({c.boomM, 144.0f, c.method});
        EXPECT_EQ(out.ok, c.ok) << out.message;
        if (out.ok) { EXPECT_GT(out.addedLengthM, 0.0f); }
        if (!out.ok) { EXPECT_EQ(out.BoomCorrectionFactor, 1.0f); }
    }
    EXPECT_EQ(ComputeBoomCorrection({0.3f, 144.0f, kGe3sekDl6wu}).message,
              "Boom correction refused: the GE3SEK/DL6WU rule holds for booms of 0 to 0.055 wavelengths, up to "
              "0.1145 m at 144 MHz; this boom is 0.1441 wavelengths.");
}

TEST(ComputeBoomCorrection, RefusesWhatIsNoNumber) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        BoomCorrectionInput input;
        const char* message;
    };
    const char* noNumber = "Boom correction refused: the boom diameter and the frequency must be numbers.";
    const char* tooLarge =
        "Boom correction refused: the correction for this boom diameter and frequency is out of range.";
    const Case cases[] = {
        {{nan, 144.0f, kNbs}, noNumber},
        {{0.025f, inf, kGe3sekDl6wu}, noNumber},
        // 1e30 m at 1e30 MHz is 3.3e57 wavelengths, beyond single.
        {{1e30f, 1e30f, kNbs}, tooLarge},
        // 1e20 wavelengths: the square term overflows single.
        {{1e20f, 299.7925f, kGe3sekDl6wu}, tooLarge},
    };
    for (const Case& c : cases) {
        const BoomCorrection out = ComputeBoomCorrection(c.input);
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.message, c.message);
    }
}

}  // namespace
}  // namespace elemira
