/*
 * Drives the File commands (Save As, Save, Open, and opening a file named at start-up) against a
 * real temporary folder and a scripted user interface. Each test checks three things: the design
 * held in the context, the bytes on disk, and every dialog, message and refresh the interface
 * records. Each test starts from the start-up design. Edit() gives the design the user holds, and
 * Other() gives the one written to files for opening. The interface's queued file and message
 * answers are used in order, and the tests rely on an empty queue acting as Cancel, so the answer
 * lists decide which dialogs go through.
 */
#include "app/design_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/context.h"
#include "core/design_state.h"
#include "core/text_reader.h"
#include "files/design_file.h"
#include "support/file_size_limit.h"
#include "support/scripted_ui.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedUi;

class DesignCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps two runs of the test binary from sharing one
        // folder.
        dir_ = fs::temp_directory_path() / ("elemira_design_cmds_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        // ProgramDir ends in a slash. The Save As test uses it to show that a new design's dialog
        // does not open in the program folder.
        ctx_.ProgramDir = dir_.string() + "/";
        ctx_.WorkDir = ctx_.ProgramDir;
        // Every test starts from the start-up design, so its FilePath and flags are the ones a
        // fresh program has.
        ctx_.design = StartUpDesign();
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // A file that cannot be read gives "<missing>", so a comparison with expected contents fails
    // instead of touching an empty optional.
    std::string Read(const std::string& path) const { return ReadWholeFile(path).value_or("<missing>"); }
    void Put(const std::string& path, const std::string& bytes) const {
        // Binary mode writes "\r\n" as the two bytes given, so the reader sees exactly the text
        // the test built.
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    // A three-element design as the user would have after editing.
    void Edit() {
        // Element arrays are used from index 1 here, and the first element's spacing is 0.
        // LastSaved is set to an old value so a save can be seen replacing it, and Unsaved is set
        // so a save can be seen clearing it.
        Design& d = ctx_.design;
        d.ElementCount = 3;
        d.ElementLength[1] = 0.51f;
        d.ElementSpacing[1] = 0.0f;
        d.ElementDiameter[1] = 0.01f;
        d.ElementLength[2] = 0.47f;
        d.ElementSpacing[2] = 0.2f;
        d.ElementDiameter[2] = 0.012f;
        d.ElementLength[3] = 0.44f;
        d.ElementSpacing[3] = 0.45f;
        d.ElementDiameter[3] = 0.008f;
        d.Title = "Three, for 2 m";
        d.LastSaved = "01-01-1999";
        d.Unsaved = true;
    }
    // A design that differs from Edit()'s in title, count, lengths, frequency, gain and date, so
    // the tests can tell which one was read.
    static Design Other() {
        Design d = StartUpDesign();
        d.Title = "Other";
        d.ElementCount = 2;
        d.ElementLength[1] = 1.0f;
        d.ElementLength[2] = 0.9f;
        d.ElementSpacing[2] = 0.3f;
        d.ElementDiameter[1] = 0.02f;
        d.ElementDiameter[2] = 0.025f;
        d.FrequencyMHz = 50.0f;
        d.ResultGain = 4.0f;
        d.LastSaved = "03-04-2020";
        return d;
    }

    fs::path dir_;
    AppContext ctx_;
    ScriptedUi ui_;
};

TEST_F(DesignCommandsTest, SaveAsWritesTheFileWithTodaysDate) {
    Edit();
    ui_.fileAnswers = {Path("beam")};
    SaveDesignAs(ctx_, ui_);
    const std::string path = Path("beam.yag");
    EXPECT_EQ(ctx_.design.FilePath, path);
    EXPECT_FALSE(ctx_.design.Unsaved);
    EXPECT_EQ(ctx_.design.LastSaved, TodayText());
    EXPECT_EQ(Read(path), DesignFileText(ctx_.design));
    EXPECT_NE(Read(path).find("\r\n" + TodayText() + "\r\n"), std::string::npos);
    EXPECT_EQ(Read(path).find("01-01-1999"), std::string::npos);
    // After a successful save, no sibling with ".saving" appended is left in the folder.
    EXPECT_FALSE(fs::exists(path + ".saving"));
    EXPECT_NE(ui_.fileDialogs.at(0).initialDirectory, ctx_.ProgramDir);  // a new design: the home folder
    EXPECT_EQ(ui_.refreshCount, 1);
    EXPECT_TRUE(ui_.messages.empty());
    // Once saved, the dialog comes back in the design's folder.
    SaveDesignAs(ctx_, ui_);
    EXPECT_EQ(ui_.fileDialogs.at(1).initialDirectory, dir_.string());
}

// No file answer is queued, so the dialog is cancelled. The folder stays empty, yet the interface
// is still refreshed once.
TEST_F(DesignCommandsTest, SaveAsCancelledChangesNothing) {
    Edit();
    ctx_.design.FilePath = Path("kept.yag");
    SaveDesignAs(ctx_, ui_);
    EXPECT_EQ(ctx_.design.FilePath, Path("kept.yag"));
    EXPECT_TRUE(ctx_.design.Unsaved);
    EXPECT_EQ(ctx_.design.LastSaved, "01-01-1999");
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_EQ(ui_.refreshCount, 1);
}

TEST_F(DesignCommandsTest, TooFewElementsIsRefusedBeforeAnyDialog) {
    Edit();
    // A single element is refused by both Save As and Save with "Insufficient Data", before any
    // dialog opens, even though a path and an answer are ready.
    ctx_.design.ElementCount = 1;
    ctx_.design.FilePath = Path("x.yag");
    ui_.fileAnswers = {Path("y.yag")};
    SaveDesignAs(ctx_, ui_);
    SaveDesign(ctx_, ui_);
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{"Insufficient Data", "Insufficient Data"}));
    EXPECT_TRUE(ui_.fileDialogs.empty());
    EXPECT_TRUE(ctx_.design.Unsaved);
    EXPECT_TRUE(fs::is_empty(dir_));
}

// Save never opens a dialog. Without a path it only tells the user to use Save As, both for the
// start-up design and for a path cleared by hand.
TEST_F(DesignCommandsTest, SaveWithoutAFileAsksForSaveAs) {
    Edit();
    SaveDesign(ctx_, ui_);
    ctx_.design.FilePath = "";
    SaveDesign(ctx_, ui_);
    EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>{"Use Save AS", "Use Save AS"}));
    EXPECT_TRUE(ctx_.design.Unsaved);
    EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(DesignCommandsTest, SaveAfterOpenWritesToTheOpenedFile) {
    const std::string path = Path("other.yag");
    Put(path, DesignFileText(Other()));
    ui_.fileAnswers = {path};
    OpenDesign(ctx_, ui_);
    ASSERT_EQ(ctx_.design.FilePath, path);
    ctx_.design.ElementLength[2] = 0.95f;
    ctx_.design.Unsaved = true;
    SaveDesign(ctx_, ui_);
    EXPECT_FALSE(ctx_.design.Unsaved);
    EXPECT_EQ(ctx_.design.LastSaved, TodayText());
    // Save writes to the path Open set, with the edited length as " .95 ". The count of one dialog
    // shows Save asked for no name.
    EXPECT_NE(Read(path).find(" .95 "), std::string::npos);
    EXPECT_EQ(ui_.fileDialogs.size(), 1u) << "Save asks for no name";
}

TEST_F(DesignCommandsTest, FailedSaveKeepsTheOldFileAndTheUnsavedFlag) {
    Edit();
    const std::string path = Path("beam.yag");
    Put(path, "old contents");
    ctx_.design.FilePath = path;
    // A full disk makes the write fail for any user, root included, as a
    // read-only folder does for others.
    {
        // The cap of 16 bytes is far below the design text, so the write fails. It lasts only
        // inside the braces, so the reads below are unaffected.
        const FileSizeLimit full(16);
        SaveDesign(ctx_, ui_);
    }
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{" *** ERROR FILE NOT SAVED "});
    // A failed save must leave the previous contents whole and keep both the Unsaved flag and the
    // old date.
    EXPECT_EQ(Read(path), "old contents");
    EXPECT_TRUE(ctx_.design.Unsaved);
    EXPECT_EQ(ctx_.design.LastSaved, "01-01-1999");
    EXPECT_EQ(ui_.refreshCount, 1);
}

TEST_F(DesignCommandsTest, FailedSaveAsKeepsTheOldPath) {
    Edit();
    ctx_.design.FilePath = Path("kept.yag");
    // The folder does not exist, so the write fails, and FilePath must stay on the path held
    // before.
    ui_.fileAnswers = {Path("no/such/folder/beam.yag")};
    SaveDesignAs(ctx_, ui_);
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{" *** ERROR FILE NOT SAVED "});
    EXPECT_EQ(ctx_.design.FilePath, Path("kept.yag"));
    EXPECT_TRUE(ctx_.design.Unsaved);
    EXPECT_EQ(ctx_.design.LastSaved, "01-01-1999");
}

TEST_F(DesignCommandsTest, SaveIntoAReadOnlyFolder) {
    // Root ignores folder permissions, so the save would succeed and the test would prove nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the full-disk test covers this";
    Edit();
    const fs::path locked = dir_ / "locked";
    fs::create_directory(locked);
    const std::string path = (locked / "beam.yag").string();
    Put(path, "old contents");
    // Only the folder loses write permission; the file inside keeps its own. The save must still
    // fail and leave the old contents.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    ctx_.design.FilePath = path;
    SaveDesign(ctx_, ui_);
    // Write permission is given back so that TearDown's remove_all can delete the folder.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_EQ(ui_.LastMessage(), " *** ERROR FILE NOT SAVED ");
    EXPECT_EQ(Read(path), "old contents");
    EXPECT_TRUE(ctx_.design.Unsaved);
}

TEST_F(DesignCommandsTest, OpenReadsTheFileAndKeepsTheCarriedOverFields) {
    Edit();
    ctx_.design.Unsaved = false;
    ctx_.design.MatchType = "GAMMA";
    ctx_.design.MatchParam1 = 0.12f;
    ctx_.design.LineImpedance = 50.0f;
    ctx_.design.BoomDiameter = 0.025f;
    ctx_.design.BoomCorrectionFactor = 0.7f;
    ctx_.design.ResultEfficiency = 97.0f;
    ctx_.design.ResultModel = "Classic";
    const std::string path = Path("other.yag");
    Put(path, DesignFileText(Other()));
    ui_.fileAnswers = {path};
    // Open replaces what the file holds. Of the fields the file does not hold, it keeps the match
    // parameter, line impedance and efficiency, clears the match type, and sets the model to
    // "NONE".
    OpenDesign(ctx_, ui_);

    const Design& d = ctx_.design;
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_EQ(d.Title, "Other");
    EXPECT_EQ(d.LastSaved, "03-04-2020");
    EXPECT_EQ(d.ElementCount, 2);
    EXPECT_EQ(d.ElementLength[2], 0.9f);
    EXPECT_EQ(d.ElementLength[3], 0.0f) << "entries of the old design are cleared";
    EXPECT_EQ(d.FrequencyMHz, 50.0f);
    EXPECT_EQ(d.ResultGain, 4.0f);
    EXPECT_EQ(d.ResultModel, "NONE");
    EXPECT_EQ(d.FilePath, path);
    EXPECT_FALSE(d.Unsaved);
    EXPECT_EQ(d.MatchType, "");
    EXPECT_EQ(d.MatchParam1, 0.12f);
    EXPECT_EQ(d.LineImpedance, 50.0f);
    EXPECT_EQ(d.ResultEfficiency, 97.0f);
    // The boom correction belonged to the design held before: the lengths
    // of the file are shown as they are.
    EXPECT_EQ(d.BoomDiameter, 0.0f);
    EXPECT_EQ(d.BoomCorrectionFactor, 1.0f);
    EXPECT_EQ(d.DisplayedLength(2), 0.9f);
    // ScaleDiameter becomes the largest element diameter read: the larger of 0.02 and 0.025 gives
    // 0.025.
    EXPECT_EQ(d.ScaleDiameter, 0.025f);
    EXPECT_EQ(ui_.refreshCount, 1);
}

TEST_F(DesignCommandsTest, OpenWithUnsavedChangesAsksFirst) {
    Edit();
    ctx_.design.MatchType = "TEE";
    const Design before = ctx_.design;
    const std::string path = Path("other.yag");
    Put(path, DesignFileText(Other()));
    ui_.fileAnswers = {path};
    ui_.messageAnswers = {MessageAnswer::Cancel};
    // With Unsaved set, Open first asks Ok/Cancel. Cancel stops before the file dialog and leaves
    // the design, match type included, as it was.
    OpenDesign(ctx_, ui_);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "Data not saved, Do you wish to continue?");
    EXPECT_EQ(ui_.messages[0].buttons, MessageButtons::OkCancel);
    EXPECT_TRUE(ui_.fileDialogs.empty());
    EXPECT_EQ(ctx_.design.MatchType, "TEE");
    EXPECT_EQ(ctx_.design.Title, before.Title);

    // Ok lets the queued file answer through, so the file replaces the design and the flag is
    // cleared.
    ui_.messageAnswers = {MessageAnswer::Ok};
    OpenDesign(ctx_, ui_);
    EXPECT_EQ(ctx_.design.Title, "Other");
    EXPECT_FALSE(ctx_.design.Unsaved);
}

TEST_F(DesignCommandsTest, OpenCancelledDropsOnlyTheMatch) {
    Edit();
    ctx_.design.MatchType = "GAMMA";
    ctx_.design.ScaleDiameter = 0.5f;
    OpenDesign(ctx_, ui_);  // Ok to discard is not asked for: the queue answers Cancel
    EXPECT_EQ(ctx_.design.MatchType, "GAMMA");
    ctx_.design.Unsaved = false;
    // Nothing is unsaved now, so the file dialog opens and is cancelled. Even so, the match type
    // is dropped and ScaleDiameter is taken again from the held elements: the largest of 0.01,
    // 0.012 and 0.008 is 0.012.
    OpenDesign(ctx_, ui_);
    EXPECT_EQ(ui_.fileDialogs.size(), 1u);
    EXPECT_EQ(ctx_.design.MatchType, "");
    EXPECT_EQ(ctx_.design.Title, "Three, for 2 m");
    EXPECT_EQ(ctx_.design.ElementCount, 3);
    EXPECT_FALSE(ctx_.design.Unsaved);
    EXPECT_EQ(ctx_.design.ScaleDiameter, 0.012f);
}

TEST_F(DesignCommandsTest, OpenRefusesBadFilesAndKeepsAsking) {
    Edit();
    ctx_.design.Unsaved = false;
    const std::string notOurs = Path("notes.txt");
    const std::string shortFile = Path("short.yag");
    const std::string good = Path("other.yag");
    const std::string countOneShort = Path("count.yag");
    Put(notOurs, "Dear diary\r\n");
    const std::string full = DesignFileText(Other());
    Put(shortFile, full.substr(0, full.size() - 12));
    Put(good, full);
    // The count edited one lower by hand, every element line left in place.
    std::string oneShort = full;
    // Element count 2 is written as " 2 " between CRLFs. It is replaced by 1 while all element
    // lines stay in place.
    const std::string countLine = "\r\n " + std::to_string(Other().ElementCount) + " \r\n";
    oneShort.replace(oneShort.find(countLine), countLine.size(),
                     "\r\n " + std::to_string(Other().ElementCount - 1) + " \r\n");
    Put(countOneShort, oneShort);
    // A damaged design file, a bad number in it and the count of it all
    // say what is wrong, with the line, before the dialog comes back.
    const std::string badNumber = Path("number.yag");
    // Adding 2 skips the leading CRLF, so the three characters " 2 " of the count line become "
    // 2x".
    Put(badNumber, std::string(full).replace(full.find("\r\n 2 \r\n") + 2, 3, " 2x"));
    const std::string tooMany = Path("many.yag");
    // A count of 25 is one above the 0 to 24 the message allows.
    Put(tooMany, std::string(full).replace(full.find("\r\n 2 \r\n") + 2, 3, " 25"));
    // One answer per dialog. Each refused file adds its message and brings the dialog back, until
    // the good file ends the loop.
    ui_.fileAnswers = {notOurs, shortFile, badNumber, tooMany, countOneShort, good};
    OpenDesign(ctx_, ui_);
    const std::string cannot = "Cannot read the design file ";
    EXPECT_EQ(ui_.MessageTexts(),
              (std::vector<std::string>{
                  "Not a ELEMIRA file try again. ",
                  cannot + shortFile + ": line 12 does not hold a number where one belongs",
                  cannot + badNumber + ": line 10 does not hold a number where one belongs",
                  cannot + tooMany + ": line 10 gives 25 elements (0 to 24 allowed)",
                  "Not a ELEMIRA file try again. \n" + cannot + countOneShort +
                      ": numbers follow the frequency on line 12: the element count does not match the element lines",
              }));
    // Six answers give six dialogs, and the last, good file is the design now held, with its path.
    EXPECT_EQ(ui_.fileDialogs.size(), 6u);
    EXPECT_EQ(ctx_.design.Title, "Other");
    EXPECT_EQ(ctx_.design.FilePath, good);
}

TEST_F(DesignCommandsTest, RefusedFileLeavesTheHeldDesignUntouched) {
    Edit();
    ctx_.design.Unsaved = false;
    ctx_.design.FilePath = Path("mine.yag");
    const Design before = ctx_.design;
    const std::string shortFile = Path("short.yag");
    const std::string full = DesignFileText(Other());
    // Adding 7 keeps the CRLF, " 2 " and the following CRLF, so the file stops right after the
    // count line.
    Put(shortFile, full.substr(0, full.find("\r\n 2 \r\n") + 7));  // ends after the element count
    ui_.fileAnswers = {shortFile};
    OpenDesign(ctx_, ui_);
    // The second dialog finds the answer queue empty and is cancelled.
    EXPECT_EQ(ui_.fileDialogs.size(), 2u) << "the dialog comes back after a damaged file";
    EXPECT_EQ(ui_.MessageTexts(), std::vector<std::string>{"Cannot read the design file " + shortFile +
                                                           ": the file ends early"});
    const Design& d = ctx_.design;
    EXPECT_EQ(d.Title, before.Title);
    EXPECT_EQ(d.LastSaved, before.LastSaved);
    EXPECT_EQ(d.ElementCount, before.ElementCount);
    EXPECT_EQ(d.ElementLength, before.ElementLength);
    EXPECT_EQ(d.ElementSpacing, before.ElementSpacing);
    EXPECT_EQ(d.FrequencyMHz, before.FrequencyMHz);
    EXPECT_EQ(d.FilePath, before.FilePath);
    // No refresh, unlike a cancelled Save As: nothing was opened or saved.
    EXPECT_EQ(ui_.refreshCount, 0);
}

// "elemira FILE.yag": the file named at start-up is opened as File, Open
// opens a chosen one, and every file that cannot be opened says why.
TEST_F(DesignCommandsTest, OpenDesignFileOpensOrSaysWhy) {
    const std::string good = Path("other.yag");
    Put(good, DesignFileText(Other()));
    // OpenDesignFile reads the named path with no dialog, reports success as a bool, and refreshes
    // once.
    EXPECT_TRUE(OpenDesignFile(ctx_, ui_, good));
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_TRUE(ui_.fileDialogs.empty());
    EXPECT_EQ(ctx_.design.Title, "Other");
    EXPECT_EQ(ctx_.design.FilePath, good);
    EXPECT_FALSE(ctx_.design.Unsaved);
    EXPECT_EQ(ui_.refreshCount, 1);

    const Design held = ctx_.design;
    struct Case {
        const char* name;
        std::string bytes;  // "" writes no file at all
        std::string message;
    };
    const std::string text = DesignFileText(Other());
    const Case cases[] = {
        {"notes.yag", "shopping list\r\n", "Not a ELEMIRA file try again. "},
        {"cut.yag", text.substr(0, text.size() / 2), "Cannot read the design file "},
        {"missing.yag", "", "Cannot read the design file "},
    };
    for (const Case& c : cases) {
        ui_.messages.clear();
        // An empty byte string writes nothing, so "missing.yag" does not exist when it is opened.
        if (!c.bytes.empty()) Put(Path(c.name), c.bytes);
        EXPECT_FALSE(OpenDesignFile(ctx_, ui_, Path(c.name))) << c.name;
        ASSERT_EQ(ui_.messages.size(), 1u) << c.name;
        // rfind at position 0 tests only that the message starts with the expected text. The file
        // name and reason may follow.
        EXPECT_EQ(ui_.messages[0].text.rfind(c.message, 0), 0u) << ui_.messages[0].text;
        EXPECT_EQ(ctx_.design.FilePath, held.FilePath) << c.name;
        EXPECT_EQ(ctx_.design.Title, held.Title) << c.name;
    }
    EXPECT_TRUE(ui_.fileDialogs.empty());
}

}  // namespace
}  // namespace elemira
