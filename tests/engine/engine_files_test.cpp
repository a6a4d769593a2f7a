// The engine program's file reading: listings line by line in a fixed
// buffer whatever their size, and decks only when they are regular files.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine_files.h"

namespace elemira::engine {
namespace {

namespace fs = std::filesystem;

class EngineFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               (std::string("elemira_engine_files_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) const {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    std::vector<std::string> Lines(const std::string& path, std::size_t stopAfter = 1000000) const {
        std::vector<std::string> lines;
        EXPECT_TRUE(ReadLines(path.c_str(), [&](std::string_view line) {
            lines.emplace_back(line);
            return lines.size() < stopAfter;
        }));
        return lines;
    }

    fs::path dir_;
};

TEST_F(EngineFiles, ReadsEveryLineWhateverTheBufferCuts) {
    // Lines that straddle the 64 KiB reads, CR LF ends, no end on the last.
    std::string text;
    std::vector<std::string> expected;
    for (int i = 0; i < 20000; ++i) {
        expected.push_back("line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 37), '.') + "\r");
        text += expected.back() + "\n";
    }
    expected.push_back("last");
    text += "last";
    EXPECT_EQ(Lines(Write("listing", text)), expected);
    EXPECT_EQ(Lines(Write("empty", "")), std::vector<std::string>{});
    EXPECT_EQ(Lines(Write("blank lines", "\n\n")), (std::vector<std::string>{"", ""}));
}

// A line of megabytes (no listing nec2c writes has one) costs no more than
// kMaxLineBytes: it is handed cut, and the lines after it are whole.
TEST_F(EngineFiles, ALineLongerThanTheLimitIsCutAndTheRestSkipped) {
    const std::string path = Write("long", "first\n" + std::string(3 * 65536 + 5, 'x') + "\nafter\n");
    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], std::string(kMaxLineBytes, 'x'));
    EXPECT_EQ(lines[2], "after");
}

TEST_F(EngineFiles, ReadingStopsWhenTheReaderHasEnough) {
    EXPECT_EQ(Lines(Write("three", "a\nb\nc\n"), 2), (std::vector<std::string>{"a", "b"}));
}

// A FIFO stands where the deck goes: opening it to read would wait for a
// writer for ever. Neither reader waits; both refuse it as not a file.
TEST_F(EngineFiles, AFifoOrAFolderIsRefusedWithoutWaiting) {
    const fs::path fifo = dir_ / "sxinfil.nec";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& path : {fifo, dir_}) {
        SCOPED_TRACE(path.string());
        MappedFile mapped;
        errno = 0;
        EXPECT_FALSE(mapped.Open(path.c_str(), 1 << 20));
        EXPECT_EQ(errno, EINVAL);
        errno = 0;
        EXPECT_FALSE(ReadLines(path.c_str(), [](std::string_view) { return true; }));
        EXPECT_EQ(errno, EINVAL);
    }
}

TEST_F(EngineFiles, AFileLargerThanAllowedIsNotMapped) {
    const std::string path = Write("deck", std::string(100, 'x'));
    MappedFile small;
    errno = 0;
    EXPECT_FALSE(small.Open(path.c_str(), 99));
    EXPECT_EQ(errno, EFBIG);
    MappedFile enough;
    ASSERT_TRUE(enough.Open(path.c_str(), 100));
    EXPECT_EQ(enough.Text(), std::string(100, 'x'));
}

}  // namespace
}  // namespace elemira::engine
