// The message after a sweep with gaps: the frequencies grouped by reason,
// runs of neighbouring points written as ranges, unreliable points last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sweep_gaps.h"

namespace elemira {
namespace {

ClassicSweepPoint Computed(float f, float r) {
    ClassicSweepPoint p;
    p.freqMHz = f;
    p.computed = true;
    p.results.ZinR = r;
    return p;
}

ClassicSweepPoint Failed(float f, const std::string& why) {
    ClassicSweepPoint p;
    p.freqMHz = f;
    p.problem = why;
    return p;
}

TEST(SweepGaps, EveryPointComputedAndReliableSaysNothing) {
    EXPECT_FALSE(SweepGapsMessage({Computed(14.0f, 20.0f), Computed(14.5f, 2.0f)}, 14.5f));
}

TEST(SweepGaps, FailuresAreGroupedByReasonWithoutTheirFrequency) {
    const std::vector<ClassicSweepPoint> points = {
        Computed(14.0f, 25.0f),
        Failed(14.1f, "Element 1 is too long for the Classic model at 14.1 MHz: it computes up to 0.8."),
        Failed(14.2f, "Element 1 is too long for the Classic model at 14.2 MHz: it computes up to 0.8."),
        Failed(14.3f, "Element 1 is too long for the Classic model at 14.3 MHz: it computes up to 0.8."),
        Failed(14.4f, "The VSWR on the feed line has no finite value at 14.4 MHz: the line is totally mismatched."),
        Computed(14.5f, 1.5f),
        Failed(14.6f, "Element 1 is too long for the Classic model at 14.6 MHz: it computes up to 0.8."),
        Computed(14.7f, 0.5f),
    };
    const auto message = SweepGapsMessage(points, 14.7f);
    ASSERT_TRUE(message);
    EXPECT_EQ(*message,
              "The Classic model could not compute the design at 5 of the 8 frequencies, left out of the curves:\n"
              "14.100 to 14.300, 14.600 MHz: Element 1 is too long for the Classic model: it computes up to 0.8.\n"
              "14.400 MHz: The VSWR on the feed line has no finite value: the line is totally mismatched.\n"
              "Unreliable, drawn dotted: 14.500, 14.700 MHz. The Classic input resistance is below 2 ohms there, "
              "where the model's gain runs away.");
}

TEST(SweepGaps, TwoNeighboursAreListedOneByOne) {
    const std::vector<float> f = {144.0f, 145.0f, 146.0f, 147.0f};
    EXPECT_EQ(FrequencyList(f, {0, 1}, 147.0f), "144.00, 145.00 MHz");
    EXPECT_EQ(FrequencyList(f, {0, 1, 2, 3}, 147.0f), "144.00 to 147.00 MHz");
    EXPECT_EQ(FrequencyList(f, {0, 2, 3}, 147.0f), "144.00, 146.00, 147.00 MHz");
}

TEST(SweepGaps, StatusFollowsTheTwoOhmLimit) {
    EXPECT_EQ(StatusOf(Computed(144.0f, 1.99f)), SweepPointStatus::Unreliable);
    EXPECT_EQ(StatusOf(Computed(144.0f, 2.0f)), SweepPointStatus::Computed);
    EXPECT_EQ(StatusOf(Failed(144.0f, "no")), SweepPointStatus::LeftOut);
}

}  // namespace
}  // namespace elemira

namespace elemira {
namespace {

// The element that grows too long names a length that changes with the
// frequency: the points still share one line, told by the first one's message.
TEST(SweepGaps, AReasonWithChangingFiguresIsToldByItsFirstPoint) {
    const std::vector<ClassicSweepPoint> points = {
        Computed(144.0f, 25.0f),
        Failed(250.0f, "Element 1 is too long at 250 MHz: up to 0.96 m at this frequency."),
        Failed(300.0f, "Element 1 is too long at 300 MHz: up to 0.8 m at this frequency."),
        Failed(350.0f, "Element 1 is too long at 350 MHz: up to 0.686 m at this frequency."),
    };
    EXPECT_EQ(*SweepGapsMessage(points, 350.0f),
              "The Classic model could not compute the design at 3 of the 4 frequencies, left out of the curves:\n"
              "250.00 to 350.00 MHz: Element 1 is too long at 250 MHz: up to 0.96 m at this frequency.");
}

}  // namespace
}  // namespace elemira
