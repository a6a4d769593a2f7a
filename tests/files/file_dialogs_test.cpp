/*
 * Checks the file-dialog helpers against a ScriptedUi, which records each FileDialogSpec it is
 * shown in fileDialogs and replies from the queue in fileAnswers. With nothing queued, each entry
 * point here returns an empty string, which the tests read as Cancel. The entry points take a
 * start folder, usually from DialogStartFolder. That lets one test cover how each dialog is
 * described and another cover how the folder is chosen from the design's path and HOME. The rest
 * cover what happens to an answer afterwards: an extension is added on save, and on open a missing
 * file is refused and the path is cut at a NUL.
 */
#include "files/file_dialogs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::ScriptedUi;
using Filters = std::vector<std::pair<std::string, std::string>>;

// Only the last path component is searched for a dot, and any existing extension is kept, even one
// that differs from the default. An empty extension, or an empty path, leaves the input as it is.
TEST(WithDefaultExtension, AppendsOnlyToANameWithoutOne) {
    EXPECT_EQ(WithDefaultExtension("/d/beam", ".yag"), "/d/beam.yag");
    EXPECT_EQ(WithDefaultExtension("/d/beam", ".csv"), "/d/beam.csv");
    EXPECT_EQ(WithDefaultExtension("beam", ".nec"), "beam.nec");
    EXPECT_EQ(WithDefaultExtension("/d/beam.yag", ".yag"), "/d/beam.yag");
    EXPECT_EQ(WithDefaultExtension("/d/beam.txt", ".yag"), "/d/beam.txt");
    EXPECT_EQ(WithDefaultExtension("/d.x/beam", ".yag"), "/d.x/beam.yag");  // a dot in the folder does not count
    EXPECT_EQ(WithDefaultExtension("/d/beam", ""), "/d/beam");
    EXPECT_EQ(WithDefaultExtension("", ".yag"), "");
}

// One row per entry point: a pointer to the function under test, plus the value it must put in
// each FileDialogSpec field it fills. overwrite and mustExist are the two flags that set the save
// dialogs apart from the open dialog.
struct EntryCase {
    std::string (*entry)(UserInterface&, const std::string&);
    FileDialogSpec::Kind kind;
    const char* title;
    Filters filters;
    const char* extension;
    bool overwrite;
    bool mustExist;
};

TEST(FileDialogs, EachEntryPointDescribesItsDialog) {
    const Filters yag = {{"Yagi files (*.yag)", "*.yag"}, {"Text files (*.txt)", "*.txt"}, {"Any files (*.*)", "*.*"}};
    // The open dialog expects an empty defaultExtension, which fits the later check that nothing
    // is appended to a name when opening.
    const EntryCase cases[] = {
        {SaveCsvDialog, FileDialogSpec::Kind::Save, "Choose a File to export to ...",
         {{"CSV files (*.csv)", "*.csv"}, {"Text files (*.txt)", "*.txt"}, {"Any files (*.*)", "*.*"}}, ".csv", true,
         false},
        {SaveDesignDialog, FileDialogSpec::Kind::Save, "Choose a File to save as ...", yag, ".yag", true, false},
        {OpenDesignDialog, FileDialogSpec::Kind::Open, "Open a Yagi file ...", yag, "", false, true},
        {SaveNecDialog, FileDialogSpec::Kind::Save, "Choose a File to export to ...",
         {{"Nec files (*.nec)", "*.nec"}, {"Text files (*.txt)", "*.txt"}, {"Any files (*.*)", "*.*"}}, ".nec", true,
         false},
    };
    for (const auto& c : cases) {
        // /tmp exists, so the folder of /tmp/beam.yag is the start folder, and every spec must
        // carry "/tmp" unchanged as its initialDirectory.
        const std::string folder = DialogStartFolder("/tmp/beam.yag");
        // A fresh ScriptedUi for each row, so fileDialogs holds only the one spec that this entry
        // point produced.
        ScriptedUi ui;
        EXPECT_EQ(c.entry(ui, folder), "") << c.title << ": Cancel gives an empty answer";
        // ASSERT rather than EXPECT, because the next line reads fileDialogs[0] and must not run
        // on an empty list.
        ASSERT_EQ(ui.fileDialogs.size(), 1u);
        const FileDialogSpec& s = ui.fileDialogs[0];
        EXPECT_EQ(s.kind, c.kind) << c.title;
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.filters, c.filters) << c.title;
        EXPECT_EQ(s.defaultExtension, c.extension) << c.title;
        EXPECT_EQ(s.initialDirectory, "/tmp") << c.title;
        EXPECT_EQ(s.overwritePrompt, c.overwrite) << c.title;
        EXPECT_EQ(s.mustExist, c.mustExist) << c.title;
    }
}

// The dialogs start where the user keeps the design, else in his home
// folder; never in the program folder, which an installed program cannot
// write.
TEST(FileDialogs, StartInTheDesignsFolderElseAtHome) {
    // The scratch root carries the process id, so runs at the same time do not share folders; it
    // is removed at the end of the test.
    const auto root = std::filesystem::temp_directory_path() / ("elemira_start_" + std::to_string(::getpid()));
    const auto home = root / "home";
    const auto designs = root / "designs";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(designs);
    // Both the value of HOME and whether it was set at all are saved, so the end of the test can
    // restore it or unset it again.
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);

    // Only an existing folder taken from a file path is used. The "NONE" path, an empty path, a
    // removed folder and a bare file name all fall back to the home folder set above.
    struct Case {
        std::string filePath;
        std::string start;
    } const cases[] = {
        {(designs / "beam.yag").string(), designs.string()},
        {"NONE", home.string()},  // a new design
        {"", home.string()},
        {(root / "gone" / "beam.yag").string(), home.string()},  // its folder was removed
        {"beam.yag", home.string()},                             // no folder to go by
    };
    for (const Case& c : cases) {
        const std::string folder = DialogStartFolder(c.filePath);
        // All four spec builders receive the same folder, so each must report the same start.
        for (const FileDialogSpec& spec : {SaveCsvDialogSpec(folder), SaveDesignDialogSpec(folder),
                                           OpenDesignDialogSpec(folder), SaveNecDialogSpec(folder)})
            EXPECT_EQ(spec.initialDirectory, c.start) << c.filePath << ": " << spec.title;
    }

    // HOME goes back to its saved value, or is unset if it was not set before, so the change does
    // not outlive this test.
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
    else ::unsetenv("HOME");
    std::filesystem::remove_all(root);
}

TEST(FileDialogs, SaveDialogsAddTheirExtension) {
    // An empty programDir: here only the answer decides the result.
    const std::string programDir;
    ScriptedUi ui;
    // One answer is taken per dialog call, in order. The last answer already ends in .txt, so the
    // design dialog keeps it and does not append .yag.
    ui.fileAnswers = {"/tmp/beam", "/tmp/data", "/tmp/deck", "/tmp/beam.txt"};
    EXPECT_EQ(SaveDesignDialog(ui, programDir), "/tmp/beam.yag");
    EXPECT_EQ(SaveCsvDialog(ui, programDir), "/tmp/data.csv");
    EXPECT_EQ(SaveNecDialog(ui, programDir), "/tmp/deck.nec");
    EXPECT_EQ(SaveDesignDialog(ui, programDir), "/tmp/beam.txt");
}

TEST(FileDialogs, OpenRefusesAMissingFileAndCutsAtNul) {
    const auto dir = std::filesystem::temp_directory_path() / ("elemira_dialogs_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string there = (dir / "there.yag").string();
    // Writes a one-byte file so that there.yag exists when the open dialog checks that the file
    // must exist.
    std::ofstream(there) << "x";
    const std::string programDir;
    ScriptedUi ui;
    // First a missing file, which gives "". Then an existing path followed by a NUL and junk,
    // which is cut at the NUL back to that file. Then a name without an extension, which is not
    // completed to there.yag and so counts as missing.
    ui.fileAnswers = {(dir / "missing.yag").string(), there + std::string(1, '\0') + "junk", (dir / "there").string()};
    EXPECT_EQ(OpenDesignDialog(ui, programDir), "");
    EXPECT_EQ(OpenDesignDialog(ui, programDir), there);
    EXPECT_EQ(OpenDesignDialog(ui, programDir), "") << "no extension is added when opening";
    std::filesystem::remove_all(dir);
}

TEST(FileDialogs, GeneralRoutineDefaultsToTheCurrentDirectory) {
    ScriptedUi ui;
    // A default spec with only a title set: its empty initialDirectory must be replaced by the
    // process's current directory before the interface sees it.
    FileDialogSpec spec;
    spec.title = "t";
    EXPECT_EQ(ShowFileDialog(ui, spec), "");
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].initialDirectory, std::filesystem::current_path().string());
}

}  // namespace
}  // namespace elemira
