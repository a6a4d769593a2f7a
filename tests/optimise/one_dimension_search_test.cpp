#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "optimise/one_dimension_search.h"

namespace elemira {
namespace {

constexpr float kStart = 1.0f;
constexpr int kOffGrid = 9999;  // a call between the 1 mm points: the parabola's vertex

// A target known only on the 1 mm grid around kStart, by step index
// (-1 = one step down); between grid points it answers `between`.
struct ScriptedTarget {
    std::map<int, TrialOutcome> grid;
    TrialOutcome between = TrialOutcome::Of(42.0f);
    std::vector<float> calls;

    static int IndexOf(float x) { return static_cast<int>(std::lround((x - kStart) / 0.001)); }
    static bool OnGrid(float x) { return std::fabs(x - (kStart + IndexOf(x) * 0.001)) < 1e-6; }

    TrialOutcome operator()(float x) {
        calls.push_back(x);
        if (!OnGrid(x)) return between;
        const auto it = grid.find(IndexOf(x));
        if (it == grid.end()) {
            ADD_FAILURE() << "no trial expected at step " << IndexOf(x);
            return TrialOutcome::Failed("unexpected trial");
        }
        return it->second;
    }

    std::vector<int> CallIndices() const {
        std::vector<int> out;
        for (float x : calls) out.push_back(OnGrid(x) ? IndexOf(x) : kOffGrid);
        return out;
    }
};

TrialOutcome V(float value) { return TrialOutcome::Of(value); }

struct SearchCase {
    const char* name;
    std::map<int, TrialOutcome> grid;
    TrialOutcome between;
    std::vector<int> calls;  // step indices of every trial, in order
    float finalX;
    int downwardSteps, upwardSteps;
    SearchEnd end;
    std::optional<float> finalValue;
    float bestValue;
    std::string failure;
};

TEST(OneDimensionSearch, StepSequencesAndParabolicFinish) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const SearchCase cases[] = {
        // Peak 2.3 steps below the start, values -(10*step + 23)^2:
        // step 0: -529, -1: -169, -2: -9, -3: -49. Two improvements, the third
        // step falls (gm = -49 at x0 - s); upward, x0 + s (step -1) is worse
        // (gp = -169). Vertex: x0 + s*(-49 + 169)/(2*(-49) - 4*(-9) + 2*(-169))
        // = x0 + s*120/(-400) = x0 - 0.3 mm = 0.998 - 0.0003 = 0.9977.
        {"improves twice then falls", {{0, V(-529)}, {-1, V(-169)}, {-2, V(-9)}, {-3, V(-49)}}, V(42),
         {0, -1, -2, -3, -1, kOffGrid}, 0.9977f, 3, 1, SearchEnd::ParabolicFinish, 42.0f, -9.0f, ""},
        // Peak at the start: one step each way, both worse (gm = -2, gp = -6).
        // Vertex: 1 + s*(-2 + 6)/(-4 - 0 - 12) = 1 - 0.25 mm = 0.99975.
        {"already at the peak", {{0, V(0)}, {-1, V(-2)}, {1, V(-6)}}, V(42), {0, -1, 1, kOffGrid}, 0.99975f, 1, 1,
         SearchEnd::ParabolicFinish, 42.0f, 0.0f, ""},
        // A plateau over steps -1..0: the tie at step -1 moves x0 down; upward,
        // the tie at step 0 moves it back (gm = 0); step 1 falls (gp = -4).
        // Vertex: 1 + s*(0 + 4)/(0 - 0 - 8) = 1 - 0.5 mm: the plateau's middle.
        {"a tie counts as an improvement in both phases", {{0, V(0)}, {-1, V(0)}, {-2, V(-4)}, {1, V(-4)}}, V(42),
         {0, -1, -2, 0, 1, kOffGrid}, 0.9995f, 2, 2, SearchEnd::ParabolicFinish, 42.0f, 0.0f, ""},
        // -1 is the unset marker: step -1 is worse but, being -1, leaves the
        // downward phase running from there; step -2 (-5) ends it. x0 stays
        // at the start; step 1 gives gp = -3.
        // Vertex: 1 + s*(-5 + 3)/(-10 - 0 - 6) = 1 + 0.125 mm = 1.000125.
        {"a value of exactly -1 does not end its phase", {{0, V(0)}, {-1, V(-1)}, {-2, V(-5)}, {1, V(-3)}}, V(42),
         {0, -1, -2, 1, kOffGrid}, 1.000125f, 2, 1, SearchEnd::ParabolicFinish, 42.0f, 0.0f, ""},
        // A failed trial is no tie: back to the best point (step -1) for one
        // closing trial, no parabola.
        {"failed trial going down", {{0, V(0)}, {-1, V(1)}, {-2, TrialOutcome::Failed("broken")}}, V(42),
         {0, -1, -2, -1}, 0.999f, 2, 0, SearchEnd::FailedTrial, 1.0f, 1.0f, "broken"},
        {"failed trial going up", {{0, V(0)}, {-1, V(-2)}, {1, V(3)}, {2, TrialOutcome::Failed("broken")}}, V(42),
         {0, -1, 1, 2, 1}, 1.001f, 1, 2, SearchEnd::FailedTrial, 3.0f, 3.0f, "broken"},
        // The user's stop asks for no more trials: the search ends on the
        // best point (step -1) with its value, and the caller puts it back.
        {"stopped by the user", {{0, V(0)}, {-1, V(1)}, {-2, TrialOutcome::Stopped()}}, V(42), {0, -1, -2},
         0.999f, 2, 0, SearchEnd::Stopped, 1.0f, 1.0f, ""},
        {"stopped on the vertex", {{0, V(0)}, {-1, V(-2)}, {1, V(-6)}}, TrialOutcome::Stopped(),
         {0, -1, 1, kOffGrid}, 1.0f, 1, 1, SearchEnd::Stopped, 0.0f, 0.0f, ""},
        {"a value that is no number fails the trial", {{0, V(0)}, {-1, V(nan)}}, V(42), {0, -1, 0}, 1.0f, 1, 0,
         SearchEnd::FailedTrial, 0.0f, 0.0f, "The calculation gave no usable value."},
        // The parabola's trial fails: the dimension stays on the vertex, with
        // no final value.
        {"closing trial fails", {{0, V(0)}, {-1, V(-2)}, {1, V(-6)}}, TrialOutcome::Failed("engine"),
         {0, -1, 1, kOffGrid}, 0.99975f, 1, 1, SearchEnd::FailedTrial, std::nullopt, 0.0f, "engine"},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedTarget target{c.grid, c.between, {}};
        const SearchRecord r = OneDimensionSearch(kStart, std::ref(target));
        EXPECT_EQ(target.CallIndices(), c.calls);
        EXPECT_EQ(r.trials, static_cast<int>(c.calls.size()));
        EXPECT_EQ(r.downwardSteps, c.downwardSteps);
        EXPECT_EQ(r.upwardSteps, c.upwardSteps);
        EXPECT_EQ(r.end, c.end);
        ASSERT_TRUE(r.initialValue.has_value());
        EXPECT_EQ(*r.initialValue, c.grid.at(0).value);
        EXPECT_EQ(r.finalValue, c.finalValue);
        EXPECT_EQ(r.bestValue, c.bestValue);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_NEAR(r.finalX, c.finalX, 3e-7f);
        if (c.end == SearchEnd::Stopped)
            EXPECT_EQ(r.finalX, r.bestX);  // the caller puts the best point back, with no trial
        else
            EXPECT_EQ(r.finalX, target.calls.back());  // the dimension is left where the last trial put it
    }
}

TEST(OneDimensionSearch, FirstTrialFailingEndsAtOnce) {
    ScriptedTarget target{{{0, TrialOutcome::Failed("no design")}}, V(42), {}};
    const SearchRecord r = OneDimensionSearch(kStart, std::ref(target));
    EXPECT_EQ(r.trials, 1);
    EXPECT_EQ(r.end, SearchEnd::FailedTrial);
    EXPECT_EQ(r.failure, "no design");
    EXPECT_FALSE(r.initialValue.has_value());
    EXPECT_FALSE(r.finalValue.has_value());
    EXPECT_EQ(r.finalX, kStart);
}

TEST(OneDimensionSearch, ClosingTrialFailingAfterAFailureKeepsTheFirstMessage) {
    // Start 0, step down 1, next step fails; the closing trial at the best
    // point fails as well.
    int call = 0;
    const SearchRecord r = OneDimensionSearch(kStart, [&](float) {
        switch (call++) {
            case 0: return V(0.0f);
            case 1: return V(1.0f);
            case 2: return TrialOutcome::Failed("spacing");
            default: return TrialOutcome::Failed("engine");
        }
    });
    EXPECT_EQ(r.trials, 4);
    EXPECT_EQ(r.end, SearchEnd::FailedTrial);
    EXPECT_EQ(r.failure, "spacing");
    EXPECT_FALSE(r.finalValue.has_value());
    EXPECT_EQ(r.bestValue, 1.0f);
    EXPECT_EQ(r.finalX, kStart - 0.001f);
}

TEST(OneDimensionSearch, EndlessTiesStopAtTheStepLimitOnTheBestPoint) {
    // A dimension with no effect: every step down is a tie.
    std::vector<float> calls;
    const SearchRecord r = OneDimensionSearch(kStart, [&](float x) {
        calls.push_back(x);
        return V(5.0f);
    });
    EXPECT_EQ(r.end, SearchEnd::StepLimit);
    EXPECT_EQ(r.downwardSteps, 2000);
    EXPECT_EQ(r.upwardSteps, 0);
    EXPECT_EQ(r.trials, 2002);
    ASSERT_EQ(calls.size(), 2002u);
    // Every step is rounded to single on its own.
    for (size_t k = 0; k < 2000; ++k) ASSERT_EQ(calls[k + 1], calls[k] - 0.001f) << k;
    // 2000 single subtractions of 0.001 from 1 drift to -0.9999813 (worked
    // in IEEE single arithmetic); 1 - 2000*0.001 would be -1.
    EXPECT_EQ(calls[2000], -0.99998134f);
    // Closing trial on the best point, the last tie, no parabola.
    EXPECT_EQ(calls[2001], calls[2000]);
    EXPECT_EQ(r.finalX, calls[2000]);
    EXPECT_EQ(r.bestX, calls[2000]);
    EXPECT_EQ(r.finalValue, 5.0f);
}

TEST(OneDimensionSearch, UpwardPhaseStopsAtTheStepLimitToo) {
    // Rising with x: one step down falls, then every step up improves.
    std::vector<float> calls;
    const SearchRecord r = OneDimensionSearch(kStart, [&](float x) {
        calls.push_back(x);
        return V(x);
    });
    EXPECT_EQ(r.end, SearchEnd::StepLimit);
    EXPECT_EQ(r.downwardSteps, 1);
    EXPECT_EQ(r.upwardSteps, 2000);
    EXPECT_EQ(r.trials, 2003);
    ASSERT_EQ(calls.size(), 2003u);
    EXPECT_EQ(calls[2], kStart + 0.001f);  // up from x0, the start
    for (size_t k = 2; k < 2001; ++k) ASSERT_EQ(calls[k + 1], calls[k] + 0.001f) << k;
    EXPECT_EQ(calls[2002], calls[2001]);
    EXPECT_EQ(r.finalX, calls[2001]);
    EXPECT_NEAR(r.finalX, 3.0f, 1e-4f);
}

TEST(OneDimensionSearch, UpperNeighbourAtTheMarkerValueRepeatsUntilTheLimit) {
    // gp = -1 leaves the upward phase running, and each step up starts again
    // from x0: the same point is tried until the limit.
    ScriptedTarget target{{{0, V(0)}, {-1, V(-5)}, {1, V(-1)}}, V(42), {}};
    const SearchRecord r = OneDimensionSearch(kStart, std::ref(target));
    EXPECT_EQ(r.end, SearchEnd::StepLimit);
    EXPECT_EQ(r.upwardSteps, 2000);
    EXPECT_EQ(r.trials, 2003);
    EXPECT_EQ(r.finalX, kStart);
    EXPECT_EQ(r.finalValue, 0.0f);
}

TEST(OneDimensionSearch, PhaseEndingOnItsLastAllowedStepStillFinishesOnTheParabola) {
    // By trial number: the start gives 0 and each of 1999 steps down one
    // more; the 2000th step falls to 1997; up from x0, 1998.
    std::vector<float> calls;
    const SearchRecord r = OneDimensionSearch(kStart, [&](float x) {
        calls.push_back(x);
        const int k = static_cast<int>(calls.size()) - 1;
        if (k <= 1999) return V(static_cast<float>(k));
        if (k == 2000) return V(1997.0f);
        if (k == 2001) return V(1998.0f);
        return V(42.0f);
    });
    EXPECT_EQ(r.end, SearchEnd::ParabolicFinish);
    EXPECT_EQ(r.downwardSteps, 2000);
    EXPECT_EQ(r.upwardSteps, 1);
    EXPECT_EQ(r.trials, 2003);
    EXPECT_EQ(r.bestValue, 1999.0f);
    EXPECT_EQ(r.bestX, calls[1999]);
    EXPECT_EQ(calls[2001], calls[1999] + 0.001f);
    // Vertex: x0 + s*(1997 - 1998)/(2*1997 - 4*1999 + 2*1998) = x0 + s/6.
    EXPECT_NEAR(r.finalX, r.bestX + 0.001f / 6.0f, 2e-7f);
}

TEST(SearchEndText, NamesEveryEnd) {
    EXPECT_STREQ(SearchEndText(SearchEnd::ParabolicFinish), "parabolic finish");
    EXPECT_STREQ(SearchEndText(SearchEnd::StepLimit), "step limit reached");
    EXPECT_STREQ(SearchEndText(SearchEnd::FailedTrial), "failed trial");
    EXPECT_STREQ(SearchEndText(SearchEnd::Stopped), "stopped");
}

}  // namespace
}  // namespace elemira
