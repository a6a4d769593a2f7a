// Designs written for other programs and read back, and run by those
// programs: .yag -> each format -> .yag keeps every element to the stored
// single-precision value; the exported NEC-2 deck run by nec2c gives the
// impedance and gain of the program's own NEC-2 run; the exported yagiuda
// file run by yagiuda's yagi and output agrees with the Classic model as
// closely as the two programs agree (tests/classic/whole_beam_pins_test.cpp:
// 0.1 dB, 2 ohms).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/context.h"
#include "app/engine_runs.h"
#include "app/export_as_command.h"
#include "app/import_command.h"
#include "classic/classic_calculate.h"
#include "core/design_state.h"
#include "files/design_file.h"
#include "nec/nec2c_by_hand.h"
#include "support/read_file.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;

// The four shipped example designs, read from the source tree's examples folder; the round-trip
// and yagiuda tests each run all four.
const char* const kExamples[] = {"two_element_6m.yag", "three_element_20m.yag", "six_element_2m.yag",
                                 "long_yagi_2m_24el.yag"};
// Every export format the round-trip test covers; the too-few-elements check also walks all three.
constexpr DesignFormat kFormats[] = {DesignFormat::Maa, DesignFormat::Nec, DesignFormat::Yagiuda};

// Reads one example over a start-up design. A failed read is recorded as a test failure naming the
// file, but the design is still returned and the caller goes on with it.
Design Example(const std::string& file) {
    Design d = StartUpDesign();
    EXPECT_TRUE(ReadDesignFile(std::string(ELEMIRA_SOURCE_DIR) + "/examples/" + file, d).Ok()) << file;
    return d;
}

// Dimensions no decimal rounding of a writer leaves alone: a 6.3 mm rod,
// lengths and spacings of all seven digits, a director tilted nowhere.
Design AwkwardBeam() {
    Design d = StartUpDesign();
    d.Title = "awkward, with a comma";
    d.Comments = "rods of 6.3 mm";
    d.ElementCount = 5;
    d.FrequencyMHz = 144.125f;
    const float lengths[] = {1.0123457f, 0.9876543f, 0.9512345f, 0.9401234f, 0.9333333f};
    const float spacings[] = {0.0f, 0.3141593f, 0.5772157f, 0.9999999f, 1.4142136f};
    // Elements are numbered from 1, so element i takes entry i-1 of each table. Only element 2
    // gets the 6.3 mm rod; the others get half that.
    for (int i = 1; i <= 5; ++i) {
        d.ElementLength[i] = lengths[i - 1];
        d.ElementSpacing[i] = spacings[i - 1];
        d.ElementDiameter[i] = i == 2 ? 0.0063f : 0.00315f;
    }
    return d;
}

// For each design and format: export to text, read it back as that format, and compare the
// elements exactly. Then adopt the import and compare what a design file would store.
TEST(ImportExport, EveryFormatGivesBackTheElementsBitForBit) {
    std::vector<std::pair<std::string, Design>> designs;
    for (const char* file : kExamples) designs.emplace_back(file, Example(file));
    designs.emplace_back("awkward", AwkwardBeam());
    for (const auto& [name, design] : designs) {
        for (DesignFormat format : kFormats) {
            SCOPED_TRACE(name + " as " + FormatKey(format));
            AppContext ctx;
            ctx.design = design;
            // No ExportRange is given, so the file is written without a frequency sweep.
            const ExportedText exported = ExportDesignText(ctx, format, std::nullopt);
            ASSERT_TRUE(exported.status) << exported.status.message;
            ImportedFile imported;
            imported.format = format;
            imported.result = ReadDesignAs(format, exported.text);
            // On refusal the refusal text and the whole exported text are printed, so the line the
            // reader rejected can be found.
            ASSERT_TRUE(imported.result.Ok()) << imported.result.refusal->Text() << "\n" << exported.text;
            const Design& back = imported.result.design;
            ASSERT_EQ(back.ElementCount, design.ElementCount);
            for (int i = 1; i <= design.ElementCount; ++i) {
                // Floats are compared with EXPECT_EQ: each format must carry every dimension back
                // to the exact stored float, not just close to it.
                EXPECT_EQ(back.ElementLength[i], design.ElementLength[i]) << "element " << i;
                EXPECT_EQ(back.ElementSpacing[i], design.ElementSpacing[i]) << "element " << i;
                EXPECT_EQ(back.ElementDiameter[i], design.ElementDiameter[i]) << "element " << i;
            }
            // The NEC-2 deck's FR card keeps the frequency to the kHz.
            if (format == DesignFormat::Nec) {
                EXPECT_NEAR(back.FrequencyMHz, design.FrequencyMHz, 0.0005f);
            } else {
                EXPECT_EQ(back.FrequencyMHz, design.FrequencyMHz);
            }
            EXPECT_EQ(back.Title, design.Title);
            // Comments are checked only for the MAA format.
            if (format == DesignFormat::Maa) {
                EXPECT_EQ(back.Comments, design.Comments);
            }

            // And on into a design file: it stores what the original
            // design's own file stores (seven digits a number).
            AdoptImportedDesign(ctx, imported, "/somewhere/beam");
            // Both the adopted and the original design go through design-file text and are read
            // back. The comparison is therefore of what the file stores, seven digits a number,
            // not of the raw floats.
            Design again = StartUpDesign(), stored = StartUpDesign();
            ASSERT_TRUE(ReadDesignText(DesignFileText(ctx.design), again).Ok());
            ASSERT_TRUE(ReadDesignText(DesignFileText(design), stored).Ok());
            for (int i = 1; i <= design.ElementCount; ++i) {
                EXPECT_EQ(again.ElementLength[i], stored.ElementLength[i]);
                EXPECT_EQ(again.ElementSpacing[i], stored.ElementSpacing[i]);
                EXPECT_EQ(again.ElementDiameter[i], stored.ElementDiameter[i]);
            }
            EXPECT_EQ(ctx.design.Source, std::string(FormatName(format)) + " beam");
            EXPECT_TRUE(ctx.design.Unsaved);
            EXPECT_EQ(ctx.design.FilePath, "NONE");
        }
    }
}

// Gives each test a scratch folder under /tmp named by process id. The folder is emptied before
// the test and removed after it.
class ExportRuns : public ::testing::Test {
protected:
    void SetUp() override {
        // yagiuda's programs take file names of at most 90 characters.
        dir_ = fs::path("/tmp") / ("elemira_ie_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

// Runs the program's own NEC-2 engine on each design, then exports the deck and runs it through
// nec2c directly. The impedance and first gain figures must agree.
TEST_F(ExportRuns, TheExportedDeckRunByNec2cGivesTheProgramsOwnNecFigures) {
    const std::string bin = std::string(ELEMIRA_BIN_DIR) + "/";
    // Stops early if trxnec2 is not in the build's binary folder.
    ASSERT_TRUE(fs::exists(bin + "trxnec2")) << bin;
    std::vector<std::pair<std::string, Design>> designs = {{"three_element_20m", Example("three_element_20m.yag")},
                                                           {"six_element_2m", Example("six_element_2m.yag")},
                                                           {"awkward", AwkwardBeam()}};
    for (auto& [name, design] : designs) {
        SCOPED_TRACE(name);
        const fs::path work = dir_ / (name + "_engine");
        fs::create_directories(work);
        AppContext ctx;
        ctx.ProgramDir = bin;
        // Each design's engine files go in a folder of their own inside the fixture's scratch
        // folder.
        ctx.EngineFolder = PrivateFolder::Borrow(work.string() + "/");
        ctx.engine.pollIntervalMs = 20;
        ctx.options.GainDisplay = 1;  // dBi, as nec2c prints it
        ctx.design = design;
        testing::ScriptedUi ui;
        ASSERT_TRUE(NecBasicRun(ctx, ui)) << ui.LastMessage();

        const fs::path deck = dir_ / (name + ".nec");
        ASSERT_TRUE(ExportDesignFile(ctx, DesignFormat::Nec, deck.string(), std::nullopt));
        const std::string listing = testing::Nec2cListingOf(deck);
        ASSERT_FALSE(listing.empty()) << "nec2c did not run the deck";
        const testing::HandReading by = testing::ReadListingByHand(listing);
        // Exactly one impedance reading is expected, since the deck was exported for one
        // frequency.
        ASSERT_EQ(by.r.size(), 1u);
        ASSERT_FALSE(by.gains.empty());
        const Design& d = ctx.design;
        // The tolerance is 0.1% plus 0.0005 ohm. For example, R = 20 ohms allows 0.0205 ohm, room
        // for little more than the rounding of printed figures.
        EXPECT_NEAR(d.ResultZinR, by.r[0], 0.001 * std::abs(by.r[0]) + 0.0005);
        EXPECT_NEAR(d.ResultZinX, by.x[0], 0.001 * std::abs(by.x[0]) + 0.0005);
        // The gain is the first entry of the first gain table read from the listing, allowed 0.006
        // dB.
        EXPECT_NEAR(d.ResultGain, by.gains[0].at(0), 0.006);
    }
}

// With the range 14.0 to 14.5 MHz, NEC gets an FR card of 51 frequencies, which is 50 steps of
// 0.01 MHz, and yagiuda gets MIN, MAX and STEP lines. Reversed ranges and ranges starting at or
// below zero are refused with a message.
TEST_F(ExportRuns, TheSweptDeckAsksForTheRangeInFiftySteps) {
    AppContext ctx;
    ctx.design = Example("three_element_20m.yag");
    const ExportedText swept = ExportDesignText(ctx, DesignFormat::Nec, ExportRange{14.0f, 14.5f});
    ASSERT_TRUE(swept.status);
    // Cards are separated by CRLF. The search text pins the card's start, its count of 51 and its
    // first frequency of 14.
    const std::size_t fr = swept.text.find("\r\nFR 0  51 0 0  14. ");
    ASSERT_NE(fr, std::string::npos) << swept.text;
    // Cuts the FR card from after its leading CRLF up to the next CRLF; the last field of that
    // card is the step.
    const std::string card = swept.text.substr(fr + 2, swept.text.find("\r\n", fr + 2) - fr - 2);
    EXPECT_EQ(card.substr(card.size() - 5), " 0.01") << card;  // 0.5 MHz / 50
    const ExportedText yagiuda = ExportDesignText(ctx, DesignFormat::Yagiuda, ExportRange{14.0f, 14.5f});
    EXPECT_NE(yagiuda.text.find("MIN_FREQUENCY 14.\nMAX_FREQUENCY 14.5\nSTEP_FREQUENCY 0.01\n"), std::string::npos)
        << yagiuda.text;
    for (const ExportRange bad : {ExportRange{14.5f, 14.0f}, ExportRange{-1.0f, 14.0f}, ExportRange{0.0f, 14.0f}}) {
        const ExportedText refused = ExportDesignText(ctx, DesignFormat::Nec, bad);
        EXPECT_FALSE(refused.status) << bad.fromMHz << " to " << bad.toMHz;
        EXPECT_FALSE(refused.status.message.empty());
    }
    // A single element is too few for any format, and each one reports kInsufficientData.
    ctx.design.ElementCount = 1;
    for (DesignFormat format : kFormats)
        EXPECT_EQ(ExportDesignText(ctx, format, std::nullopt).status.message, kInsufficientData);
}

// yagiuda's programs, when installed (Debian's yagiuda package), run on
// the file exactly as a user would: yagi FILE, then output FILE.
struct YagiudaFigures {
    // ran stays false if either program fails or the .dat file holds no line that parses.
    bool ran = false;
    double r = 0, x = 0, gainDbi = 0;
};

// Runs yagi and then output in the given folder, then scans name.dat. Blank lines and lines
// starting with # are skipped; only lines that parse as seven numbers count.
YagiudaFigures RunYagiuda(const fs::path& dir, const std::string& name) {
    // -e -h: no beamwidth search, which fails on a 2-element beam.
    const std::string command = "cd '" + dir.string() + "' && yagi -s " + name + " >/dev/null 2>&1 && output -s -e -h " +
                                name + " >/dev/null 2>&1";
    YagiudaFigures f;
    // The && chain stops at the first failing step, so a failed cd, yagi or output gives a nonzero
    // status and an empty result.
    if (std::system(command.c_str()) != 0) return f;
    std::istringstream dat(testing::ReadFile(dir / (name + ".dat")));
    for (std::string line; std::getline(dat, line);) {
        std::istringstream fields(line);
        double mhz, e, h, r, x, vswr, gain;
        if (line.empty() || line[0] == '#' || !(fields >> mhz >> e >> h >> r >> x >> vswr >> gain)) continue;
        // Each parsed row overwrites the one before, so the last data row's resistance, reactance
        // and gain are returned.
        f = {true, r, x, gain};
    }
    return f;
}

// Skipped where yagiuda is not installed. Otherwise each example is exported, run, and compared
// with the Classic calculation within 0.1 dB and 2 ohms.
TEST_F(ExportRuns, TheExportedYagiudaFileRunsInYagiudaAndAgreesWithTheClassicModel) {
    if (!fs::exists("/usr/bin/yagi") || !fs::exists("/usr/bin/output"))
        GTEST_SKIP() << "yagiuda is not installed (apt-get install yagiuda)";
    for (const char* file : kExamples) {
        SCOPED_TRACE(file);
        AppContext ctx;
        ctx.design = Example(file);
        ctx.options.GainDisplay = 1;  // dBi, as yagiuda gives it
        // The name is built from the element count, which keeps it short and within yagiuda's
        // file-name limit.
        const std::string name = "b" + std::to_string(ctx.design.ElementCount);
        ASSERT_TRUE(ExportDesignFile(ctx, DesignFormat::Yagiuda, (dir_ / name).string(), std::nullopt));
        const YagiudaFigures yagi = RunYagiuda(dir_, name);
        ASSERT_TRUE(yagi.ran) << "yagi or output failed on\n" << testing::ReadFile(dir_ / name);

        ClassicState state;
        ClassicResults classic;
        // Classic runs on the same design and options, gain in dBi, that produced the exported
        // file.
        ASSERT_TRUE(ClassicCalculate(ctx.design, ctx.options, state, classic));
        EXPECT_NEAR(classic.Gain, yagi.gainDbi, 0.1);
        EXPECT_NEAR(classic.ZinR, yagi.r, 2.0);
        EXPECT_NEAR(classic.ZinX, yagi.x, 2.0);
    }
}

}  // namespace
}  // namespace elemira
