// Names a file may not be written under (a folder, a device, a pipe, links
// in a loop), and the links in a shared folder that are not followed:
// another user's link in a sticky folder anyone may write (/tmp) could name
// this user's own files.
#include "core/output_path.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/text_file_writer.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;

class OutputPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "elemira-output-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir_;
};

TEST_F(OutputPathTest, RefusesWhatCannotBecomeAPlainFile) {
    fs::create_directory(dir_ / "folder");
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    fs::create_symlink("folder", dir_ / "to-folder");
    fs::create_symlink("/dev/null", dir_ / "to-null");
    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    std::ofstream(Path("old.yag")) << "old";
    fs::create_symlink("old.yag", dir_ / "to-old");
    fs::create_symlink("new.yag", dir_ / "dangling");
    const struct {
        std::string path;
        const char* problem;  // "" when a file may be written there
    } cases[] = {
        {"", "no file name was given"},
        {Path("folder"), "it is a folder"},
        {Path("folder/"), "it names a folder"},
        {Path("new/"), "it names a folder"},
        {Path("to-folder"), "it is a folder"},
        {"/dev/null", "it is not a plain file (a device, a pipe or a socket)"},
        {Path("to-null"), "it is not a plain file (a device, a pipe or a socket)"},
        {Path("pipe"), "it is not a plain file (a device, a pipe or a socket)"},
        {Path("loop-a"), "its symbolic links go round in a loop"},
        {Path("old.yag"), ""},
        {Path("new.yag"), ""},
        {Path("to-old"), ""},
        {Path("dangling"), ""},
        {Path("folder/new.yag"), ""},
        // A missing folder on the way is the write's to report.
        {Path("no/such/folder/new.yag"), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(OutputPathProblem(c.path).value_or(""), c.problem);
        if (c.problem[0] != '\0') { EXPECT_FALSE(WriteTextFile(c.path, "new")); }
    }
    EXPECT_EQ(Read(Path("old.yag")), "old");
}

// The rule needs a second user, and only root can give a link away.
class SharedFolderLinks : public OutputPathTest {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user needs root";
        const passwd* other = ::getpwnam("nobody");
        if (other == nullptr) GTEST_SKIP() << "no user 'nobody' to own the links";
        other_ = other->pw_uid;
        OutputPathTest::SetUp();
    }
    // A link at name, owned by uid.
    void Link(const std::string& target, const std::string& name, uid_t uid) const {
        fs::create_symlink(target, name);
        ASSERT_EQ(::lchown(name.c_str(), uid, uid == 0 ? 0 : static_cast<gid_t>(-1)), 0);
    }
    uid_t other_ = 0;
};

TEST_F(SharedFolderLinks, AnotherUsersLinkInAStickyFolderAnyoneMayWriteIsNotFollowed) {
    // The victim's file, and the folders the links stand in.
    const std::string victim = Path("bashrc");
    std::ofstream(victim) << "mine";
    fs::create_directory(dir_ / "sticky");
    fs::permissions(dir_ / "sticky", fs::perms::all | fs::perms::sticky_bit);
    fs::create_directory(dir_ / "open");
    fs::permissions(dir_ / "open", fs::perms::all);
    fs::create_directory(dir_ / "theirs");
    ASSERT_EQ(::chown(Path("theirs").c_str(), other_, static_cast<gid_t>(-1)), 0);
    fs::permissions(dir_ / "theirs", fs::perms::all | fs::perms::sticky_bit);

    const struct {
        std::string link;
        uid_t owner;
        bool followed;
        const char* why;
    } cases[] = {
        {Path("sticky/trap"), other_, false, "another user's link in a sticky folder anyone may write"},
        {Path("sticky/mine"), 0, true, "the writer's own link"},
        {Path("open/other"), other_, true, "a folder anyone may write but not sticky"},
        {Path("theirs/link"), other_, true, "the folder's owner owns the link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::ofstream(victim) << "mine";
        Link(victim, c.link, c.owner);
        EXPECT_EQ(MayFollowLink(c.link), c.followed);
        EXPECT_EQ(OutputPathProblem(c.link).has_value(), !c.followed);
        EXPECT_EQ(WriteTextFile(c.link, "written through " + c.link), c.followed);
        EXPECT_EQ(Read(victim), c.followed ? "written through " + c.link : std::string("mine"));
        EXPECT_TRUE(fs::is_symlink(c.link));
    }
    EXPECT_EQ(OutputPathProblem(Path("sticky/trap")).value_or(""),
              "it is another user's symbolic link in a shared folder, which is not followed");
    // A chain is judged link by link: the writer's own link to the trap.
    Link(victim, Path("sticky/trap2"), other_);
    Link(Path("sticky/trap2"), Path("own-chain"), 0);
    std::ofstream(victim) << "mine";
    EXPECT_FALSE(WriteTextFile(Path("own-chain"), "through the chain"));
    EXPECT_EQ(Read(victim), "mine");
    // Nothing is left in the shared folder by a refused write.
    for (const auto& entry : fs::directory_iterator(dir_ / "sticky"))
        EXPECT_TRUE(fs::is_symlink(entry.symlink_status())) << entry.path();
}

}  // namespace
}  // namespace elemira
