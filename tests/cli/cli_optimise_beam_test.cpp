// elemira-cli optimise-beam run as a user runs it: the keys of its JSON in
// their order, the same record as the optimisation made here in-process,
// the design written with -o, and its exit statuses: 2 for a flag it does
// not take, 1 for a refusal, 0 also when the goals are not met.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/whole_beam_command.h"
#include "files/design_file.h"
#include "support/cli_scratch.h"
#include "support/json_reader.h"

namespace elemira {
namespace {

using testing::CliRun;
using testing::JsonValue;

class CliOptimiseBeam : public testing::CliScratchTest {
protected:
    void SetUp() override {
        CliScratchTest::SetUp();
        SetThreeElementBeam(design);
        design.Title = "CLI beam";
        design.LastSaved = "12-13-2026";
        path = Path("beam.yag");
        ASSERT_TRUE(WriteDesignFile(path, design));
        ASSERT_TRUE(ReadDesignFile(path, design).Ok());
    }
    Design design;
    std::string path;
};

TEST_F(CliOptimiseBeam, PrintsTheRecordWithItsKeysAndWritesTheDesign) {
    const CliRun run = Run("optimise-beam " + path +
                           " --band 143:145 --engine classic --gain dbi --min-fb 15 --max-vswr 2 --evaluations 200"
                           " --seed 7 --json -o " + Path("out.yag"));
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = testing::ParseJson(run.out);
    ASSERT_TRUE(json) << run.out;
    const JsonValue& j = *json;
    EXPECT_EQ(j.Keys(),
              "engine,segments,method,seed,evaluations,seconds,end,goals_met,gain_unit,start,final,lengths,spacings");
    EXPECT_EQ(j["start"].Keys(), "gain_min,gain_mean,gain_max,fb_min,vswr_max,boom,points");
    EXPECT_EQ(j["final"].Keys(), j["start"].Keys());
    EXPECT_EQ(j["final"]["points"][0].Keys(), "mhz,gain,fb,r,x,vswr");
    EXPECT_EQ(j["engine"].text, "classic");
    EXPECT_TRUE(j["segments"].IsNull());
    EXPECT_EQ(j["method"].text, "de+nm");
    EXPECT_EQ(j["seed"].Num(), 7);
    EXPECT_EQ(j["gain_unit"].text, "dBi");
    EXPECT_EQ(j["final"]["points"].items.size(), 3u);
    EXPECT_EQ(j["final"]["points"][2]["mhz"].Num(), 145);

    // The same optimisation in-process gives the same record.
    AppContext ctx;
    ctx.design = design;
    ctx.options.GainDisplay = 1;
    WholeBeamRequest r;
    r.goals.fromMHz = 143;
    r.goals.toMHz = 145;
    r.goals.minFbDb = 15;
    r.goals.maxVswr = 2;
    r.vary = VaryElements(1, kMaxElements, true, true);
    r.evaluations = 200;
    r.seed = 7;
    const WholeBeamResult here = OptimiseWholeBeam(ctx, r, {});
    ASSERT_TRUE(here.ran);
    EXPECT_EQ(j["evaluations"].Num(), here.evaluations);
    EXPECT_EQ(j["end"].text, VectorSearchEndText(here.end));
    EXPECT_EQ(j["goals_met"].boolean, here.goalsMet);
    EXPECT_FLOAT_EQ(j["final"]["gain_mean"].Num(), here.final.gainMean);
    EXPECT_FLOAT_EQ(j["final"]["vswr_max"].Num(), here.final.vswrMax);
    EXPECT_FLOAT_EQ(j["start"]["fb_min"].Num(), here.start.fbMin);
    ASSERT_EQ(j["lengths"].items.size(), 3u);
    for (int e = 1; e <= 3; ++e) {
        EXPECT_FLOAT_EQ(j["lengths"][e - 1].Num(), here.design.ElementLength[e]);
        EXPECT_FLOAT_EQ(j["spacings"][e - 1].Num(), here.design.ElementSpacing[e]);
    }
    // The file holds the best design, everything else as it was.
    Design written;
    ASSERT_TRUE(ReadDesignFile(Path("out.yag"), written).Ok());
    EXPECT_EQ(written.Title, "CLI beam");
    for (int e = 1; e <= 3; ++e) EXPECT_FLOAT_EQ(written.ElementLength[e], here.design.ElementLength[e]);
}

TEST_F(CliOptimiseBeam, ExitStatusesSayWhatWentWrong) {
    struct Case {
        const char* flags;
        int status;
        const char* says;  // in its error output
    };
    const Case cases[] = {
        // Usage errors.
        {"--band 143:145 --colour red", 2, "unknown flag '--colour'"},
        {"", 2, "--band F1:F2"},
        {"--band 143-145", 2, "--band takes two frequencies"},
        {"--band 143:145 --points 12", 2, "--points must be a whole number from 2 to 11"},
        {"--band 143:145 --vary widths", 2, "--vary takes lengths, spacings or both"},
        {"--band 143:145 --engine nec3", 2, "--engine takes classic, nec2 or classic+nec2"},
        {"--band 143:145 --method ga", 2, "--method takes de, nm or de+nm"},
        {"--band 143:145 --max-vswr 0.5", 2, "--max-vswr must be at least 1"},
        {"--band 143:145 --line abc", 2, "--line must be a number"},
        {"--band 143:145 --evaluations 0", 2, "--evaluations must be a whole number from 1"},
        {"--band 143:145 --elements 2to3", 2, "--elements takes a range"},
        // Refusals.
        {"--band 145:143", 1, "The band must run from a lower to a higher frequency"},
        {"--band 143:145 --vary spacings --elements 1-1", 1, "There is nothing to vary"},
        {"--band 143:145 --elements 3-5", 1, "--elements 3-5 names no range of the design's 3 elements"},
        {"--band 143:145 --boom-max 0.5", 1, "The starting design is outside the limits: The boom is 0.83 m"},
        {"--band 143:145 --min-r 500", 1, "The input resistance at 143.0 MHz is"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        const CliRun run = Run("optimise-beam " + path + " --engine classic --evaluations 20 " + c.flags);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(CliOptimiseBeam, GoalsNotMetStillExitsZeroWithTheBestFound) {
    const CliRun run =
        Run("optimise-beam " + path + " --band 140:148 --engine classic --max-vswr 1.01 --evaluations 60 --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = testing::ParseJson(run.out);
    ASSERT_TRUE(json);
    EXPECT_FALSE((*json)["goals_met"].boolean);
    EXPECT_EQ((*json)["evaluations"].Num(), 60);
    EXPECT_EQ((*json)["end"].text, "evaluations used");
    EXPECT_EQ((*json)["gain_unit"].text, "dBd");
}

TEST_F(CliOptimiseBeam, Nec2RunsNameTheirSegmentsAndTheSameSeedRepeatsTheRun) {
    const std::string args = "optimise-beam " + path +
                             " --band 143:145 --engine nec2 --segments 11 --method nm --evaluations 25 --json";
    const CliRun first = Run(args + " --jobs 1");
    const CliRun again = Run(args + " --jobs 2");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(again.status, 0) << again.err;
    const auto a = testing::ParseJson(first.out);
    const auto b = testing::ParseJson(again.out);
    ASSERT_TRUE(a && b);
    EXPECT_EQ((*a)["engine"].text, "nec2");
    EXPECT_EQ((*a)["segments"].Num(), 11);
    EXPECT_EQ((*a)["method"].text, "nm");
    // Everything but the time taken.
    const std::regex seconds("\"seconds\":[^,]*,");
    EXPECT_EQ(std::regex_replace(first.out, seconds, ""), std::regex_replace(again.out, seconds, ""));
}

}  // namespace
}  // namespace elemira
