// A batch of decks solved by nec2c side by side: every outcome in the
// batch's order, its figures those of nec2c run by hand on the same deck; a
// deck nec2c refuses lost alone; a missing solver failing every deck with
// its reason; Stop ending the solvers at once; the solvers' folders gone
// with the batch.
#include "nec/local_engine_batch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/private_folder.h"
#include "nec/nec2c_by_hand.h"
#include "support/read_file.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;

// The 3-element 10 m deck of the tests' data, at another frequency each.
std::string Deck(const std::string& frequency) {
    std::string deck = testing::ReadFile(std::string(ELEMIRA_SOURCE_DIR) + "/tests/nec/data/copper_basic.nec");
    const std::size_t at = deck.find("FR 0 1 0 0  28.");
    deck.replace(at, std::string("FR 0 1 0 0  28.").size(), "FR 0 1 0 0  " + frequency);
    return deck;
}

class LocalBatch : public ::testing::Test {
protected:
    void SetUp() override {
        folder = PrivateFolder::Make("elemira-batch-test");
        ASSERT_FALSE(folder.Path().empty()) << folder.Problem();
    }
    PrivateFolder folder;
};

TEST_F(LocalBatch, SolvesEveryDeckAsNec2cDoesByHandAndLosesARefusedOneAlone) {
    const std::vector<std::string> decks = {Deck("27.5"), Deck("28."), "GW this is no deck\r\nEN \r\n", Deck("28.5"),
                                            Deck("29.")};
    std::vector<DeckOutcome> got;
    {
        LocalEngineBatch batch(folder.Path(), 2);
        EXPECT_EQ(batch.Parallel(), 2);
        got = batch.Solve(decks, 1, {});
        EXPECT_TRUE(fs::exists(folder.Path() + "batch-1"));
    }
    // The solvers' folders go with the batch.
    EXPECT_FALSE(fs::exists(folder.Path() + "batch-1"));
    EXPECT_FALSE(fs::exists(folder.Path() + "batch-2"));

    ASSERT_EQ(got.size(), decks.size());
    EXPECT_EQ(got[2].kind, DeckOutcome::Kind::Failed);
    EXPECT_FALSE(got[2].engineFault);
    for (const std::size_t k : {0u, 1u, 3u, 4u}) {
        SCOPED_TRACE(k);
        ASSERT_EQ(got[k].kind, DeckOutcome::Kind::Solved) << got[k].message;
        ASSERT_EQ(got[k].groups.size(), 1u);
        std::ofstream(folder.Path() + "hand.nec") << decks[k];
        const testing::HandReading h = testing::ReadListingByHand(testing::Nec2cListingOf(folder.Path() + "hand.nec"));
        ASSERT_EQ(h.r.size(), 1u);
        EXPECT_FLOAT_EQ(got[k].groups[0].r, static_cast<float>(h.r[0]));
        EXPECT_FLOAT_EQ(got[k].groups[0].x, static_cast<float>(h.x[0]));
        EXPECT_FLOAT_EQ(got[k].groups[0].efficiency, static_cast<float>(h.efficiency[0]));
        EXPECT_FLOAT_EQ(got[k].groups[0].forwardDbi, static_cast<float>(h.gains[0][0]));
        EXPECT_FLOAT_EQ(got[k].groups[0].backwardDbi, static_cast<float>(h.gains[0][1]));
    }
    // Different frequencies, different figures: no outcome landed on another deck.
    EXPECT_NE(got[0].groups[0].x, got[4].groups[0].x);
}

TEST_F(LocalBatch, AMissingSolverFailsEveryDeckWithItsReason) {
    LocalEngineBatch batch(folder.Path(), 2, folder.Path() + "no-such-solver");
    const std::vector<DeckOutcome> got = batch.Solve({Deck("28."), Deck("29."), Deck("30.")}, 1, {});
    ASSERT_EQ(got.size(), 3u);
    for (const DeckOutcome& o : got) {
        EXPECT_EQ(o.kind, DeckOutcome::Kind::Failed);
        EXPECT_TRUE(o.engineFault);
        EXPECT_EQ(o.message, "The NEC-2 solver nec2c was not found: install the nec2c package.");
    }
}

TEST_F(LocalBatch, StopEndsTheSolversAtOnce) {
    // A solver that would take a minute.
    const std::string solver = folder.Path() + "slow-solver";
    std::ofstream(solver) << "#!/bin/sh\nexec sleep 60\n";
    ::chmod(solver.c_str(), 0755);
    LocalEngineBatch batch(folder.Path(), 2, solver);
    int looks = 0;
    BatchWait wait;
    wait.processEvents = [&looks] { ++looks; };
    wait.stopRequested = [&looks] { return looks >= 2; };
    const std::vector<DeckOutcome> got = batch.Solve({Deck("28."), Deck("29."), Deck("30.")}, 1, wait);
    ASSERT_EQ(got.size(), 3u);
    for (const DeckOutcome& o : got) EXPECT_EQ(o.kind, DeckOutcome::Kind::Stopped);
    EXPECT_EQ(looks, 2);
}

TEST(DeckOutcomeFromListing, RefusesAListingShortOfTheDecksFrequencies) {
    const std::string listing =
        testing::ReadFile(std::string(ELEMIRA_SOURCE_DIR) + "/tests/nec/data/copper_basic.out");
    EXPECT_EQ(DeckOutcomeFromListing(listing, 1).kind, DeckOutcome::Kind::Solved);
    const DeckOutcome two = DeckOutcomeFromListing(listing, 2);
    EXPECT_EQ(two.kind, DeckOutcome::Kind::Failed);
    EXPECT_FALSE(two.engineFault);
    EXPECT_EQ(DeckOutcomeFromListing("", 1).kind, DeckOutcome::Kind::Failed);
}

}  // namespace
}  // namespace elemira
