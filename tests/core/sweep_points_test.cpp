#include <gtest/gtest.h>

#include "core/sweep_points.h"

#include <string>
#include <vector>

namespace elemira {
namespace {

TEST(SweepPoints, HundredToTwoHundredGivesFiftyOnePointsInStepsOfTwo) {
    auto f = SweepFrequencies(100.0f, 200.0f);
    ASSERT_EQ(f.size(), 51u);
    EXPECT_FLOAT_EQ(f[0], 100.0f);
    EXPECT_FLOAT_EQ(f[1], 102.0f);
    EXPECT_FLOAT_EQ(f[50], 200.0f);
}

// Point i is from + i*(to - from)/50 formed in double and rounded once: the
// sweep reaches the end of its range. Adding a single-precision step 50
// times ended 142-146 MHz at 145.92 (passing 144.2401), 144-148 at 147.92
// and 14-14.5 one point short.
TEST(SweepPoints, FiftyOnePointsReachingTheEndOfTheRange) {
    const struct {
        float from, to;
    } ranges[] = {{142.0f, 146.0f}, {144.0f, 148.0f}, {14.0f, 14.5f}, {1.8f, 7.3f}, {13.3f, 14.7f}, {0.1357f, 0.1378f}};
    for (const auto& r : ranges) {
        SCOPED_TRACE(std::to_string(r.from) + " to " + std::to_string(r.to));
        const std::vector<float> f = SweepFrequencies(r.from, r.to);
        ASSERT_EQ(f.size(), 51u);
        EXPECT_EQ(f.front(), r.from);
        EXPECT_EQ(f.back(), r.to);
        for (int i = 0; i <= 50; ++i)
            EXPECT_EQ(f[i], static_cast<float>(r.from + (static_cast<double>(r.to) - r.from) * i / 50)) << i;
        EXPECT_FALSE(SweepRangeProblem(r.from, r.to).has_value());
    }
    const std::vector<float> f = SweepFrequencies(142.0f, 146.0f);
    EXPECT_EQ(f[28], 144.24f);  // not 144.2401
    EXPECT_EQ(f[49], 145.92f);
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
