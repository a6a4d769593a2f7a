// The whole-beam optimisation of a design: what is refused before anything
// runs, the box and limits made of a request, the score (a goal met earns
// no more), and runs with the Classic model and with NEC-2 whose result
// keeps every hard limit and whose figures are those the engines give for
// the result when asked again from outside the optimiser (the Classic model
// called directly; nec2c run by hand on a deck written here). The same seed
// gives the same design, whatever the number of NEC-2 solvers; Stop keeps
// the best found; Apply is one named step.
#include "app/whole_beam_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/whole_beam_objective.h"
#include "classic/classic_calculate.h"
#include "core/design_state.h"
#include "core/private_folder.h"
#include "files/design_file.h"
#include "nec/nec2c_by_hand.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

// The six-element 2 m example.
Design SixElements() {
    Design d = StartUpDesign();
    const std::string path = std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag";
    EXPECT_TRUE(ReadDesignFile(path, d).Ok()) << path;
    return d;
}

// A 3-element 2 m beam for the NEC-2 runs, small enough to solve quickly.
Design ThreeElements() {
    Design d;
    d.ElementCount = 3;
    d.FrequencyMHz = 145.0f;
    const float lengths[] = {0, 1.04f, 0.98f, 0.93f};
    const float spacings[] = {0, 0.0f, 0.33f, 0.70f};
    for (int i = 1; i <= 3; ++i) {
        d.ElementLength[i] = lengths[i];
        d.ElementSpacing[i] = spacings[i];
        d.ElementDiameter[i] = 0.006f;
    }
    d.Title = "three";
    return d;
}

WholeBeamRequest BandRequest(float from, float to) {
    WholeBeamRequest r;
    r.goals.fromMHz = from;
    r.goals.toMHz = to;
    r.vary = VaryElements(1, kMaxElements, true, true);
    return r;
}

TEST(WholeBeamPlan, RefusesWhatCannotBeOptimised) {
    struct Case {
        const char* name;
        std::function<void(Design&, WholeBeamRequest&)> spoil;
        std::string refusal;
    };
    const std::string bandRefusal = "The band must run from a lower to a higher frequency, both above 0 MHz.";
    const Case cases[] = {
        {"one element", [](Design& d, WholeBeamRequest&) { d.ElementCount = 1; }, kInsufficientData},
        {"band upside down", [](Design&, WholeBeamRequest& r) { r.goals.fromMHz = 146; r.goals.toMHz = 144; }, bandRefusal},
        {"band of one frequency", [](Design&, WholeBeamRequest& r) { r.goals.toMHz = r.goals.fromMHz; }, bandRefusal},
        {"band below 0", [](Design&, WholeBeamRequest& r) { r.goals.fromMHz = -1; }, bandRefusal},
        {"band not a number", [](Design&, WholeBeamRequest& r) { r.goals.toMHz = NAN; }, bandRefusal},
        {"one point", [](Design&, WholeBeamRequest& r) { r.goals.points = 1; }, "The band takes from 2 to 11 points."},
        {"twelve points", [](Design&, WholeBeamRequest& r) { r.goals.points = 12; }, "The band takes from 2 to 11 points."},
        {"VSWR below 1", [](Design&, WholeBeamRequest& r) { r.goals.maxVswr = 0.9f; }, "The maximum VSWR must be at least 1."},
        {"negative weight", [](Design&, WholeBeamRequest& r) { r.goals.fbWeight = -1; },
         "The weights must be numbers of at least 0."},
        {"no line", [](Design&, WholeBeamRequest& r) { r.goals.lineOhm = 0; },
         "The feed line impedance must be above 0 ohms."},
        {"only the reflector's spacing",
         [](Design&, WholeBeamRequest& r) { r.vary = VaryElements(1, 1, false, true); },
         "There is nothing to vary: choose at least one length or spacing."},
        {"boom shorter than the start's",
         [](Design&, WholeBeamRequest& r) { r.limits.boomMaxM = 2.0f; },
         "The starting design is outside the limits: The boom is 2.1 m, longer than the maximum of 2.0 m."},
        {"gap wider than the start's",
         [](Design&, WholeBeamRequest& r) { r.limits.minGapM = 0.2f; },
         "The starting design is outside the limits: Drv. and D1 are 0.17 m apart, less than the minimum gap of 0.2 m."},
        {"spacings out of order",
         [](Design& d, WholeBeamRequest&) { d.ElementSpacing[4] = 0.5f; },
         "The starting design is outside the limits: D2 is not beyond D1 along the boom."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Design d = SixElements();
        WholeBeamRequest r = BandRequest(144, 146);
        c.spoil(d, r);
        const WholeBeamPlanning planning = PlanWholeBeam(d, r);
        EXPECT_FALSE(planning.plan);
        EXPECT_EQ(planning.refusal, c.refusal);
    }
}

TEST(WholeBeamPlan, BoxesKeepTheReflectorStillAndEachSpacingBetweenItsFixedNeighbours) {
    // Lengths of all, spacings of the driven element and D2 only: D1 and D3
    // stay, so the driven element moves between the reflector and D1, and D2
    // between D1 and D3, a minimum gap from each.
    Design d = SixElements();
    WholeBeamRequest r = BandRequest(144, 146);
    r.vary = VaryElements(1, 6, true, false);
    r.vary.spacing[2] = r.vary.spacing[4] = true;
    r.limits.minGapM = 0.1f;
    const WholeBeamPlanning planning = PlanWholeBeam(d, r);
    ASSERT_TRUE(planning.plan) << planning.refusal;
    const WholeBeamPlan& p = *planning.plan;
    ASSERT_EQ(p.variables.size(), 8u);
    EXPECT_EQ(p.frequencies, (std::vector<float>{144.0f, 145.0f, 146.0f}));
    for (std::size_t i = 0; i < p.variables.size(); ++i) {
        const BeamVariable& v = p.variables[i];
        SCOPED_TRACE(std::to_string(v.element) + (v.spacing ? " spacing" : " length"));
        if (!v.spacing) {
            EXPECT_NEAR(p.box.lower[i], 0.8 * d.ElementLength[v.element], 1e-6);
            EXPECT_NEAR(p.box.upper[i], 1.2 * d.ElementLength[v.element], 1e-6);
        } else if (v.element == 2) {
            EXPECT_NEAR(p.box.lower[i], 0.1, 1e-6);
            EXPECT_NEAR(p.box.upper[i], 0.52 - 0.1, 1e-6);
        } else {
            EXPECT_EQ(v.element, 4);
            EXPECT_NEAR(p.box.lower[i], 0.52 + 0.1, 1e-6);
            EXPECT_NEAR(p.box.upper[i], 1.38 - 0.1, 1e-6);
        }
    }
    // Every spacing, the last included: the boom may not grow.
    r.vary = VaryElements(1, 6, false, true);
    r.limits.minGapM.reset();
    const WholeBeamPlanning all = PlanWholeBeam(d, r);
    ASSERT_TRUE(all.plan);
    EXPECT_EQ(all.plan->variables.size(), 5u);
    EXPECT_NEAR(all.plan->box.upper.back(), 2.1, 1e-6);
    EXPECT_NEAR(all.plan->boomMaxM, 2.1, 1e-6);
    // The default gap: 0.05 wavelength at the centre of the band.
    EXPECT_NEAR(all.plan->minGapM, 0.05 * 299.7925 / 145.0, 1e-6);
}

TEST(WholeBeamPlan, GeometryLimitsAreCheckedOneByOne) {
    const Design start = SixElements();
    const WholeBeamPlanning planning = PlanWholeBeam(start, BandRequest(144, 146));
    ASSERT_TRUE(planning.plan);
    struct Case {
        const char* name;
        std::function<void(Design&)> change;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {"the start", [](Design&) {}, std::nullopt},
        {"crossing", [](Design& d) { d.ElementSpacing[3] = 0.3f; }, "D1 is not beyond Drv. along the boom."},
        {"too close", [](Design& d) { d.ElementSpacing[3] = 0.4f; },
         "Drv. and D1 are 0.05 m apart, less than the minimum gap of 0.1034 m."},
        {"longer boom", [](Design& d) { d.ElementSpacing[6] = 2.2f; },
         "The boom is 2.2 m, longer than the maximum of 2.1 m."},
        {"length 21 % up", [](Design& d) { d.ElementLength[4] *= 1.21f; },
         "The length of D2 is more than 20 % from its start."},
        {"length 20 % down", [](Design& d) { d.ElementLength[4] *= 0.8f; }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Design d = start;
        c.change(d);
        EXPECT_EQ(GeometryLimitProblem(d, *planning.plan), c.problem);
    }
}

BandFigures Figures(std::vector<float> fb, std::vector<float> vswr, std::vector<float> gain) {
    BandFigures f;
    for (std::size_t i = 0; i < fb.size(); ++i) f.points.push_back({144.0f + i, gain[i], fb[i], 50, 0, vswr[i]});
    float sum = 0;
    for (float g : gain) sum += g;
    f.gainMean = sum / gain.size();
    return f;
}

TEST(WholeBeamScore, AGoalMetEarnsNoMoreAndEveryCandidateMeetingTheGoalsRanksFirst) {
    BandGoals g;
    g.maxVswr = 1.5f;
    g.minFbDb = 20.0f;
    const BandScore fb25 = ScoreOf(Figures({25, 25}, {1.2f, 1.2f}, {10, 10}), g);
    const BandScore fb35 = ScoreOf(Figures({35, 35}, {1.0f, 1.0f}, {10, 10}), g);
    EXPECT_TRUE(fb25.goalsMet);
    EXPECT_EQ(fb25.score, fb35.score);  // more F/B, a better VSWR: nothing more
    EXPECT_EQ(fb25.score, -10.0);
    const BandScore moreGain = ScoreOf(Figures({21, 21}, {1.4f, 1.4f}, {11, 11}), g);
    EXPECT_LT(moreGain.score, fb25.score);

    // One point short of F/B by 1 dB: a missed goal ranks below any met one,
    // however much more gain it has.
    const BandScore missed = ScoreOf(Figures({19, 25}, {1.2f, 1.2f}, {40, 40}), g);
    EXPECT_FALSE(missed.goalsMet);
    EXPECT_GT(missed.score, fb25.score);
    // Among candidates that miss, the one missing by less ranks higher.
    const BandScore missedMore = ScoreOf(Figures({15, 25}, {1.2f, 1.6f}, {40, 40}), g);
    EXPECT_GT(missedMore.score, missed.score);

    // A goal of weight 0 is not asked for.
    g.fbWeight = 0.0f;
    const BandScore noFb = ScoreOf(Figures({5, 5}, {1.2f, 1.2f}, {10, 10}), g);
    EXPECT_TRUE(noFb.goalsMet);
    EXPECT_EQ(noFb.score, -10.0);
    // The minimum gain, when asked, is a goal of its own.
    g.minGainDb = 10.5f;
    EXPECT_FALSE(ScoreOf(Figures({25, 25}, {1.2f, 1.2f}, {10, 11}), g).goalsMet);
}

// The figures of design d at the plan's frequencies, computed afresh by the
// Classic model, the VSWR on z0.
BandFigures ClassicFiguresOf(const Design& design, const Options& options, const std::vector<float>& mhz, float z0) {
    BandFigures f;
    ClassicState state;
    for (const float m : mhz) {
        Design at = design;
        at.FrequencyMHz = m;
        ClassicResults r;
        EXPECT_TRUE(ClassicCalculate(at, options, state, r));
        f.points.push_back({m, r.Gain, r.FB, r.ZinR, r.ZinX, VswrOn(r.ZinR, r.ZinX, z0).value_or(NAN)});
    }
    return f;
}

void ExpectLimitsKept(const Design& result, const Design& start, float minGapM, float boomMaxM) {
    for (int e = 1; e <= start.ElementCount; ++e) {
        SCOPED_TRACE(e);
        EXPECT_GE(result.ElementLength[e], 0.8f * start.ElementLength[e] - 1e-5f);
        EXPECT_LE(result.ElementLength[e], 1.2f * start.ElementLength[e] + 1e-5f);
        if (e > 1) {
            EXPECT_GE(result.ElementSpacing[e] - result.ElementSpacing[e - 1], minGapM - 1e-5f);
        }
    }
    EXPECT_EQ(result.ElementSpacing[1], start.ElementSpacing[1]);
    EXPECT_LE(BoomLengthM(result), boomMaxM + 1e-5f);
}

class WholeBeamRun : public ::testing::Test {
protected:
    void SetUp() override {
        ctx.design = SixElements();
        ctx.options.GainDisplay = 1;
        request = BandRequest(144, 146);
        request.engine = WholeBeamEngine::Classic;
        request.goals.maxVswr = 1.5f;
        request.goals.minFbDb = 20.0f;
        request.evaluations = 1500;
    }
    AppContext ctx;
    WholeBeamRequest request;
};

TEST_F(WholeBeamRun, TheClassicResultKeepsTheLimitsAndItsFiguresAreTheModelsOwn) {
    const Design start = ctx.design;
    const WholeBeamResult r = OptimiseWholeBeam(ctx, request, {});
    ASSERT_TRUE(r.ran) << r.refusal;
    EXPECT_EQ(ctx.design.ElementLength, start.ElementLength);  // the run leaves the design alone
    EXPECT_EQ(ctx.design.ElementSpacing, start.ElementSpacing);
    EXPECT_LE(r.evaluations, request.evaluations);
    EXPECT_EQ(r.gainUnit, "dBi");
    EXPECT_EQ(r.segments, 0);

    ExpectLimitsKept(r.design, start, 0.05f * 299.7925f / 145.0f, 2.1f);
    const std::vector<float> mhz{144, 145, 146};
    const BandFigures again = ClassicFiguresOf(r.design, ctx.options, mhz, 50.0f);
    const BandFigures before = ClassicFiguresOf(start, ctx.options, mhz, 50.0f);
    ASSERT_EQ(r.final.points.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(mhz[i]);
        EXPECT_FLOAT_EQ(r.final.points[i].gainDb, again.points[i].gainDb);
        EXPECT_FLOAT_EQ(r.final.points[i].fbDb, again.points[i].fbDb);
        EXPECT_FLOAT_EQ(r.final.points[i].rOhm, again.points[i].rOhm);
        EXPECT_FLOAT_EQ(r.final.points[i].vswr, again.points[i].vswr);
        EXPECT_FLOAT_EQ(r.start.points[i].gainDb, before.points[i].gainDb);
        EXPECT_GE(r.final.points[i].rOhm, kDefaultMinROhm);
    }
    // The goals asked for are met, with more gain than the start.
    EXPECT_TRUE(r.goalsMet);
    EXPECT_LE(r.final.vswrMax, 1.5f);
    EXPECT_GE(r.final.fbMin, 20.0f);
    EXPECT_GT(r.final.gainMean, r.start.gainMean);
}

TEST_F(WholeBeamRun, TheSameSeedGivesTheSameDesign) {
    request.evaluations = 400;
    const WholeBeamResult a = OptimiseWholeBeam(ctx, request, {});
    const WholeBeamResult b = OptimiseWholeBeam(ctx, request, {});
    request.seed = 2;
    const WholeBeamResult c = OptimiseWholeBeam(ctx, request, {});
    EXPECT_EQ(a.design.ElementLength, b.design.ElementLength);
    EXPECT_EQ(a.design.ElementSpacing, b.design.ElementSpacing);
    EXPECT_EQ(a.evaluations, b.evaluations);
    EXPECT_NE(a.design.ElementLength, c.design.ElementLength);
}

TEST_F(WholeBeamRun, StopKeepsTheBestFoundSoFar) {
    for (const int stopAfter : {1, 4, 15}) {
        SCOPED_TRACE(stopAfter);
        int told = 0;
        BandFigures lastBest;
        WholeBeamWatch watch;
        watch.stopRequested = [&told, stopAfter] { return told >= stopAfter; };
        watch.progress = [&](const WholeBeamProgress& p) {
            ++told;
            lastBest = p.best;
        };
        const WholeBeamResult r = OptimiseWholeBeam(ctx, request, watch);
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.end, VectorSearchEnd::Stopped);
        EXPECT_LT(r.evaluations, request.evaluations);
        // The result is the best design shown so far, and its figures are its own.
        ASSERT_EQ(r.final.points.size(), lastBest.points.size());
        EXPECT_EQ(r.final.gainMean, lastBest.gainMean);
        EXPECT_EQ(r.final.vswrMax, lastBest.vswrMax);
        const BandFigures again = ClassicFiguresOf(r.design, ctx.options, {144, 145, 146}, 50.0f);
        EXPECT_FLOAT_EQ(r.final.points[0].gainDb, again.points[0].gainDb);
    }
}

TEST_F(WholeBeamRun, AStartBelowTheMinimumResistanceIsRefused) {
    request.limits.minROhm = 60.0f;  // the example has 34..52 ohms across the band
    const WholeBeamResult r = OptimiseWholeBeam(ctx, request, {});
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(r.refusal.rfind("The starting design is outside the limits: The input resistance at 144.0 MHz is ", 0), 0u)
        << r.refusal;
}

TEST_F(WholeBeamRun, ApplyIsOneNamedStepWithTheResultsRecalculated) {
    request.evaluations = 300;
    const WholeBeamResult r = OptimiseWholeBeam(ctx, request, {});
    ASSERT_TRUE(r.ran);
    ctx.design.Unsaved = false;
    const Design before = ctx.design;
    testing::ScriptedUi ui;
    const DesignStep step = ApplyWholeBeam(ctx, ui, r);
    EXPECT_EQ(step.name, "Whole-beam optimisation");
    EXPECT_EQ(step.before.ElementLength, before.ElementLength);
    EXPECT_EQ(step.after.ElementLength, r.design.ElementLength);
    EXPECT_EQ(ctx.design.ElementSpacing, r.design.ElementSpacing);
    EXPECT_TRUE(ctx.design.Unsaved);
    EXPECT_EQ(ctx.design.Title, before.Title);
    // The results are those of the new design at the design frequency.
    ClassicState state;
    ClassicResults fresh;
    ASSERT_TRUE(ClassicCalculate(ctx.design, ctx.options, state, fresh));
    EXPECT_EQ(ctx.design.ResultGain, fresh.Gain);
    EXPECT_EQ(ctx.design.ResultZinR, fresh.ZinR);
    EXPECT_EQ(step.after.ResultGain, fresh.Gain);
    EXPECT_TRUE(ui.messages.empty());
}

// NEC-2 runs in a private folder with the real solver.
class WholeBeamNec : public ::testing::Test {
protected:
    void SetUp() override {
        folder = PrivateFolder::Make("elemira-wholebeam-test");
        ASSERT_FALSE(folder.Path().empty()) << folder.Problem();
        ctx.EngineFolder = folder;
        ctx.design = ThreeElements();
        ctx.options.GainDisplay = 1;
        request = BandRequest(144, 146);
        request.engine = WholeBeamEngine::Nec2;
        request.goals.minFbDb = 10.0f;
        request.evaluations = 40;
    }
    PrivateFolder folder;
    AppContext ctx;
    WholeBeamRequest request;
};

// The deck of the design written here, by hand, one frequency at a time,
// and nec2c's listing read by hand.
struct HandPoint {
    double r, x, forward, backward;
};
HandPoint Nec2cByHand(const Design& d, float mhz, const std::filesystem::path& folder) {
    std::ofstream deck(folder / "hand.nec");
    deck << "CM by hand\nCE\n";
    char line[200];
    for (int i = 1; i <= d.ElementCount; ++i) {
        std::snprintf(line, sizeof line, "GW %d 21 %.9g %.9g 0 %.9g %.9g 0 %.9g\n", i, -d.ElementLength[i] / 2.0,
                      static_cast<double>(d.ElementSpacing[i]), d.ElementLength[i] / 2.0,
                      static_cast<double>(d.ElementSpacing[i]), d.ElementDiameter[i] / 2.0);
        deck << line;
    }
    std::snprintf(line, sizeof line, "FR 0 1 0 0 %.9g 0\n", static_cast<double>(mhz));
    deck << "GE 0\nEX 0 2 11 0 1 0\n" << line << "RP 0 1 2 1000 90 90 1 180\nEN\n";
    deck.close();
    const testing::HandReading h = testing::ReadListingByHand(testing::Nec2cListingOf(folder / "hand.nec"));
    EXPECT_EQ(h.r.size(), 1u);
    if (h.r.empty() || h.gains.empty() || h.gains[0].size() < 2) return {NAN, NAN, NAN, NAN};
    return {h.r[0], h.x[0], h.gains[0][0], h.gains[0][1]};
}

TEST_F(WholeBeamNec, TheResultsFiguresAreWhatNec2cGivesForItByHand) {
    const WholeBeamResult r = OptimiseWholeBeam(ctx, request, {});
    ASSERT_TRUE(r.ran) << r.refusal;
    EXPECT_EQ(r.segments, 21);
    EXPECT_LE(r.evaluations, request.evaluations);
    ExpectLimitsKept(r.design, ThreeElements(), 0.05f * 299.7925f / 145.0f, 0.70f);
    ASSERT_EQ(r.final.points.size(), 3u);
    for (const BandPoint& p : r.final.points) {
        SCOPED_TRACE(p.mhz);
        const HandPoint h = Nec2cByHand(r.design, p.mhz, folder.Path());
        // Both decks hold every digit of the design: the figures agree to the
        // listing's printed digits.
        EXPECT_NEAR(p.rOhm, h.r, 0.05);
        EXPECT_NEAR(p.xOhm, h.x, 0.05);
        EXPECT_NEAR(p.gainDb, h.forward, 0.01);
        EXPECT_NEAR(p.fbDb, h.forward - h.backward, 0.01);
    }
    // The solvers' folders are gone with the run.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().rfind("batch-", 0), std::string::npos) << entry.path();
}

TEST_F(WholeBeamNec, OneSolverOrTwoGiveTheSameDesign) {
    request.jobs = 1;
    const WholeBeamResult one = OptimiseWholeBeam(ctx, request, {});
    request.jobs = 2;
    const WholeBeamResult two = OptimiseWholeBeam(ctx, request, {});
    ASSERT_TRUE(one.ran && two.ran);
    EXPECT_EQ(one.design.ElementLength, two.design.ElementLength);
    EXPECT_EQ(one.design.ElementSpacing, two.design.ElementSpacing);
    EXPECT_EQ(one.evaluations, two.evaluations);
    EXPECT_EQ(one.final.gainMean, two.final.gainMean);
}

TEST_F(WholeBeamNec, ClassicFirstThenNec2FinishesInNec2FromTheClassicResult) {
    request.engine = WholeBeamEngine::ClassicThenNec2;
    request.evaluations = 30;
    const WholeBeamResult r = OptimiseWholeBeam(ctx, request, {});
    ASSERT_TRUE(r.ran) << r.refusal;
    // 30 Classic evaluations, the start in NEC-2, then at most 30 more.
    EXPECT_GT(r.evaluations, 31);
    EXPECT_LE(r.evaluations, 61);
    const HandPoint h = Nec2cByHand(r.design, 145.0f, folder.Path());
    EXPECT_NEAR(r.final.points[1].gainDb, h.forward, 0.01);
    const HandPoint s = Nec2cByHand(ThreeElements(), 145.0f, folder.Path());
    EXPECT_NEAR(r.start.points[1].gainDb, s.forward, 0.01);
}

TEST_F(WholeBeamNec, AMissingSolverEndsTheRunWithItsReason) {
    const char* path = std::getenv("PATH");
    const std::string saved = path != nullptr ? path : "";
    setenv("PATH", "/nonexistent", 1);
    const WholeBeamResult r = OptimiseWholeBeam(ctx, request, {});
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(r.refusal, "The NEC-2 solver nec2c was not found: install the nec2c package.");
}

}  // namespace
}  // namespace elemira
