// The commands behind Edit CopyText, File Print, Help Help and the options
// dialog's OK: what they refuse, what they tell the user and what they change.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "app/context.h"
#include "app/help_command.h"
#include "app/options_commands.h"
#include "app/report_commands.h"
#include "options/options_file.h"
#include "reports/text_report.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedUi;

class CommandFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep each test's folder apart from other tests and other
        // runs, and remove_all clears anything an earlier run with the same name left behind.
        dir_ = fs::temp_directory_path() /
               ("elemira_app_cmds_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Both folders end in a slash because the code joins file names straight on, as
        // ctx.ProgramDir + kHelpFileName does in the help test.
        ctx.ProgramDir = ctx.WorkDir = dir_.string() + "/";
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Bytes are written in binary, so "\r\n" line ends and bytes above 127 reach the file exactly
    // as given.
    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream out(dir_ / name, std::ios::binary);
        out << bytes;
    }
    // Reads the whole file in binary, so a comparison sees every byte, line ends included.
    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The three elements sit at indices 1 to 3, as the report row checked in the CopyText test
    // (1.02, 0.0, 0.012) shows for element 1, so entry 0 is not one of them.
    void ThreeElements() {
        Design& d = ctx.design;
        d.ElementCount = 3;
        d.ElementLength = {1.0f, 1.02f, 0.98f, 0.94f};
        d.ElementSpacing = {0.0f, 0.0f, 0.4f, 0.85f};
        d.ElementDiameter = {0.005f, 0.012f, 0.012f, 0.01f};
        d.FrequencyMHz = 144.3f;
        d.ResultGain = 7.25f;
        d.ResultModel = "Classic";
    }

    fs::path dir_;
    AppContext ctx;
    ScriptedUi ui;
};

using ReportCommands = CommandFolder;

TEST_F(ReportCommands, TooFewElementsAreRefusedAndTheClipboardLeftAlone) {
    // Counts 0 and 1 are both below the two elements a report needs. A new ScriptedUi for each
    // pass keeps one count's messages out of the next count's check.
    for (int count : {0, 1}) {
        ScriptedUi fresh;
        ctx.design.ElementCount = count;
        CopyTextReport(ctx, fresh);
        EXPECT_EQ(fresh.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
        EXPECT_TRUE(fresh.clipboardTexts.empty());

        ScriptedUi printing;
        EXPECT_FALSE(ReportToPrint(ctx, printing).has_value());
        EXPECT_EQ(printing.MessageTexts(), std::vector<std::string>{"Insufficient Data"});
    }
}

TEST_F(ReportCommands, CopyTextPutsTheWholeReportStampedNowOnTheClipboard) {
    ThreeElements();
    CopyTextReport(ctx, ui);
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(ui.clipboardTexts.size(), 1u);
    const std::string& text = ui.clipboardTexts[0];
    // The report of the same records, apart from the time it was made.
    const std::regex printed("     PRINTED \\d\\d-\\d\\d-\\d{4}    \\d\\d:\\d\\d:\\d\\d\r\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, printed)) << text;
    // The expected report is made with a stamp of its own, so only the PRINTED line may differ.
    // Both texts have that line replaced by STAMP before they are compared.
    const TextReportResult expected = TextReport(ctx.design, ctx.options, ReportStampNow());
    EXPECT_EQ(std::regex_replace(text, printed, "STAMP"), std::regex_replace(expected.text, printed, "STAMP"));
    // The row for element 1: its number, length, spacing and diameter, tab-separated, ending in
    // "\r\n".
    EXPECT_NE(text.find("    \t1\t\t1.02\t\t0.0\t\t0.012\r\n"), std::string::npos) << text;
}

TEST_F(ReportCommands, PrintedReportOfADesignHasItsElementTable) {
    ThreeElements();
    const auto report = ReportToPrint(ctx, ui);
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(ui.messages.empty());
    bool heading = false;
    for (const PrintedLine& line : report->lines)
        heading = heading || (line.size() == 4 && line[1] == PlacedText{29, "LENGTH "});
    EXPECT_TRUE(heading);
}

TEST(ReportStampNow, IsTodayInItsFixedForm) {
    const ReportStamp stamp = ReportStampNow();
    // The date is month first: two-digit month, two-digit day and a four-digit year from 2000 on.
    EXPECT_TRUE(std::regex_match(stamp.date, std::regex(R"((0[1-9]|1[0-2])-[0-3]\d-20\d\d)"))) << stamp.date;
    EXPECT_TRUE(std::regex_match(stamp.time, std::regex(R"([0-2]\d:[0-5]\d:[0-5]\d)"))) << stamp.time;
}

using HelpCommand = CommandFolder;

TEST_F(HelpCommand, LinesAreShownInOrderEachWithALineBreak) {
    struct Case {
        const char* file;
        const char* shown;
    };
    // Each case pairs the file's bytes with the text expected: "\r\n" becomes "\n", and a last
    // line without an end gets one.
    const Case cases[] = {
        {"", ""},                                   // an empty file: an empty box
        {"one\ntwo\n", "one\ntwo\n"},
        {"one\ntwo", "one\ntwo\n"},                 // the last line without its line end
        {"one\r\ntwo\r\n", "one\ntwo\n"},           // written on Windows
        {"\n\ncolumns   kept\n", "\n\ncolumns   kept\n"},
        {"Gr\xfc\xdf" "e\n", "Gr\xfc\xdf" "e\n"},    // single-byte characters pass as they are
    };
    for (const Case& c : cases) {
        Put(kHelpFileName, c.file);
        ScriptedUi fresh;
        const auto text = LoadHelpText(ctx, fresh);
        ASSERT_TRUE(text.has_value()) << c.file;
        EXPECT_EQ(*text, c.shown);
        EXPECT_TRUE(fresh.messages.empty());
    }
}

TEST_F(HelpCommand, AMissingOrUnreadableFileIsNamedAndNothingIsShown) {
    // The message must name the full path, folder included, not only the file name.
    const std::string path = ctx.ProgramDir + kHelpFileName;
    EXPECT_FALSE(LoadHelpText(ctx, ui).has_value());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find(path), std::string::npos) << ui.LastMessage();

    // A folder in the file's place cannot be read as text either.
    fs::create_directory(path);
    ScriptedUi again;
    EXPECT_FALSE(LoadHelpText(ctx, again).has_value());
    ASSERT_EQ(again.messages.size(), 1u);
    EXPECT_NE(again.LastMessage().find(path), std::string::npos);
}

using OptionsCommand = CommandFolder;

TEST_F(OptionsCommand, OkPutsTheChoiceIntoForceAndWritesTheFile) {
    Options chosen;
    chosen.BasicEngine = 1;
    chosen.ConductorName = "Copper (5.8E7)";
    chosen.Conductivity = 5.8E7;
    EXPECT_TRUE(SaveOptions(ctx, ui, chosen));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ctx.options, chosen);
    // The file must hold exactly what OptionsFileText gives for the chosen options.
    EXPECT_EQ(Slurp(dir_ / kOptionsFileName), OptionsFileText(chosen));
}

TEST_F(OptionsCommand, AFileThatCannotBeWrittenIsToldAndChangesNothing) {
    const Options before = ctx.options;
    // A work folder that does not exist makes the write fail, so ctx.options must keep its earlier
    // value.
    ctx.WorkDir = (dir_ / "no such folder").string() + "/";
    Options chosen;
    chosen.GainDisplay = 1;
    EXPECT_FALSE(SaveOptions(ctx, ui, chosen));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find(OptionsFilePath(ctx.WorkDir)), std::string::npos) << ui.LastMessage();
    EXPECT_EQ(ctx.options, before);
}

TEST_F(OptionsCommand, ACodeTheProgramDoesNotKnowNeverReachesTheFile) {
    // The file is first written with the default options, so the test can see afterwards that the
    // refused save left it untouched.
    Put(kOptionsFileName, OptionsFileText(Options{}));
    Options chosen;
    chosen.SegmentsPerElement = 22;  // even: NEC-2 needs a centre segment to feed
    EXPECT_FALSE(SaveOptions(ctx, ui, chosen));
    EXPECT_EQ(ui.messages.size(), 1u);
    // The refused save leaves ctx.options unchanged, and the file still holds the defaults written
    // above.
    EXPECT_EQ(ctx.options, Options{});
    EXPECT_EQ(Slurp(dir_ / kOptionsFileName), OptionsFileText(Options{}));
}

}  // namespace
}  // namespace elemira
