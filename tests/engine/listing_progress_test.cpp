// How far a running nec2c has got: the "FREQUENCY :" headings of its
// listing counted as the listing grows, a heading cut between two reads
// counted once, the frequency being solved not counted as finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/listing_progress.h"

namespace elemira::engine {
namespace {

namespace fs = std::filesystem;

TEST(MarkerCounter, CountsMarkersWhereverThePiecesAreCut) {
    const std::string text = "  FREQUENCY : 1.4E+02 MHz\n rows\n  FREQUENCY : 1.5E+02 MHz\nFREQUENCY :FREQUENCY :";
    // Every way of cutting the text in two, and in single characters.
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        MarkerCounter counter("FREQUENCY :");
        counter.Feed(text.substr(0, cut));
        counter.Feed(text.substr(cut));
        EXPECT_EQ(counter.Count(), 4) << "cut at " << cut;
    }
    MarkerCounter byCharacter("FREQUENCY :");
    for (char c : text) byCharacter.Feed(std::string(1, c));
    EXPECT_EQ(byCharacter.Count(), 4);

    const struct {
        const char* text;
        int count;
    } cases[] = {
        {"", 0}, {"FREQUENCY", 0}, {"FREQUENCY :", 1}, {"FREQUENCY  :", 0}, {"frequency :", 0},
        {"FREQUENCY :FREQUENCY :FREQUENCY :", 3},
    };
    for (const auto& c : cases) {
        MarkerCounter counter("FREQUENCY :");
        counter.Feed(c.text);
        EXPECT_EQ(counter.Count(), c.count) << c.text;
    }
}

TEST(ListingProgress, FinishedFrequenciesAreTheHeadingsLessTheOneBeingSolved) {
    const fs::path path = fs::temp_directory_path() / "elemira_listing_progress_test.out";
    fs::remove(path);
    ListingProgress progress(path.string());
    EXPECT_EQ(progress.FinishedFrequencies(), 0);  // no listing yet
    const std::vector<std::pair<std::string, int>> growth = {
        {"  header of the deck\n", 0},
        {"                                FREQUENCY : 1.4200E+02 MHz\n", 0},  // the first one under way
        {"  results of the first\n                                FREQ", 0},
        {"UENCY : 1.4208E+02 MHz\n", 1},
        {"  results\n   FREQUENCY : 1.4216E+02 MHz\n   FREQUENCY : 1.4224E+02 MHz\n", 3},
    };
    for (const auto& [piece, finished] : growth) {
        std::ofstream(path, std::ios::app | std::ios::binary) << piece;
        EXPECT_EQ(progress.FinishedFrequencies(), finished) << piece;
    }
    EXPECT_EQ(progress.FinishedFrequencies(), 3);  // nothing new: the same count
    fs::remove(path);
}

}  // namespace
}  // namespace elemira::engine
