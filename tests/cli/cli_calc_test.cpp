// elemira-cli's calculation subcommands, run as a user runs them: the built
// program on a design file, its exit status, its output and the files it
// writes, checked against the same calculations made here in-process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/context.h"
#include "core/half_power_beamwidth.h"
#include "app/engine_runs.h"
#include "classic/classic_calculate.h"
#include "classic/classic_pattern.h"
#include "app/frequency_responses.h"
#include "app/match_commands.h"
#include "core/number_text.h"
#include "files/design_file.h"
#include "plots/csv_export.h"
#include "core/sweep_points.h"
#include "support/cli_runner.h"
#include "support/cli_scratch.h"
#include "support/process_watch.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::JsonNumber;
using testing::ReadFile;

// Returns the text between the quotes after the first `"key":"` in the JSON. It returns
// "<missing>" when the key is absent, so a key present with an empty value ("") can be told apart
// from no key at all.
std::string JsonString(const std::string& json, const std::string& key) {
    // The first match in the whole text wins, so a key repeated in nested objects is read from its
    // earliest place.
    const size_t at = json.find("\"" + key + "\":\"");
    if (at == std::string::npos) return "<missing>";
    // Skips the opening quote, the key, the closing quote, the colon and the value's opening
    // quote, which is key.size() + 4 characters; for "model" that is 9.
    const size_t start = at + key.size() + 4;
    // Stops at the next double quote, with no handling of escapes. If that quote is missing, find
    // gives npos and substr takes the rest of the text.
    return json.substr(start, json.find('"', start) - start);
}

// The numbers of the JSON array under key.
std::vector<double> JsonArray(const std::string& json, const std::string& key) {
    std::vector<double> values;
    size_t at = json.find("\"" + key + "\":[");
    if (at == std::string::npos) return values;
    // Starts just past the `[`: the quotes, colon and bracket add 4 to the key's length.
    const char* p = json.c_str() + at + key.size() + 4;
    while (*p && *p != ']') {
        char* end = nullptr;
        // strtod skips any leading whitespace and sets end just past the number it read.
        values.push_back(std::strtod(p, &end));
        p = end;
        // Steps over one comma so the next strtod starts at the next number; the loop ends at the
        // closing bracket.
        if (*p == ',') ++p;
    }
    return values;
}

// Counts overlapping matches too, because the next search starts one character after the last
// match rather than after its end: "aa" occurs twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Each test starts from a three-element beam that is written to a design file in the scratch
// folder and read back into ctx. The program under test and the in-process reference calculations
// then start from identical values, including any rounding the file format introduces.
class CliCalc : public testing::CliScratchTest {
protected:
    void SetUp() override {
        CliScratchTest::SetUp();
        Design& d = ctx.design;
        SetThreeElementBeam(d);
        d.Title = "CLI beam";
        d.Source = "test";
        d.Comments = "three elements";
        d.LastSaved = "12-13-2026";
        // dir_ comes from CliScratchTest, so every test gets its own copy of beam.yag.
        design_ = (dir_ / "beam.yag").string();
        // A failed write stops the test here, before any run would read a missing or partial file.
        ASSERT_TRUE(WriteDesignFile(design_, d));
        // What the program reads back from the file.
        ASSERT_TRUE(ReadDesignFile(design_, ctx.design).Ok());
    }
    // env: assignments put before the program ("TMPDIR=/x").
    CliRun Run(const std::string& args, const std::string& env = "") const {
        // Every call overwrites the same two capture files, so a run's output must be taken from
        // the returned CliRun before Run is called again.
        const std::string out = (dir_ / "stdout.txt").string();
        const std::string err = (dir_ / "stderr.txt").string();
        // QT_QPA_PLATFORM=offscreen lets Qt start without a display. args are pasted into the
        // shell line as they are, which is why callers wrap paths in single quotes.
        const std::string command = env + " QT_QPA_PLATFORM=offscreen '" + ELEMIRA_BIN_DIR +
                                    "/elemira-cli' " + args + " >'" + out + "' 2>'" + err + "' </dev/null";
        CliRun run;
        const int raw = std::system(command.c_str());
        // The status the shell reports is kept when it exited normally; otherwise it becomes -1,
        // which no test expects as a success.
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        run.out = ReadFile(out);
        run.err = ReadFile(err);
        return run;
    }

    std::string design_;
    AppContext ctx;  // the same design, for in-process reference results
};

// The first two stdout lines must equal, byte for byte, the gain and F/B lines built here from the
// in-process Classic result with the "###0.0#" mask. The input impedance line and the model name
// only have to appear somewhere.
TEST_F(CliCalc, BasicPrintsTheMainWindowResultLines) {
    const CliRun run = Run("basic '" + design_ + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(ClassicCalculate(ctx).ok);
    std::ostringstream expected;
    expected << "Gain: " << FormatMask(ctx.design.ResultGain, "###0.0#") << " dBd\n"
             << "F/B: " << FormatMask(ctx.design.ResultFB, "###0.0#") << " dB\n";
    EXPECT_EQ(run.out.substr(0, expected.str().size()), expected.str());
    EXPECT_NE(run.out.find("Z IN: " + FormatMask(ctx.design.ResultZinR, "###0.0#")), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Classic Model"), std::string::npos) << run.out;
}

TEST_F(CliCalc, BasicJsonCarriesTheResultsInTheChosenGainUnit) {
    // These two options make the in-process reference use the same settings the command line asks
    // for with --precision double and --gain dbi.
    ctx.options.ClassicPrecision = 1;
    ctx.options.GainDisplay = 1;
    ASSERT_TRUE(ClassicCalculate(ctx).ok);
    const CliRun run = Run("basic '" + design_ + "' --json --gain dbi --precision double");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string& j = run.out;
    // The JSON numbers are parsed as double and cast back to float; exact equality then requires
    // the program to print each float with enough digits to round-trip.
    EXPECT_EQ(static_cast<float>(JsonNumber(j, "gain")), ctx.design.ResultGain);
    EXPECT_EQ(static_cast<float>(JsonNumber(j, "fb")), ctx.design.ResultFB);
    EXPECT_EQ(static_cast<float>(JsonNumber(j, "zin_r")), ctx.design.ResultZinR);
    EXPECT_EQ(static_cast<float>(JsonNumber(j, "zin_x")), ctx.design.ResultZinX);
    EXPECT_EQ(JsonString(j, "gain_unit"), "dBi");
    EXPECT_EQ(JsonString(j, "model"), "Classic");
    // The Classic model reports a single segment and a lossless conductor for this design.
    EXPECT_EQ(JsonNumber(j, "segments"), 1.0);
    EXPECT_EQ(JsonString(j, "conductor"), "Lossless");

    // The same design in dBd reads 2.15 dB lower.
    const CliRun dbd = Run("basic '" + design_ + "' --json --precision double");
    // 2.15 dB is the difference between dBi and dBd. Both runs print at double precision, so the
    // tolerance is only 1e-4.
    EXPECT_NEAR(JsonNumber(dbd.out, "gain"), JsonNumber(j, "gain") - 2.15, 1e-4);
    EXPECT_EQ(JsonString(dbd.out, "gain_unit"), "dBd");
}

TEST_F(CliCalc, BasicRefusesAMissingDesignOrBadFlag) {
    // A design path that does not exist must fail with nothing on stdout and a reason on stderr.
    CliRun run = Run("basic '" + Path("none.yag") + "'");
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.out.empty());
    EXPECT_FALSE(run.err.empty());
    // An engine name the program does not know is also refused before any result is printed.
    run = Run("basic '" + design_ + "' --engine fastest");
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.out.empty());
}

TEST_F(CliCalc, PatternJsonHas241LevelsAndTheBeamwidthsInDegrees) {
    // The in-process pattern fills ctx.series with the cuts and stored beamwidths that the JSON is
    // checked against.
    ASSERT_TRUE(ClassicPattern(ctx).ok);
    const CliRun run = Run("pattern '" + design_ + "' --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<double> e = JsonArray(run.out, "pattern_e");
    const std::vector<double> h = JsonArray(run.out, "pattern_h");
    // 241 levels per cut; the samples at 0, 60, 120 and 240 cover both ends and two inner points.
    ASSERT_EQ(e.size(), 241u);
    ASSERT_EQ(h.size(), 241u);
    for (int j : {0, 60, 120, 240}) {
        EXPECT_EQ(static_cast<float>(e[j]), ctx.series.ClassicPatternE[j]) << j;
        EXPECT_EQ(static_cast<float>(h[j]), ctx.series.ClassicPatternH[j]) << j;
    }
    // Where the cuts cross -3 dB between their points, to a tenth of a
    // degree; within a point's step (1.5 degrees across) of the stored
    // beamwidth, which is the first point at or below -3 dB.
    const double shownE = ShownBeamwidthDegrees(ctx.series.ClassicPatternE, ctx.series.ClassicBeamwidthE);
    const double shownH = ShownBeamwidthDegrees(ctx.series.ClassicPatternH, ctx.series.ClassicBeamwidthH);
    // Compared exactly, so the program's shown beamwidth must equal the one ShownBeamwidthDegrees
    // derives in-process from the same cut and stored value.
    EXPECT_EQ(JsonNumber(run.out, "beamwidth_e_deg"), shownE);
    EXPECT_EQ(JsonNumber(run.out, "beamwidth_h_deg"), shownH);
    // The stored beamwidths are in radians and are converted with 180/pi before the shown value is
    // checked to lie within 1.5 degrees below them.
    EXPECT_GT(shownE, ctx.series.ClassicBeamwidthE * 180.0 / 3.141592654 - 1.5);
    EXPECT_LE(shownE, ctx.series.ClassicBeamwidthE * 180.0 / 3.141592654);
}

TEST_F(CliCalc, PatternTextAndCsvExport) {
    // Set in-process so that the reference CSV from PlotCsvText is made from the same kind of
    // pattern the run is asked for.
    ctx.options.PatternPlane = 2;
    ASSERT_TRUE(ClassicPattern(ctx).ok);
    const std::string csv = Path("pattern.csv");
    const CliRun run = Run("pattern '" + design_ + "' --csv '" + csv + "' --graph linear --plane both");
    ASSERT_EQ(run.status, 0) << run.err;
    // 244 newlines in all: one per pattern point (241) and three more.
    EXPECT_EQ(Count(run.out, "\n"), 1 + 1 + 241 + 1);
    EXPECT_NE(run.out.find("3DB BEAMWIDTHS  E = "), std::string::npos);
    // The exported file must equal, byte for byte, the in-process LINEAR plot CSV.
    EXPECT_EQ(ReadFile(csv), PlotCsvText(ctx, "LINEAR"));
}

TEST_F(CliCalc, SweepPointsFollowTheSweepProgression) {
    testing::ScriptedUi ui;
    // ClassicSweep takes its from and to frequencies from the scripted answers, in this order,
    // mirroring --from 143 --to 145.
    ui.inputAnswers = {"143", "145"};
    ASSERT_TRUE(ClassicSweep(ctx, ui));
    // SweepFrequencies gives the expected point list; its size sets how many points the JSON must
    // hold.
    const std::vector<float> freqs = SweepFrequencies(143.0f, 145.0f);
    const std::string csv = Path("sweep.csv");
    const CliRun run = Run("sweep '" + design_ + "' --from 143 --to 145 --json --csv '" + csv + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Count(run.out, "\"mhz\":"), static_cast<int>(freqs.size()));
    size_t at = 0;
    for (size_t i = 0; i < freqs.size(); ++i) {
        // Starting each search one past the previous match walks the point objects in order; the
        // i-th object's offset is passed to JsonNumber for that point's fields.
        at = run.out.find("{\"mhz\":", at + 1);
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(static_cast<float>(JsonNumber(run.out, "mhz", at)), freqs[i]);
        EXPECT_EQ(static_cast<float>(JsonNumber(run.out, "gain", at)), ctx.series.ClassicSweepGain[i]) << i;
        EXPECT_EQ(static_cast<float>(JsonNumber(run.out, "x", at)), ctx.series.ClassicSweepX[i]) << i;
    }
    EXPECT_EQ(ReadFile(csv), PlotCsvText(ctx, "SWEEP"));
}

// 142 to 146 MHz gives 51 points ending at 146, through either engine; a
// NEC-2 range reaching below the engine's lowest frequency is refused with
// a message (nec2c spun for ten minutes on -14 MHz).
TEST_F(CliCalc, SweepsReachTheEndOfTheirRange) {
    // The same range is swept through each engine in turn, and SCOPED_TRACE names the engine in
    // any failure.
    for (const std::string engine : {"classic", "nec2"}) {
        SCOPED_TRACE(engine);
        const CliRun run = Run("sweep '" + design_ + "' --from 142 --to 146 --json --engine " + engine);
        ASSERT_EQ(run.status, 0) << run.err;
        // 51 points, with the last at exactly 146. If the 50 steps were equal they would be 4/50 =
        // 0.08 MHz, putting the point before the end at 142 + 49 × 0.08 = 145.92, which must be
        // printed with that exact text.
        EXPECT_EQ(Count(run.out, "\"mhz\":"), 51);
        // rfind finds the last point object, so this reads the final frequency rather than the
        // first.
        EXPECT_EQ(JsonNumber(run.out, "mhz", run.out.rfind("{\"mhz\":")), 146.0);
        EXPECT_NE(run.out.find("{\"mhz\":145.92,"), std::string::npos);
    }
    // The overall response over the same range must end at 146 with 51 points as well.
    const CliRun overall = Run("overall '" + design_ + "' --from 142 --to 146 --line 50 --json");
    ASSERT_EQ(overall.status, 0) << overall.err;
    EXPECT_EQ(Count(overall.out, "\"mhz\":"), 51);
    EXPECT_EQ(JsonNumber(overall.out, "mhz", overall.out.rfind("{\"mhz\":")), 146.0);

    const CliRun negative = Run("sweep '" + design_ + "' --engine nec2 --from -14 --to 14");
    // Refusing a negative range is exit status 1, not the usage status 2, and happens before any
    // output.
    EXPECT_EQ(negative.status, 1);
    EXPECT_TRUE(negative.out.empty());
    EXPECT_NE(negative.err.find("The NEC-2 engine computes frequencies from 0.001 MHz up: the sweep from -14 to 14 MHz "
                                "cannot be run."),
              std::string::npos)
        << negative.err;
}

// Two elements nearly touching: the Classic input resistance collapses to
// 1.94 ohms and its gain runs away. The result is shown, marked unreliable,
// with a warning; the run itself succeeds.
TEST_F(CliCalc, ACollapsedClassicResultIsMarkedUnreliable) {
    // The changed spacing is written to a separate design file; beam.yag stays unchanged for the
    // last check in this test.
    ctx.design.ElementSpacing[3] = 0.449f;
    const std::string collapsed = Path("collapsed.yag");
    ASSERT_TRUE(WriteDesignFile(collapsed, ctx.design));
    // The whole of stderr is compared, so the warning must appear exactly once and with nothing
    // else, in JSON and in text output alike.
    const std::string warning = "elemira-cli basic: warning: The Classic model gives an input resistance of 1.9382 "
                                "ohms: below 2 ohms its gain and front-to-back ratio are not reliable.\n";
    CliRun run = Run("basic '" + collapsed + "' --json");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"unreliable\":true"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, warning);
    run = Run("basic '" + collapsed + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    // In text output the mark is a line of its own between other lines.
    EXPECT_NE(run.out.find("\nUNRELIABLE: R below 2 ohms\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, warning);
    // The sound design says nothing of the kind.
    run = Run("basic '" + design_ + "' --json");
    // The sound design must carry an explicit false, not just omit the field.
    EXPECT_NE(run.out.find("\"unreliable\":false"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST_F(CliCalc, SweepRangeMistakesAreReported) {
    // A reversed range exits 1 with the message, and stdout stays empty.
    CliRun run = Run("sweep '" + design_ + "' --from 145 --to 143");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("The To Frequency must be Higher than the From Frequency, try again"), std::string::npos);
    EXPECT_TRUE(run.out.empty());
    // A sweep given only --from is refused with some nonzero status.
    run = Run("sweep '" + design_ + "' --from 143");
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.out.empty());
}

TEST_F(CliCalc, OverallConnectsTheLineDirectly) {
    const std::string csv = Path("overall.csv");
    const CliRun run = Run("overall '" + design_ + "' --from 140 --to 148 --line 50 --json --csv '" + csv + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    // Without --match the line is connected directly, and the JSON says so.
    EXPECT_EQ(JsonString(run.out, "match"), "Direct Connection");
    const int points = Count(run.out, "\"vswr\":");
    // One VSWR per frequency that SweepFrequencies gives for 140 to 148 MHz.
    EXPECT_EQ(points, static_cast<int>(SweepFrequencies(140.0f, 148.0f).size()));
    for (size_t at = run.out.find("\"vswr\":"); at != std::string::npos; at = run.out.find("\"vswr\":", at + 1))
        EXPECT_GE(JsonNumber(run.out, "vswr", at), 1.0);
    // 5 heading lines and one line per point, each with five fields.
    const std::string text = ReadFile(csv);
    // The CSV ends its lines with CRLF, and only those line ends are counted.
    EXPECT_EQ(Count(text, "\r\n"), 5 + points);
    // rfind with position 0 can only match at the very start, so this tests that the file begins
    // with this heading line.
    EXPECT_EQ(text.rfind("Elemira Version 5.0 Orrelan QZ0TRX ,,,, \r\n", 0), 0u);

    // overall needs --line or --match, so leaving both out must fail.
    EXPECT_NE(Run("overall '" + design_ + "' --from 140 --to 148").status, 0);  // no line
}

TEST_F(CliCalc, NecTwoEngineThroughTheEngineProgram) {
    // Skipped unless both the trxnec2 engine program is built and nec2c can be found on PATH.
    if (!fs::exists(std::string(ELEMIRA_BIN_DIR) + "/trxnec2") || std::system("command -v nec2c >/dev/null") != 0)
        GTEST_SKIP() << "the engine program or its solver is not installed";
    const CliRun run = Run("basic '" + design_ + "' --engine nec2 --segments 11 --json");
    ASSERT_EQ(run.status, 0) << run.err;
    // The NEC-2 engine names itself "Nec 2" and uses the requested 11 segments.
    EXPECT_EQ(JsonString(run.out, "model"), "Nec 2");
    EXPECT_EQ(JsonNumber(run.out, "segments"), 11.0);
    EXPECT_GT(JsonNumber(run.out, "zin_r"), 0.0);
    const CliRun pattern = Run("pattern '" + design_ + "' --engine nec2 --plane h --json");
    ASSERT_EQ(pattern.status, 0) << pattern.err;
    // Only the H plane was asked for, so the E cut is null; JsonArray would return no values for
    // it.
    EXPECT_NE(pattern.out.find("\"pattern_e\":null"), std::string::npos);
    EXPECT_EQ(JsonArray(pattern.out, "pattern_h").size(), 241u);
}

// Each run works in a folder of its own under TMPDIR and leaves none
// behind; when none can be made the run fails saying so, and never falls
// back to a folder another run may be using.
TEST_F(CliCalc, NecTwoRunsInAFolderOfItsOwnOrNotAtAll) {
    const std::string tmp = Path("tmp");
    // A private TMPDIR inside the scratch folder makes anything a run leaves behind visible to
    // is_empty.
    fs::create_directories(tmp);
    const std::string useTmp = "TMPDIR='" + tmp + "'";
    // A real NEC-2 run is attempted only when both the engine and its solver are present; the
    // refusals below are checked either way.
    if (fs::exists(std::string(ELEMIRA_BIN_DIR) + "/trxnec2") && std::system("command -v nec2c >/dev/null") == 0) {
        const CliRun run = Run("basic '" + design_ + "' --engine nec2 --json", useTmp);
        ASSERT_EQ(run.status, 0) << run.err;
        // A successful run must remove its working folder from TMPDIR.
        EXPECT_TRUE(fs::is_empty(tmp));
    }
    // Two ways a folder cannot be made under TMPDIR: the directory does not exist, or the path is
    // a regular file.
    for (const std::string& missing : {Path("no-such-folder"), Path("beam.yag")}) {
        SCOPED_TRACE(missing);
        const CliRun run = Run("basic '" + design_ + "' --engine nec2 --json", "TMPDIR='" + missing + "'");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // The expected reasons are the standard system error texts for those two cases.
        const std::string reason = missing == Path("beam.yag") ? "Not a directory" : "No such file or directory";
        // stderr must be exactly this one line, naming the TMPDIR that was tried.
        EXPECT_EQ(run.err, "The NEC-2 run needs a folder of its own and none could be made: cannot make a folder in " +
                               missing + ": " + reason + "\n");
    }
    // The Classic model needs no folder.
    EXPECT_EQ(Run("basic '" + design_ + "' --json", "TMPDIR='" + Path("no-such-folder") + "'").status, 0);
}

// --keep-work copies the run's deck and nec2c's listing out of the private
// folder, which still goes; a failed run keeps the engine's reason too.
TEST_F(CliCalc, KeepWorkKeepsTheDeckAndTheListing) {
    if (!fs::exists(std::string(ELEMIRA_BIN_DIR) + "/trxnec2") || std::system("command -v nec2c >/dev/null") != 0)
        GTEST_SKIP() << "the engine program or its solver is not installed";
    fs::create_directories(Path("tmp"));
    const std::string useTmp = "TMPDIR='" + Path("tmp") + "'";
    // The names are sorted so that the comparisons do not depend on the order in which the
    // directory is listed.
    const auto names = [](const fs::path& dir) {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir)) found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };

    const CliRun basic = Run("basic '" + design_ + "' --engine nec2 --keep-work '" + Path("kept") + "'", useTmp);
    ASSERT_EQ(basic.status, 0) << basic.err;
    // The deck, the solver output and the engine listing are copied out of the work folder.
    EXPECT_EQ(names(Path("kept")), (std::vector<std::string>{"sxOutfil.txt", "sxinfil.nec", "trxnec2.out"}));
    // The kept listing holds FREQUENCY, and the kept deck holds a GW wire-geometry card.
    EXPECT_NE(ReadFile(Path("kept/trxnec2.out")).find("FREQUENCY"), std::string::npos);
    EXPECT_NE(ReadFile(Path("kept/sxinfil.nec")).find("GW"), std::string::npos);
    // Copies are kept, yet the private work folder under TMPDIR is still removed.
    EXPECT_TRUE(fs::is_empty(Path("tmp")));

    // A sweep split over two solvers keeps each slice's deck and listing.
    const CliRun sweep = Run("sweep '" + design_ + "' --engine nec2 --from 140 --to 148 --keep-work '" +
                                 Path("split") + "'",
                             useTmp + " ELEMIRA_ENGINE_JOBS=2");
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    EXPECT_EQ(names(Path("split/trxnec2.slices")), (std::vector<std::string>{"1.nec", "1.out", "2.nec", "2.out"}));

    // nec2c refusing the deck: the listing with its complaint and the
    // engine's own reason are what the user needs to read.
    fs::create_directories(Path("fakebin"));
    std::ofstream(Path("fakebin/nec2c")) << "#!/bin/sh\necho ' GEOMETRY DATA ERROR' > \"$4\"\nexit 1\n";
    // owner_all gives the script execute permission. PATH below puts fakebin first, so the engine
    // finds this script before any installed nec2c.
    fs::permissions(Path("fakebin/nec2c"), fs::perms::owner_all);
    const CliRun failed = Run("basic '" + design_ + "' --engine nec2 --keep-work '" + Path("failed") + "'",
                              useTmp + " PATH='" + Path("fakebin") + "':/usr/bin:/bin");
    EXPECT_EQ(failed.status, 1);
    // On failure there is no solver output file; in its place is trxnec2.err with the engine's
    // reason.
    EXPECT_EQ(names(Path("failed")), (std::vector<std::string>{"sxinfil.nec", "trxnec2.err", "trxnec2.out"}));
    EXPECT_NE(ReadFile(Path("failed/trxnec2.out")).find("GEOMETRY DATA ERROR"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(Path("tmp")));

    // A file where the folder should be is refused before anything runs.
    const CliRun refused = Run("basic '" + design_ + "' --engine nec2 --keep-work '" + design_ + "'", useTmp);
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("--keep-work"), std::string::npos) << refused.err;
}

// A number flag is a finite number, the whole text; a flag the command does
// not know is named with the command's usage line. Both exit 2, before
// anything is computed or written.
TEST_F(CliCalc, ArgumentsAreReadStrictly) {
    // Every case must exit 2 with empty stdout, and the first stderr line must equal firstLine
    // exactly.
    const std::string d = "'" + design_ + "' ";
    const struct {
        std::string args;
        std::string firstLine;
    } cases[] = {
        {"sweep " + d + "--from 140abc --to 148", "elemira-cli: --from must be a number, not '140abc'"},
        {"sweep " + d + "--from nan --to 148", "elemira-cli: --from must be a number, not 'nan'"},
        {"sweep " + d + "--from 140 --to inf", "elemira-cli: --to must be a number, not 'inf'"},
        {"sweep " + d + "--from 140 --to 1e999", "elemira-cli: --to must be a number, not '1e999'"},
        {"sweep " + d + "--from '140 ' --to 148", "elemira-cli: --from must be a number, not '140 '"},
        {"overall " + d + "--from 140 --to 148 --line 50abc", "elemira-cli: --line must be a number, not '50abc'"},
        {"overall " + d + "--from 14,0 --to 148 --line 50", "elemira-cli: --from must be a number, not '14,0'"},
        {"sweep " + d + "--from 140 --to 148 --smyth", "elemira-cli: unknown flag '--smyth' for sweep"},
        {"show " + d + "--pgn '" + Path("show.png") + "'", "elemira-cli: unknown flag '--pgn' for show"},
        {"basic " + d + "--jsn", "elemira-cli: unknown flag '--jsn' for basic"},
        {"version --jsn", "elemira-cli: unknown flag '--jsn' for version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // find gives npos when there is no newline, and substr then keeps the whole text.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine);
        if (c.firstLine.find("unknown flag") != std::string::npos) {
            // The first word of args is the command, so "version --jsn" must be followed by a
            // usage line for version.
            EXPECT_NE(run.err.find("\nusage: elemira-cli " + c.args.substr(0, c.args.find(' '))), std::string::npos)
                << run.err;
        }
    }
    // The misspelt --pgn must stop the show command before anything is drawn, so no picture may
    // exist.
    EXPECT_FALSE(fs::exists(Path("show.png")));
    // Whole numbers in any decimal form are taken.
    EXPECT_EQ(Run("sweep " + d + "--from 1.4e2 --to +148.0").status, 0);
}

using testing::Alive;
using testing::GoneSoon;

// A solver that never ends stands in for nec2c spinning on a design: the
// run is ended by --timeout or by SIGTERM, and neither the engine, the
// solver nor the run's folder stays behind.
class CliStop : public CliCalc {
protected:
    void SetUp() override {
        CliCalc::SetUp();
        if (!fs::exists(std::string(ELEMIRA_BIN_DIR) + "/trxnec2")) GTEST_SKIP() << "trxnec2 is not built";
        fs::create_directories(Path("fakebin"));
        fs::create_directories(Path("tmp"));
        // The script writes its own PID and then execs sleep. The sleeping process keeps that PID,
        // so the recorded PID is the solver the tests expect to see ended.
        std::ofstream(Path("fakebin/nec2c")) << "#!/bin/sh\necho $$ > '" << Path("solver.pid") << "'\nexec sleep 60\n";
        fs::permissions(Path("fakebin/nec2c"), fs::perms::owner_all);
        env_ = "TMPDIR='" + Path("tmp") + "' PATH='" + Path("fakebin") + "':/usr/bin:/bin";
    }
    pid_t Solver() const {
        // Polls for the PID file up to 500 times at 10 ms, about 5 seconds, because the solver
        // starts some time after the run does.
        for (int i = 0; i < 500 && ReadFile(Path("solver.pid")).empty(); ++i) usleep(10000);
        // An empty or never-written file gives 0, which the tests reject with ASSERT_GT.
        return static_cast<pid_t>(std::atol(ReadFile(Path("solver.pid")).c_str()));
    }
    std::string env_;
};

TEST_F(CliStop, ATimeoutEndsTheRunWithAMessage) {
    // With a 1-second limit against a 60-second sleep, the run has to be ended by the timeout.
    const CliRun run = Run("basic '" + design_ + "' --engine nec2 --timeout 1", env_);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("elemira-cli: the NEC-2 run took longer than 1 seconds and was ended\n"),
              std::string::npos)
        << run.err;
    // The PID file is read after the run returned, so this waits only if the solver never started.
    const pid_t solver = Solver();
    ASSERT_GT(solver, 0);
    // The solver must not outlive the run that started it.
    EXPECT_TRUE(GoneSoon(solver));
    EXPECT_TRUE(fs::is_empty(Path("tmp")));
    // A timeout is a number of seconds above 0.
    for (const char* bad : {"0", "-5", "soon"}) {
        SCOPED_TRACE(bad);
        EXPECT_NE(Run("basic '" + design_ + "' --timeout " + bad, env_).status, 0);
    }
}

TEST_F(CliStop, SigtermEndsTheEngineAndRemovesTheFolder) {
    // exec replaces the shell with env, and env replaces itself with elemira-cli, so the forked
    // PID is the CLI itself and the SIGTERM reaches it rather than a shell.
    const std::string command = "exec env " + env_ + " '" + ELEMIRA_BIN_DIR + "/elemira-cli' basic '" + design_ +
                                "' --engine nec2 >/dev/null 2>&1";
    const pid_t cli = fork();
    if (cli == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // If execl fails, _exit keeps the child from going on to run the parent's test code.
        _exit(127);
    }
    // Waiting until the solver has written its PID makes sure the signal arrives while the engine
    // is running.
    const pid_t solver = Solver();
    ASSERT_GT(solver, 0);
    kill(cli, SIGTERM);
    int status = 0;
    waitpid(cli, &status, 0);
    // The program must end by the signal itself, not with an exit status, while still cleaning up
    // the solver and its folder.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_TRUE(GoneSoon(solver));
    EXPECT_TRUE(fs::is_empty(Path("tmp")));
    // If the solver survived a failing run, it is killed so that no sleep process outlives the
    // test.
    if (Alive(solver)) kill(solver, SIGKILL);
}

TEST_F(CliCalc, PngPictureOfEachPlot) {
    const struct {
        const char* args;
        const char* name;
    } plots[] = {{"pattern '%s' --graph polar", "polar.png"},
                 {"pattern '%s' --graph linear", "linear.png"},
                 {"sweep '%s' --from 140 --to 148", "sweep.png"},
                 {"overall '%s' --from 140 --to 148 --line 50", "overall.png"}};
    for (const auto& p : plots) {
        std::string args = p.args;
        // Puts the design path in place of the %s inside the quotes of each plot command.
        args.replace(args.find("%s"), 2, design_);
        const std::string png = Path(p.name);
        const CliRun run = Run(args + " --png '" + png + "'");
        // A build that reports it cannot draw text without the Qt GUI platform skips the test
        // instead of failing it.
        if (run.err.find("without the Qt GUI platform") != std::string::npos)
            GTEST_SKIP() << "elemira-cli runs without a QGuiApplication, so it cannot draw text";
        ASSERT_EQ(run.status, 0) << p.name << ": " << run.err;
        const std::string bytes = ReadFile(png);
        ASSERT_GT(bytes.size(), 24u) << p.name;
        // Bytes 1 to 3 of the PNG signature spell PNG; byte 0 is not text.
        EXPECT_EQ(bytes.substr(1, 3), "PNG");
        // IHDR: width and height, big-endian, at bytes 16 and 20.
        auto be32 = [&](size_t at) {
            return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                   (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
        };
        // 16 is the 8-byte signature plus the IHDR chunk's 4-byte length and 4-byte type; every
        // plot must be 600 by 400 pixels.
        EXPECT_EQ(be32(16), 600u) << p.name;
        EXPECT_EQ(be32(20), 400u) << p.name;
    }
}

}  // namespace
}  // namespace elemira

namespace elemira {
namespace {

TEST_F(CliCalc, MatchJsonCarriesTheStoredNetwork) {
    const CliRun run = Run("match '" + design_ + "' --type gamma --json");
    ASSERT_EQ(run.status, 0) << run.err;
    // A successful match writes nothing to stderr.
    EXPECT_EQ(run.err, "");
    // Every key must be present, even those whose values are null.
    for (const char* key : {"match_type", "status", "suggested_reactance", "param1", "param2", "param3", "param4",
                            "param5", "line_impedance", "step_up_ratio", "section_z0", "zin_r", "zin_x"})
        EXPECT_NE(run.out.find(std::string("\"") + key + "\":"), std::string::npos) << key << " in " << run.out;
    EXPECT_EQ(run.out.find("\"message\""), std::string::npos) << "no message was shown";
    EXPECT_EQ(JsonString(run.out, "match_type"), "GAMMA");
    EXPECT_EQ(JsonNumber(run.out, "status"), 1.0);
    // The gamma match gives no suggested reactance, so the field is null rather than absent.
    EXPECT_NE(run.out.find("\"suggested_reactance\":null"), std::string::npos) << run.out;

    // The same design made in-process from the matcher's proposals: a 50
    // ohm line, an arm 0.01/3 m thick 0.99/70 m from the element.
    testing::ScriptedUi ui;
    // With no scripted answers, the in-process matcher keeps its own proposals, as the program run
    // without flags does.
    SetUpMatchType(ctx, ui, MatchKind::Gamma);
    ASSERT_TRUE(DesignMatch(ctx, ui, MatchKind::Gamma).Succeeded());
    const Design& d = ctx.design;
    // EXPECT_FLOAT_EQ allows a few units of float rounding between the printed JSON and the stored
    // values.
    EXPECT_FLOAT_EQ(JsonNumber(run.out, "param1"), d.MatchParam1);
    EXPECT_FLOAT_EQ(JsonNumber(run.out, "param2"), d.MatchParam2);
    EXPECT_FLOAT_EQ(JsonNumber(run.out, "param3"), d.MatchParam3);
    EXPECT_FLOAT_EQ(JsonNumber(run.out, "param4"), d.MatchParam4);
    EXPECT_EQ(JsonNumber(run.out, "line_impedance"), 50.0);
    EXPECT_FLOAT_EQ(JsonNumber(run.out, "step_up_ratio"), d.StepUpRatio);
    EXPECT_FLOAT_EQ(JsonNumber(run.out, "section_z0"), d.MatchSectionZ0);
    EXPECT_FLOAT_EQ(JsonNumber(run.out, "zin_r"), d.ResultZinR);
}

TEST_F(CliCalc, MatchRefusalExitsOneWithTheMessage) {
    // The beam is inductive: the hairpin wants a capacitive antenna.
    const CliRun run = Run("match '" + design_ + "' --type hairpin --json");
    // A refused match exits 1 with the reason on stderr.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("residual Antenna reactance is Negative"), std::string::npos) << run.err;
    // In JSON mode the refusal still prints an object: an empty match type, status 0 and the
    // message text.
    EXPECT_EQ(JsonString(run.out, "match_type"), "");
    EXPECT_EQ(JsonNumber(run.out, "status"), 0.0);
    EXPECT_NE(run.out.find("\"message\":\"This sort of Match"), std::string::npos) << run.out;
    // The tee without capacitors on 50 ohms: R^2 (about 370 ohm^2) is above
    // the limit Z R / N (about 110 with the proposed arm's N of 8.7): its
    // two arms leave at least N R, 167.5 ohms, and the arm, thinner than
    // the element, would step up less if thicker or farther away.
    const CliRun tee = Run("match '" + design_ + "' --type teenoc --line 50");
    // Without --json, a refused tee match leaves stdout empty and puts both lines of the refusal
    // on stderr.
    EXPECT_EQ(tee.status, 1);
    EXPECT_EQ(tee.err,
              "MATCH NOT POSSIBLE, TRY DIFFERENT VALUES\nThe arm steps the antenna's 19.2 ohms up to at least "
              "167.5 ohms, above the 50 ohm line: use a thicker arm or a wider spacing.\n");
    EXPECT_EQ(tee.out, "");
}

TEST_F(CliCalc, MatchUsageErrorsExitTwo) {
    for (const char* args : {"--type bogus", "", "--type gamma --line 0", "--type gamma --spacing abc",
                             "--type gamma --arm-diam -1", "--type omega --c2 1e60", "--type gamma -o"}) {
        const CliRun run = Run("match '" + design_ + "' " + args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_NE(run.err, "") << args;
    }
    // A missing design file is a run failure, exit 1, not a usage error.
    EXPECT_EQ(Run("match '" + Path("none.yag") + "' --type gamma").status, 1);
}

TEST_F(CliCalc, MatchAutoAdjustSavesTheResonatedElement) {
    const std::string out = Path("adjusted.yag");
    // --auto-adjust with -o writes the adjusted design to a new file; beam.yag is not rewritten.
    const CliRun run = Run("match '" + design_ + "' --type cap --auto-adjust --json -o '" + out + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(JsonString(run.out, "match_type"), "CMATCH");
    // Resonated to the suggested reactance, the capacitor nearly matches.
    EXPECT_LT(JsonNumber(run.out, "status"), 1.02);
    // The suggested reactance is a number here, not null as for the gamma match.
    EXPECT_FALSE(std::isnan(JsonNumber(run.out, "suggested_reactance")));
    Design saved;
    ASSERT_TRUE(ReadDesignFile(out, saved).Ok());
    // The element at index 2 must be changed from 0.99, but by less than 0.05, while the element
    // at index 1 keeps 1.06 exactly.
    EXPECT_NE(saved.ElementLength[2], 0.99f);
    EXPECT_NEAR(saved.ElementLength[2], 0.99f, 0.05f);
    EXPECT_EQ(saved.ElementLength[1], 1.06f);

    // Without -o nothing is written; the text output names the network.
    const CliRun text = Run("match '" + design_ + "' --type tee");
    ASSERT_EQ(text.status, 0) << text.err;
    // The text output begins with this heading, leading space included.
    EXPECT_EQ(text.out.rfind(" Tee Match - ARM LENGTH ", 0), 0u) << text.out;
    EXPECT_NE(text.out.find("C = "), std::string::npos) << text.out;
}

TEST_F(CliCalc, OverallThroughADesignedMatch) {
    const CliRun run = Run("overall '" + design_ + "' --from 144 --to 146 --match omega --json");
    ASSERT_EQ(run.status, 0) << run.err;
    // The JSON names the match used for the overall response.
    EXPECT_EQ(JsonString(run.out, "match"), "OMEGA");
    // The first point is the design frequency, where the omega matches.
    const double vswr = JsonNumber(run.out, "vswr", run.out.find("\"points\""));
    EXPECT_GE(vswr, 1.0);
    EXPECT_LT(vswr, 1.0005);

    // An unknown match name is a usage error (2); a match that cannot be made is a run failure (1)
    // with the reason on stderr.
    EXPECT_EQ(Run("overall '" + design_ + "' --from 144 --to 146 --match nothing").status, 2);
    const CliRun refused = Run("overall '" + design_ + "' --from 144 --to 146 --match hairpin");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("Negative"), std::string::npos) << refused.err;
}

}  // namespace
}  // namespace elemira

namespace elemira {
namespace {

// A sweep across a frequency the model cannot compute: the run succeeds, the
// point is null in the JSON, and stderr says which frequencies were left out.
TEST_F(CliCalc, SweepWithAGapGivesNullsAndNamesTheFrequency) {
    // A six-element example design from the source tree; the test relies on its Classic model
    // failing at 155 MHz.
    const std::string design = std::string(ELEMIRA_SOURCE_DIR) + "/examples/six_element_2m.yag";
    const CliRun run = Run("sweep '" + design + "' --from 120 --to 170 --json");
    ASSERT_EQ(run.status, 0) << run.err;
    // The sweep keeps 51 points; the point it cannot compute stays in the list rather than being
    // dropped.
    EXPECT_EQ(Count(run.out, "\"mhz\":"), 51);
    EXPECT_NE(run.out.find("{\"mhz\":155,\"gain\":null,\"fb\":null,\"r\":null,\"x\":null}"), std::string::npos)
        << run.out;
    // "null" occurs only in the four fields of that one point, so no other point and no other key
    // may be null.
    EXPECT_EQ(Count(run.out, "null"), 4);  // only 155 MHz is left out
    // Unreliable points near the gap are still computed and listed apart from the one point left
    // out.
    EXPECT_NE(run.err.find("Unreliable, drawn dotted: 154.00, 156.00 to 158.00 MHz"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("155.00 MHz: The Classic model gives the driven element no positive input resistance"),
              std::string::npos)
        << run.err;

    const CliRun overall = Run("overall '" + design + "' --from 120 --to 170 --line 50 --json");
    ASSERT_EQ(overall.status, 0) << overall.err;
    // In the overall output the point that cannot be computed has a null gain and a null VSWR.
    EXPECT_NE(overall.out.find("{\"mhz\":155,\"gain\":null,\"vswr\":null}"), std::string::npos)
        << overall.out;
}

}  // namespace
}  // namespace elemira

namespace elemira {
namespace {

TEST_F(CliCalc, SmithChartOfTheSweepAsPng) {
    const std::string sweepPng = Path("sweep.png"), smithPng = Path("smith.png");
    // A normal sweep picture is made first so the Smith chart can be compared against it.
    const CliRun sweep = Run("sweep '" + design_ + "' --from 140 --to 148 --png '" + sweepPng + "'");
    if (sweep.err.find("without the Qt GUI platform") != std::string::npos)
        GTEST_SKIP() << "elemira-cli runs without a QGuiApplication, so it cannot draw text";
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const CliRun smith = Run("sweep '" + design_ + "' --from 140 --to 148 --smith --png '" + smithPng + "' --json");
    ASSERT_EQ(smith.status, 0) << smith.err;
    // The sweep's own output is unchanged.
    EXPECT_EQ(Count(smith.out, "\"mhz\":"), static_cast<int>(SweepFrequencies(140.0f, 148.0f).size()));
    const std::string bytes = ReadFile(smithPng);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // The two files must differ, so the Smith chart is a picture of its own and not the sweep plot
    // again.
    EXPECT_NE(bytes, ReadFile(sweepPng));  // the chart, not the swept response

    const CliRun usage = Run("sweep '" + design_ + "' --from 140 --to 148 --smith");
    // --smith without --png is a usage error, and the message names the flag.
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.err.find("--smith"), std::string::npos) << usage.err;
}

}  // namespace
}  // namespace elemira
