// The engine's private folder: one of its own per process, never shared, and
// gone with the last copy of its owner.
#include "core/private_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace elemira {
namespace {

namespace fs = std::filesystem;

class PrivateFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TMPDIR");
        oldTmp_ = old != nullptr ? old : "";
        hadTmp_ = old != nullptr;
        std::string pattern = (fs::temp_directory_path() / "elemira-pf-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        setenv("TMPDIR", base_.c_str(), 1);
    }
    void TearDown() override {
        if (hadTmp_)
            setenv("TMPDIR", oldTmp_.c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::remove_all(base_);
    }
    std::string base_;
    std::string oldTmp_;
    bool hadTmp_ = false;
};

TEST_F(PrivateFolderTest, EachFolderIsNewUnderTmpdirAndOnlyOurs) {
    const PrivateFolder a = PrivateFolder::Make("elemira");
    const PrivateFolder b = PrivateFolder::Make("elemira");
    ASSERT_FALSE(a.Path().empty()) << a.Problem();
    ASSERT_FALSE(b.Path().empty()) << b.Problem();
    EXPECT_NE(a.Path(), b.Path());
    EXPECT_EQ(a.Path().rfind(base_ + "/elemira-", 0), 0u);
    EXPECT_EQ(a.Path().back(), '/');
    struct stat info {};
    ASSERT_EQ(stat(a.Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(PrivateFolderTest, RemovedWithItsFilesWhenTheLastCopyGoes) {
    std::string path;
    {
        PrivateFolder copy;
        {
            const PrivateFolder folder = PrivateFolder::Make("elemira");
            path = folder.Path();
            std::ofstream(path + "sxinfil.nec") << "deck";
            copy = folder;
        }
        EXPECT_TRUE(fs::exists(path + "sxinfil.nec"));
    }
    EXPECT_FALSE(fs::exists(path));
    // A borrowed folder belongs to someone else and stays.
    { const PrivateFolder borrowed = PrivateFolder::Borrow(base_); EXPECT_EQ(borrowed.Path(), base_ + "/"); }
    EXPECT_TRUE(fs::exists(base_));
}

TEST_F(PrivateFolderTest, NoFolderAndTheReasonWhenNoneCanBeMade) {
    setenv("TMPDIR", (base_ + "/missing").c_str(), 1);
    const PrivateFolder folder = PrivateFolder::Make("elemira");
    EXPECT_EQ(folder.Path(), "");
    EXPECT_EQ(folder.Problem(), "cannot make a folder in " + base_ + "/missing: No such file or directory");
}

// Made by the first use, once, whichever copy asks; the hook hears of it
// once; nothing is made or removed when nobody asks.
TEST_F(PrivateFolderTest, OnFirstUseMakesTheFolderOnlyWhenAsked) {
    std::vector<std::string> heard;
    std::string path;
    {
        const PrivateFolder folder =
            PrivateFolder::OnFirstUse("elemira", [&heard](const std::string& p) { heard.push_back(p); });
        const PrivateFolder copy = folder;
        EXPECT_TRUE(fs::is_empty(base_));
        EXPECT_EQ(folder.MadePath(), "");
        path = copy.Path();
        ASSERT_FALSE(path.empty()) << copy.Problem();
        EXPECT_EQ(path.rfind(base_ + "/elemira-", 0), 0u);
        EXPECT_EQ(folder.Path(), path);
        EXPECT_EQ(folder.MadePath(), path);
        EXPECT_EQ(heard, std::vector<std::string>{path});
        EXPECT_TRUE(fs::is_directory(path));
    }
    EXPECT_FALSE(fs::exists(path));
    {
        const PrivateFolder unused = PrivateFolder::OnFirstUse("elemira");
        EXPECT_EQ(unused.MadePath(), "");
    }
    EXPECT_TRUE(fs::is_empty(base_));
    // When it cannot be made, every copy says why, and asking again does not retry.
    setenv("TMPDIR", (base_ + "/missing").c_str(), 1);
    const PrivateFolder failed = PrivateFolder::OnFirstUse("elemira", [&heard](const std::string& p) { heard.push_back(p); });
    EXPECT_EQ(failed.Path(), "");
    EXPECT_EQ(failed.Problem(), "cannot make a folder in " + base_ + "/missing: No such file or directory");
    fs::create_directories(base_ + "/missing");
    EXPECT_EQ(failed.Path(), "");
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace elemira
