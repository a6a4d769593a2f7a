// The whole-file writer: the old file survives every failure, nothing is
// left behind, permissions stay, links are written through, and two writers
// at once never mix their bytes.
#include "core/text_file_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_size_limit.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;

class TextFileWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "elemira-writer-XXXXXX").string();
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
    static void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // Every name in the folder: a temporary file left over shows up here.
    std::vector<std::string> Names(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static mode_t Mode(const std::string& path) {
        struct stat s {};
        stat(path.c_str(), &s);
        return s.st_mode & 07777;
    }

    fs::path dir_;
};

TEST_F(TextFileWriterTest, ReplacesTheFileAndLeavesNothingElse) {
    const std::string path = Path("beam.yag");
    Put(path, "old");
    ASSERT_TRUE(WriteTextFile(path, "new contents\r\n"));
    EXPECT_EQ(Read(path), "new contents\r\n");
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"beam.yag"});
}

TEST_F(TextFileWriterTest, KeepsTheOldFilePermissionsAndGivesANewFileTheUsualOnes) {
    const std::string kept = Path("kept.csv");
    Put(kept, "old");
    chmod(kept.c_str(), 0640);
    ASSERT_TRUE(WriteTextFile(kept, "new"));
    EXPECT_EQ(Mode(kept), 0640u);

    // mkstemp makes 0600; a new file must get what the umask allows.
    const mode_t mask = umask(022);
    const std::string fresh = Path("fresh.csv");
    ASSERT_TRUE(WriteTextFile(fresh, "new"));
    umask(mask);
    EXPECT_EQ(Mode(fresh), 0644u);
}

TEST_F(TextFileWriterTest, WritesThroughSymbolicLinks) {
    fs::create_directory(dir_ / "real");
    const std::string real = Path("real/beam.yag");
    Put(real, "old");
    // A relative link in another folder, and a link to that link.
    fs::create_symlink("real/beam.yag", dir_ / "link.yag");
    fs::create_symlink("link.yag", dir_ / "link2.yag");
    ASSERT_TRUE(WriteTextFile(Path("link2.yag"), "new"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.yag"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "link2.yag"));
    EXPECT_EQ(Read(real), "new");
    EXPECT_EQ(Names(dir_ / "real"), std::vector<std::string>{"beam.yag"});

    // A dangling link names the file to create.
    fs::create_symlink("real/new.yag", dir_ / "dangling.yag");
    ASSERT_TRUE(WriteTextFile(Path("dangling.yag"), "made"));
    EXPECT_EQ(Read(Path("real/new.yag")), "made");
    EXPECT_TRUE(fs::is_symlink(dir_ / "dangling.yag"));
}

TEST_F(TextFileWriterTest, AFullDiskKeepsTheOldFile) {
    const std::string path = Path("beam.yag");
    Put(path, "old contents");
    {
        const FileSizeLimit full(16);
        EXPECT_FALSE(WriteTextFile(path, std::string(4096, 'x')));
    }
    EXPECT_EQ(Read(path), "old contents");
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"beam.yag"});
}

TEST_F(TextFileWriterTest, RefusesWhatCannotBeAFile) {
    fs::create_directory(dir_ / "folder");
    Put(Path("folder/inside"), "x");
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {"", "no name"},
        {Path("folder"), "a folder stands there"},
        {Path("no/such/folder/beam.yag"), "the folder does not exist"},
        {Path("folder/inside/beam.yag"), "a file where the folder should be"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(WriteTextFile(c.path, "new")) << c.why;
        EXPECT_EQ(Names(dir_), (std::vector<std::string>{"folder"})) << c.why;
    }
    EXPECT_EQ(Read(Path("folder/inside")), "x");
}

TEST_F(TextFileWriterTest, TwoWritersAtOnceNeverMixTheirBytes) {
    const std::string path = Path("options.opt");
    const std::string a(20000, 'a');
    const std::string b(30000, 'b');
    bool allWritten = true;
    std::thread first([&] {
        for (int i = 0; i < 50; ++i) allWritten = WriteTextFile(path, a) && allWritten;
    });
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(WriteTextFile(path, b));
    first.join();
    EXPECT_TRUE(allWritten);
    const std::string last = Read(path);
    EXPECT_TRUE(last == a || last == b) << "a file of " << last.size() << " bytes";
    EXPECT_EQ(Names(dir_), std::vector<std::string>{"options.opt"});
}

}  // namespace
}  // namespace elemira
