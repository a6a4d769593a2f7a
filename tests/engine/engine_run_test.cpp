// A sweep solved in slices side by side gives the results file of one
// nec2c run on the whole deck, byte for byte, whatever the number of slices
// and whether or not it divides the frequencies; the slices' files go.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine_run.h"
#include "nec/engine_exit_codes.h"
#include "nec/nec_deck.h"
#include "support/read_file.h"

namespace elemira::engine {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A 10 m three-element beam.
Design ThreeElement() {
    Design d;
    d.ElementCount = 3;
    d.FrequencyMHz = 28.0f;
    d.ElementSpacing = {0, 0.0f, 1.5f, 3.2f};
    d.ElementLength = {0, 5.3f, 5.05f, 4.8f};
    d.ElementDiameter = {0, 0.012f, 0.012f, 0.01f};
    d.Title = "sliced sweep";
    d.LastSaved = "12-13-2026";
    return d;
}

class EngineRun : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                (std::string("elemira_engine_run_") + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // A folder holding the sweep deck: 11 frequencies, 27 to 29.1 MHz in
    // steps of 0.21 MHz, a step with no exact binary form.
    std::string Folder(const std::string& name) {
        const fs::path dir = root_ / name;
        fs::create_directories(dir);
        Options options;
        options.Conductivity = 5.8e7;
        const RunResult r =
            WriteNecDeck((dir / "sxinfil.nec").string(), ThreeElement(), options, NecDeckRequest{21, 2, "E", 10, 27.0f, 29.1f});
        EXPECT_TRUE(r.ok) << r.message;
        return dir.string() + "/";
    }

    fs::path root_;
};

TEST_F(EngineRun, SlicesJoinToTheSingleRunsResultsByteForByte) {
    const std::string single = Folder("single");
    ASSERT_EQ(RunEngine(single, 1), kEngineOk);
    const std::string expected = ReadFile(single + "sxOutfil.txt");
    // R, X, efficiency and two gains for each of the 11 frequencies.
    ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 11 * 5);

    for (int slices : {2, 3, 7, 11, 20}) {
        const std::string dir = Folder("slices" + std::to_string(slices));
        ASSERT_EQ(RunEngine(dir, slices), kEngineOk) << slices;
        EXPECT_EQ(ReadFile(dir + "sxOutfil.txt"), expected) << slices << " slices";
        EXPECT_EQ(Names(dir), (std::vector<std::string>{"sxOutfil.txt", "sxinfil.nec"})) << slices;
    }
}

TEST_F(EngineRun, ListingsStayWhenAskedForWhetherTheRunSucceedsOrNot) {
    const std::string single = Folder("kept1");
    ASSERT_EQ(RunEngine(single, 1, /*keepListings=*/true), kEngineOk);
    EXPECT_EQ(Names(single), (std::vector<std::string>{"sxOutfil.txt", "sxinfil.nec", "trxnec2.out"}));
    EXPECT_NE(ReadFile(single + "trxnec2.out").find("FREQUENCY"), std::string::npos);

    const std::string split = Folder("kept3");
    ASSERT_EQ(RunEngine(split, 3, true), kEngineOk);
    EXPECT_EQ(Names(split), (std::vector<std::string>{"sxOutfil.txt", "sxinfil.nec", "trxnec2.slices"}));
    EXPECT_EQ(Names(split + "trxnec2.slices"),
              (std::vector<std::string>{"1.nec", "1.out", "2.nec", "2.out", "3.nec", "3.out"}));

}

// A stand-in for nec2c, first on PATH for the test's run.
class FakeSolverPath {
public:
    FakeSolverPath(const fs::path& bin, const std::string& body) : old_(std::getenv("PATH")) {
        fs::create_directories(bin);
        const fs::path script = bin / "nec2c";
        std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
        chmod(script.c_str(), 0755);
        setenv("PATH", (bin.string() + ":" + old_).c_str(), 1);
    }
    ~FakeSolverPath() { setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

TEST_F(EngineRun, ASliceThatFailsFailsTheRunWithItsComplaintAndLeavesOnlyTheDeck) {
    const std::string dir = Folder("failing");
    // nec2c -i DECK -o LISTING: the second slice's solver refuses its deck;
    // the others are real.
    const FakeSolverPath fake(root_ / "bin",
                              "case \"$2\" in *2.nec) echo ' FREQUENCY DATA CARD ERROR' > \"$4\"; exit 1;; esac\n"
                              "exec /usr/bin/nec2c \"$@\"");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunEngine(dir, 3), kEngineSolverFailed);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("FREQUENCY DATA CARD ERROR"), std::string::npos) << said;
    EXPECT_EQ(Names(dir), std::vector<std::string>{"sxinfil.nec"});
}

TEST_F(EngineRun, AFailedRunKeepsItsListingWhenAskedAndTheNextRunClearsIt) {
    const std::string dir = Folder("keptfailing");
    {
        const FakeSolverPath fake(root_ / "bin", "echo ' GEOMETRY DATA ERROR' > \"$4\"; exit 1");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunEngine(dir, 1, /*keepListings=*/true), kEngineSolverFailed);
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"sxinfil.nec", "trxnec2.out"}));
    EXPECT_EQ(ReadFile(dir + "trxnec2.out"), " GEOMETRY DATA ERROR\n");
    // A run without the wish leaves no listing, an old one included.
    ASSERT_EQ(RunEngine(dir, 1), kEngineOk);
    EXPECT_EQ(Names(dir), (std::vector<std::string>{"sxOutfil.txt", "sxinfil.nec"}));
}

TEST_F(EngineRun, ASolverThatIsNotInstalledIsSaidSoOnce) {
    const std::string dir = Folder("missing");
    const char* old = std::getenv("PATH");
    const std::string keep = old != nullptr ? old : "";
    fs::create_directories(root_ / "empty");
    setenv("PATH", (root_ / "empty").c_str(), 1);
    ::testing::internal::CaptureStderr();
    const int code = RunEngine(dir, 2);
    const std::string said = ::testing::internal::GetCapturedStderr();
    setenv("PATH", keep.c_str(), 1);
    EXPECT_EQ(code, kEngineSolverMissing);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(Names(dir), std::vector<std::string>{"sxinfil.nec"});
}

TEST_F(EngineRun, ASliceThatSolvesTooFewFrequenciesIsNotUnderstood) {
    const std::string dir = Folder("short");
    // The last slice's listing stops after its first frequency.
    const FakeSolverPath fake(root_ / "bin",
                              "/usr/bin/nec2c \"$@\" || exit $?\n"
                              "case \"$2\" in *2.nec) awk '/FREQUENCY :/ {n++} n < 2' \"$4\" > \"$4.cut\"; "
                              "mv \"$4.cut\" \"$4\";; esac");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunEngine(dir, 2), kEngineOutputUnknown);
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Names(dir), std::vector<std::string>{"sxinfil.nec"});
}

// nec2c prints the card it refuses after the line that says why; the echo
// of a card tells the user less than "GEOMETRY DATA CARD ERROR".
TEST_F(EngineRun, TheSolversErrorLineIsToldRatherThanTheCardAfterIt) {
    const std::string dir = Folder("echo");
    const FakeSolverPath fake(root_ / "bin",
                              "printf '  NUMERICAL ELECTROMAGNETICS CODE\\n\\n  GEOMETRY DATA CARD ERROR\\n"
                              "  GW  9  21  -0.5  2. 0  0.5  2. 0  0.005\\n\\n' > \"$4\"; exit 1");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunEngine(dir, 1), kEngineSolverFailed);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("GEOMETRY DATA CARD ERROR"), std::string::npos) << said;
    EXPECT_EQ(said.find("GW  9"), std::string::npos) << said;
}

// Decks beyond what the program ever writes are refused before nec2c is
// started: a negative frequency keeps nec2c computing for ever, a pattern
// of a million directions for hours. The solver here only says it ran.
TEST_F(EngineRun, DecksBeyondWhatTheProgramWritesAreRefusedBeforeTheSolverStarts) {
    const std::string deckStart =
        "CM t\r\nCE x\r\nGW  1  21  -2.65  0. 0  2.65  0. 0  0.006\r\nGW  2  21  -2.525  1.5 0  2.525  1.5 0  0.006\r\n"
        "GE 0 \r\nEX 0  2  11 0 1 0 \r\n";
    const struct {
        const char* name;
        std::string cards;
        const char* reason;
    } cases[] = {
        {"negative start", "FR 0  51 0 0  -14.  0.56\r\nRP 0 1 2 1000 90 90 1 180\r\n", "FR card"},
        {"sweep down through 0", "FR 0  51 0 0  14.  -0.56\r\nRP 0 1 2 1000 90 90 1 180\r\n", "FR card"},
        {"frequency 0", "FR 0 1 0 0  0. 1 \r\nRP 0 1 2 1000 90 90 1 180\r\n", "FR card"},
        {"frequency not a number", "FR 0 1 0 0  nan 1 \r\nRP 0 1 2 1000 90 90 1 180\r\n", "FR card"},
        {"factor through 0", "FR 1  5 0 0  14.  -2\r\nRP 0 1 2 1000 90 90 1 180\r\n", "FR card"},
        {"a million directions", "FR 0 1 0 0  28. 1 \r\nRP 0 1000 1000 1000 0 0 0.18 0.36\r\n", "directions"},
        {"242 directions", "FR 0 1 0 0  28. 1 \r\nRP 0 1 242 1000 90 90 1 0.75\r\n", "directions"},
        {"1000 frequencies", "FR 0 1000 0 0  28. 0.001\r\nRP 0 1 2 1000 90 90 1 180\r\n", "frequencies"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = root_ / "refused";
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "sxinfil.nec", std::ios::binary) << deckStart << c.cards << "EN \r\n";
        const FakeSolverPath fake(root_ / "bin", "touch '" + (root_ / "solver-ran").string() + "'");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunEngine(dir.string() + "/", 1), kEngineDeckRefused);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.reason), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(root_ / "solver-ran"));
        EXPECT_EQ(Names(dir), std::vector<std::string>{"sxinfil.nec"});
    }
    // The program's own largest decks still run.
    for (const NecDeckRequest& request : {NecDeckRequest{21, 241, "H", 1, 0.0f, 0.0f},
                                          NecDeckRequest{21, 2, "E", 50, 27.0f, 29.0f}}) {
        const fs::path dir = root_ / ("largest" + std::to_string(request.points));
        fs::create_directories(dir);
        ASSERT_TRUE(WriteNecDeck((dir / "sxinfil.nec").string(), ThreeElement(), Options{}, request).ok);
        const FakeSolverPath fake(root_ / "bin", "touch '" + (root_ / "solver-ran").string() + "'; exit 1");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunEngine(dir.string() + "/", 1), kEngineSolverFailed);
        ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(fs::exists(root_ / "solver-ran"));
        fs::remove(root_ / "solver-ran");
    }
}

// A FIFO where the deck goes would block the engine for ever at its open.
TEST_F(EngineRun, ADeckThatIsNotARegularFileIsRefused) {
    const fs::path dir = root_ / "fifo";
    fs::create_directories(dir);
    ASSERT_EQ(mkfifo((dir / "sxinfil.nec").c_str(), 0600), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunEngine(dir.string() + "/", 1), kEngineNoDeck);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("not a regular file"), std::string::npos) << said;
}

}  // namespace
}  // namespace elemira::engine
