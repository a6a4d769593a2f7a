#include <gtest/gtest.h>

#include "core/sweep_points.h"

namespace elemira {
namespace {

TEST(SweepPoints, HundredToTwoHundredGivesFiftyOnePointsInStepsOfTwo) {
    auto f = SweepFrequencies(100.0f, 200.0f);
    ASSERT_EQ(f.size(), 51u);
    EXPECT_FLOAT_EQ(f[0], 100.0f);
    EXPECT_FLOAT_EQ(f[1], 102.0f);
    EXPECT_FLOAT_EQ(f[50], 200.0f);
}

TEST(SweepPoints, RoundingCarriesTheLastSumPastTheLimit) {
    EXPECT_EQ(SweepFrequencies(14.0f, 14.5f).size(), 50u);
}

TEST(SweepPoints, StepIsRoundedToSingleOnlyOnce) {
    // 1.8 to 7.3 MHz: rounding the difference first would give a step one
    // unit lower in its last place.
    const float step = static_cast<float>((static_cast<double>(7.3f) - 1.8f) / 50);
    ASSERT_NE(step, (7.3f - 1.8f) / 50.0f);
    const auto f = SweepFrequencies(1.8f, 7.3f);
    ASSERT_GE(f.size(), 3u);
    EXPECT_EQ(f[1], 1.8f + step);
    EXPECT_EQ(f[2], (1.8f + step) + step);
}

TEST(SweepPoints, RangeProblems) {
    EXPECT_FALSE(SweepRangeProblem(14.0f, 14.5f).has_value());
    EXPECT_EQ(*SweepRangeProblem(14.0f, 14.0f),
              "The To Frequency must be Higher than the From Frequency, try again");
    EXPECT_TRUE(SweepRangeProblem(14.0f, 13.0f).has_value());
    // One ulp apart: the step is far below the resolution of the frequency.
    EXPECT_TRUE(SweepRangeProblem(1000.0f, 1000.0001f).has_value());
    EXPECT_LE(SweepFrequencies(1000.0f, 1000.0001f).size(), 56u);
}

TEST(SweepPoints, PatternExportHas241Angles) {
    auto a = PatternExportAngles();
    ASSERT_EQ(a.size(), 241u);
    EXPECT_FLOAT_EQ(a[0], 0.0f);
    EXPECT_NEAR(a[240], 3.1415927f, 1e-5f);
}

}  // namespace
}  // namespace elemira
