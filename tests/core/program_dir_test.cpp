#include "core/program_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>


namespace elemira {
namespace {

namespace fs = std::filesystem;

class ProgramDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = fs::current_path();
        root_ = fs::temp_directory_path() / ("elemira_program_dir_" + std::to_string(::getpid()));
        fs::create_directories(root_);
    }
    void TearDown() override {
        fs::current_path(saved_);
        fs::remove_all(root_);
    }
    fs::path saved_;
    fs::path root_;
};

TEST_F(ProgramDirTest, TrailingSlash) {
    EXPECT_EQ(WithTrailingSlash("/a/b"), "/a/b/");
    EXPECT_EQ(WithTrailingSlash("/a/b/"), "/a/b/");
    EXPECT_EQ(WithTrailingSlash(""), "");
}

TEST_F(ProgramDirTest, ExecutableDirHoldsThisTestProgram) {
    const std::string dir = ExecutableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(fs::exists(dir + "test_core"));
}

TEST_F(ProgramDirTest, WritableProgramFolderIsTheWorkFolder) {
    const std::string program = (root_ / "prog").string();
    fs::create_directories(program);
    const ProgramDirs ctx = SetUpProgramDirs(program, (root_ / "data").string());
    EXPECT_EQ(ctx.ProgramDir, program + "/");
    EXPECT_EQ(ctx.WorkDir, program + "/");
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(program));
    EXPECT_FALSE(fs::exists(root_ / "data"));
    // The write probe leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(program));
}

TEST_F(ProgramDirTest, UnwritableProgramFolderFallsBackToTheUserDataFolder) {
    // A folder that does not exist cannot be written, whoever runs the test.
    const std::string program = (root_ / "missing" / "prog").string();
    const std::string data = (root_ / "share" / "elemira").string();
    const ProgramDirs ctx = SetUpProgramDirs(program, data);
    EXPECT_EQ(ctx.ProgramDir, program + "/");
    EXPECT_EQ(ctx.WorkDir, data + "/");
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(data));
}

TEST_F(ProgramDirTest, UserDataDirFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv("XDG_DATA_HOME", "/some/where", 1);
    EXPECT_EQ(UserDataDir(), "/some/where/elemira/");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        EXPECT_EQ(UserDataDir(), WithTrailingSlash(home) + ".local/share/elemira/");
    }
    if (saved)
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST_F(ProgramDirTest, WritableProbe) {
    EXPECT_TRUE(IsWritableDir(root_.string()));
    EXPECT_FALSE(IsWritableDir((root_ / "nope").string()));
    EXPECT_FALSE(IsWritableDir(""));
    std::ofstream(root_ / "file") << "x";
    EXPECT_FALSE(IsWritableDir((root_ / "file").string()));
    // A folder without write permission: refused to a user, not to root,
    // who may write there all the same.
    fs::create_directories(root_ / "locked");
    fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(IsWritableDir((root_ / "locked").string()), ::geteuid() == 0);
    fs::permissions(root_ / "locked", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(root_ / "locked"));
}

}  // namespace
}  // namespace elemira
