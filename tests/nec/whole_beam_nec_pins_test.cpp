// Whole beams of 2, 3, 6 and 24 elements through the NEC-2 path (the deck,
// trxnec2, nec2c, the results reader), against fixed figures of nec2c 1.3
// run by hand. The decks were written by
//
//   elemira-cli export-nec examples/<design>.yag -o <design>.nec
//
// (default options: 21 segments per element, lossless, E plane) and run as
//
//   nec2c -i <design>.nec -o <design>.out
//
// reading the impedance of tag 2 segment 11 under ANTENNA INPUT PARAMETERS
// and the total gains at phi 90 (forward) and 270 (backward):
//
//   two_element_6m      4.7060E+01 +j3.4996E+01   6.25 dBi  -4.55 dBi
//   three_element_20m   2.0254E+01 +j1.2297E+01   8.47 dBi  -6.55 dBi
//   six_element_2m      3.4933E+01 -j3.6000E+01  11.29 dBi   0.23 dBi
//   long_yagi_2m_24el   3.1264E+01 +j1.4494E+00  14.12 dBi -11.18 dBi
//
// all with an efficiency of 100.00 per cent.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/context.h"
#include "app/engine_runs.h"
#include "core/design_state.h"
#include "files/design_file.h"
#include "nec/fake_engine_support.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::FakeEngineDir;
using testing::ScriptedUi;

struct NecBeam {
    const char* file;
    double r, x, forwardDbi, backwardDbi;
};

constexpr NecBeam kBeams[] = {
    {"two_element_6m.yag", 47.060, 34.996, 6.25, -4.55},
    {"three_element_20m.yag", 20.254, 12.297, 8.47, -6.55},
    {"six_element_2m.yag", 34.933, -36.000, 11.29, 0.23},
    {"long_yagi_2m_24el.yag", 31.264, 1.4494, 14.12, -11.18},
};

TEST(WholeBeamNecPins, ShownResultsAreNec2csFigures) {
    const std::string bin = std::string(ELEMIRA_BIN_DIR) + "/";
    ASSERT_TRUE(std::filesystem::exists(bin + "trxnec2")) << bin;
    for (const NecBeam& beam : kBeams) {
        SCOPED_TRACE(beam.file);
        FakeEngineDir work;
        AppContext ctx;
        ctx.ProgramDir = bin;
        ctx.EngineFolder = PrivateFolder::Borrow(work.Dir());
        ctx.engine.pollIntervalMs = 20;
        ctx.options.GainDisplay = 1;  // dBi, as nec2c prints it
        ctx.design = StartUpDesign();
        ASSERT_TRUE(ReadDesignFile(std::string(ELEMIRA_SOURCE_DIR) + "/examples/" + beam.file, ctx.design).Ok());
        ScriptedUi ui;
        ASSERT_TRUE(NecBasicRun(ctx, ui)) << ui.LastMessage();
        EXPECT_TRUE(ui.messages.empty());
        const Design& d = ctx.design;
        // nec2c prints five significant digits and gains to 0.01 dB.
        EXPECT_NEAR(d.ResultZinR, beam.r, 0.001 * std::abs(beam.r) + 0.0005);
        EXPECT_NEAR(d.ResultZinX, beam.x, 0.001 * std::abs(beam.x) + 0.0005);
        EXPECT_NEAR(d.ResultGain, beam.forwardDbi, 0.006);
        EXPECT_NEAR(d.ResultFB, beam.forwardDbi - beam.backwardDbi, 0.011);
        EXPECT_NEAR(d.ResultEfficiency, 100.0, 0.006);
        EXPECT_EQ(d.ResultModel, "Nec 2");
        EXPECT_NE(d.ResultSegments.find("21"), std::string::npos) << d.ResultSegments;
    }
}

}  // namespace
}  // namespace elemira
