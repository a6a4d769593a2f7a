// The FR card of a deck: when a deck may be cut by frequency, how the
// frequencies are shared out, and the slice decks' cards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/frequency_card.h"

namespace elemira::engine {
namespace {

// The cards the design program writes for a sweep, shortened.
const std::string kSweepDeck =
    "CM long beam\r\nCE \r\nGW 1  21  -.5  0 0 .5  0 0 .004\r\nGE 0 \r\nEX 0  1  11 0 1 0 \r\n"
    "FR 0 51 0 0  144.  0.04\r\nRP 0 1 2 1000 90 90 1 180\r\nEN \r\n";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(FrequencyCard, ReadsTheSweepCard) {
    const auto card = SplittableFrequencyCard(kSweepDeck);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->stepping, 0);
    EXPECT_EQ(card->count, 51);
    EXPECT_EQ(card->startMHz, 144.0);
    EXPECT_EQ(card->stepMHz, 0.04);
    EXPECT_EQ(kSweepDeck.substr(card->begin, card->end - card->begin), "FR 0 51 0 0  144.  0.04");
}

TEST(FrequencyCard, DecksThatRunAsOne) {
    struct Case {
        const char* what;
        std::string deck;
    };
    const Case cases[] = {
        {"one frequency", Replace(kSweepDeck, "FR 0 51 0 0  144.  0.04", "FR 0 1 0 0  144. 1 ")},
        {"no FR card", Replace(kSweepDeck, "FR 0 51 0 0  144.  0.04\r\n", "")},
        {"two FR cards", Replace(kSweepDeck, "RP 0", "FR 0 3 0 0 150 1\r\nRP 0")},
        {"two solutions", Replace(kSweepDeck, "EN ", "XQ\r\nEN ")},
        {"a load after the FR card", Replace(kSweepDeck, "RP 0", "LD 5 1 1 21 5.8e7\r\nRP 0")},
        {"a solution before the FR card", Replace(kSweepDeck, "FR 0", "XQ\r\nFR 0")},
        {"no EN card", Replace(kSweepDeck, "EN \r\n", "")},
        {"no solution", Replace(kSweepDeck, "RP 0 1 2 1000 90 90 1 180\r\n", "")},
        {"a field that is no number", Replace(kSweepDeck, "144.", "144x")},
        {"a stepping NEC-2 does not know", Replace(kSweepDeck, "FR 0 51", "FR 2 51")},
        {"fields missing", Replace(kSweepDeck, "  144.  0.04", "")},
        {"empty", ""},
    };
    for (const Case& c : cases) EXPECT_FALSE(SplittableFrequencyCard(c.deck)) << c.what;
}

TEST(FrequencyCard, CommasTabsAndMultiplicativeSteps) {
    const auto card = SplittableFrequencyCard(Replace(kSweepDeck, "FR 0 51 0 0  144.  0.04", "fr\t1,5,0,0,14.0,1.1"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->stepping, 1);
    EXPECT_EQ(card->count, 5);
    EXPECT_EQ(NthFrequencyMHz(*card, 2), 14.0 * 1.1 * 1.1);
}

TEST(FrequencyCard, SlicesAreConsecutiveAndTheFirstTakeTheRest) {
    struct Case {
        int count, slices;
        std::vector<std::pair<int, int>> expected;  // first, count
    };
    const Case cases[] = {
        {51, 1, {{0, 51}}},
        {51, 2, {{0, 26}, {26, 25}}},
        {11, 3, {{0, 4}, {4, 4}, {8, 3}}},
        {11, 7, {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 1}, {9, 1}, {10, 1}}},
        {3, 7, {{0, 1}, {1, 1}, {2, 1}}},
        {5, 0, {{0, 5}}},
        {0, 4, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const FrequencySlice& s : SliceFrequencies(c.count, c.slices)) got.emplace_back(s.first, s.count);
        EXPECT_EQ(got, c.expected) << c.count << " in " << c.slices;
    }
}

TEST(FrequencyCard, SliceDecksStartOnTheFrequencyTheWholeSweepReaches) {
    const auto card = SplittableFrequencyCard(kSweepDeck);
    ASSERT_TRUE(card);
    // 0.04 is not a binary fraction: adding it 26 times does not land on
    // 145.04, and a slice that started there would not match the sweep.
    double walked = 144.0;
    for (int i = 0; i < 26; ++i) walked += 0.04;
    ASSERT_NE(walked, 145.04);

    const std::string second = SliceDeck(kSweepDeck, *card, {26, 25});
    const auto slice = SplittableFrequencyCard(second);
    ASSERT_TRUE(slice);
    EXPECT_EQ(slice->count, 25);
    EXPECT_EQ(slice->startMHz, walked);
    EXPECT_EQ(slice->stepMHz, 0.04);
    // Everything but the FR card is the deck as it was.
    EXPECT_EQ(second.substr(0, card->begin), kSweepDeck.substr(0, card->begin));
    EXPECT_EQ(second.substr(slice->end), kSweepDeck.substr(card->end));

    // The first slice keeps the card's own start text.
    const std::string first = SliceDeck(kSweepDeck, *card, {0, 26});
    EXPECT_NE(first.find("FR 0 26 0 0 144. 0.04\r\n"), std::string::npos) << first;
}

}  // namespace
}  // namespace elemira::engine
