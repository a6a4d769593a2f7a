#include "files/file_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "support/scripted_ui.h"

namespace elemira {
namespace {

using testing::ScriptedUi;
using Filters = std::vector<std::pair<std::string, std::string>>;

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
        const std::string programDir = "/opt/elemira/";
        ScriptedUi ui;
        EXPECT_EQ(c.entry(ui, programDir), "") << c.title << ": Cancel gives an empty answer";
        ASSERT_EQ(ui.fileDialogs.size(), 1u);
        const FileDialogSpec& s = ui.fileDialogs[0];
        EXPECT_EQ(s.kind, c.kind) << c.title;
        EXPECT_EQ(s.title, c.title);
        EXPECT_EQ(s.filters, c.filters) << c.title;
        EXPECT_EQ(s.defaultExtension, c.extension) << c.title;
        EXPECT_EQ(s.initialDirectory, "/opt/elemira/") << c.title;
        EXPECT_EQ(s.overwritePrompt, c.overwrite) << c.title;
        EXPECT_EQ(s.mustExist, c.mustExist) << c.title;
    }
}

TEST(FileDialogs, SaveDialogsAddTheirExtension) {
    const std::string programDir;
    ScriptedUi ui;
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
    std::ofstream(there) << "x";
    const std::string programDir;
    ScriptedUi ui;
    ui.fileAnswers = {(dir / "missing.yag").string(), there + std::string(1, '\0') + "junk", (dir / "there").string()};
    EXPECT_EQ(OpenDesignDialog(ui, programDir), "");
    EXPECT_EQ(OpenDesignDialog(ui, programDir), there);
    EXPECT_EQ(OpenDesignDialog(ui, programDir), "") << "no extension is added when opening";
    std::filesystem::remove_all(dir);
}

TEST(FileDialogs, GeneralRoutineDefaultsToTheCurrentDirectory) {
    ScriptedUi ui;
    FileDialogSpec spec;
    spec.title = "t";
    EXPECT_EQ(ShowFileDialog(ui, spec), "");
    ASSERT_EQ(ui.fileDialogs.size(), 1u);
    EXPECT_EQ(ui.fileDialogs[0].initialDirectory, std::filesystem::current_path().string());
}

}  // namespace
}  // namespace elemira
