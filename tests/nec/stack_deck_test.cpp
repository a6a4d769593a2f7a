// The deck of a stack of beams: where the beams stand, when they would
// touch, and that nec2c, handed the deck, drives every beam with the same
// current however differently the beams are coupled.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "nec/fake_engine_support.h"
#include "nec/nec2c_by_hand.h"
#include "nec/stack_deck.h"
#include "support/six_element_beam.h"

namespace elemira {
namespace {

Design SixElementBeam() {
    Design d;
    testing::SetSixElementBeam(d);
    return d;
}

std::vector<std::string> Cards(const std::string& deck) {
    std::vector<std::string> cards;
    std::istringstream in(deck);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        cards.push_back(line);
    }
    return cards;
}

TEST(StackCopies, BeamsStandCentredOnTheStack) {
    struct Case {
        const char* what;
        int count;
        StackLayout layout;
        std::vector<StackCopy> copies;
    };
    const Case cases[] = {
        {"one beam", 1, StackLayout::Vertical, {{0.0, 0.0}}},
        {"two one above the other", 2, StackLayout::Vertical, {{0.0, -1.0}, {0.0, 1.0}}},
        {"two side by side", 2, StackLayout::Horizontal, {{-1.0, 0.0}, {1.0, 0.0}}},
        {"four in a column", 4, StackLayout::Vertical, {{0.0, -3.0}, {0.0, -1.0}, {0.0, 1.0}, {0.0, 3.0}}},
        {"four in a box", 4, StackLayout::Box, {{-1.5, -1.0}, {1.5, -1.0}, {-1.5, 1.0}, {1.5, 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<StackCopy> copies = StackCopies(c.count, c.layout, 2.0, 3.0);
        ASSERT_EQ(copies.size(), c.copies.size());
        for (std::size_t k = 0; k < copies.size(); ++k) {
            EXPECT_DOUBLE_EQ(copies[k].xM, c.copies[k].xM);
            EXPECT_DOUBLE_EQ(copies[k].zM, c.copies[k].zM);
        }
    }
}

TEST(StackGeometryProblem, BeamsThatWouldTouch) {
    const Design d = SixElementBeam();  // longest element 1.02 m, 6 mm rod
    struct Case {
        const char* what;
        std::vector<StackCopy> copies;
        bool touches;
    };
    const Case cases[] = {
        {"side by side, 1.03 m apart: 10 mm between the reflectors' ends", {{-0.515, 0.0}, {0.515, 0.0}}, false},
        {"side by side, 1.024 m apart: 4 mm, less than a diameter", {{-0.512, 0.0}, {0.512, 0.0}}, true},
        {"side by side, overlapping reflectors", {{-0.4, 0.0}, {0.4, 0.0}}, true},
        {"one above the other, 7 mm apart", {{0.0, -0.0035}, {0.0, 0.0035}}, false},
        {"one above the other, 5 mm apart", {{0.0, -0.0025}, {0.0, 0.0025}}, true},
        {"a box of 0.8 m side by side, 1 m up", {{-0.4, -0.5}, {0.4, -0.5}, {-0.4, 0.5}, {0.4, 0.5}}, true},
        {"a box of 1.1 m by 1 m", {{-0.55, -0.5}, {0.55, -0.5}, {-0.55, 0.5}, {0.55, 0.5}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StackGeometryProblem(d, c.copies).has_value(), c.touches);
    }
    EXPECT_EQ(*StackGeometryProblem(d, {{-0.4, 0.0}, {0.4, 0.0}}),
              "The beams cannot stand 0.8 m apart: their elements would touch (side by side the beams need more than "
              "their longest element between their centres).");
}

TEST(StackDeckCards, EveryBeamWithItsFeedLoadedBeforeTheSources) {
    Options options;
    options.SegmentsPerElement = 21;
    options.Conductivity = 5.8e7;
    const NecDeckText deck = StackDeckCards(SixElementBeam(), options, StackCopies(2, StackLayout::Vertical, 2.0, 0.0),
                                            241, "H");
    ASSERT_TRUE(deck.status.ok) << deck.status.message;
    const std::vector<std::string> cards = Cards(deck.text);
    // Tags 1..6 the lower beam at z = -1, 7..12 the upper at z = +1; the
    // reflector's ends at x = -+0.51.
    EXPECT_EQ(cards[2], "GW 1 21 -0.51 0 -1 0.51 0 -1 0.003");
    EXPECT_EQ(cards[13], "GW 12 21 -0.45 2.1 1 0.45 2.1 1 0.003");
    EXPECT_EQ(cards[14], "GE 0");
    // The feed reactances and the conductivity come before the sources:
    // a load after a source would start a new excitation and lose it.
    const std::vector<std::string> tail(cards.begin() + 15, cards.end());
    std::vector<std::string> expected = {"LD 4 2 11 11 0  1000000", "LD 4 8 11 11 0  1000000"};
    for (int tag = 1; tag <= 12; ++tag) expected.push_back("LD 5 " + std::to_string(tag) + " 1 21  58000000");
    for (const char* source : {"EX 0 2 11 0 1 0", "EX 0 8 11 0 1 0", "FR 0 1 0 0 144.3 1",
                               "RP 0 241 1 1000 90 90 0.75 1", "EN"})
        expected.push_back(source);
    EXPECT_EQ(tail, expected);
}

TEST(StackDeckCards, RefusesBeamsThatTouchAndDesignsThatAreNoDeck) {
    const Options options;
    const NecDeckText touching =
        StackDeckCards(SixElementBeam(), options, StackCopies(2, StackLayout::Horizontal, 0.5, 0.0), 2, "E");
    EXPECT_FALSE(touching.status.ok);
    EXPECT_NE(touching.status.message.find("would touch"), std::string::npos);
    Design one = SixElementBeam();
    one.ElementCount = 1;
    EXPECT_EQ(StackDeckCards(one, options, StackCopies(2, StackLayout::Vertical, 2.0, 0.0), 2, "E").status.message,
              "Insufficient Data");
}

// The source lines of nec2c's "ANTENNA INPUT PARAMETERS": per source its
// tag, current and impedance.
struct SourceLine {
    int tag = 0;
    std::complex<double> current;
    std::complex<double> impedance;
};

std::vector<SourceLine> SourceLines(const std::string& listing) {
    std::vector<SourceLine> sources;
    std::istringstream lines(listing);
    std::string line;
    while (std::getline(lines, line) && line.find("ANTENNA INPUT PARAMETERS") == std::string::npos) {
    }
    for (int skip = 0; skip < 3 && std::getline(lines, line); ++skip) {
    }
    do {
        std::istringstream in(line);
        std::vector<double> f;
        for (double v; in >> v;) f.push_back(v);
        if (f.size() < 10) break;
        sources.push_back({static_cast<int>(f[0]), {f[4], f[5]}, {f[6], f[7]}});
    } while (std::getline(lines, line));
    return sources;
}

TEST(StackDeckCards, FourBeamsInAColumnCarryEqualCurrents) {
    // The outer beams of a column have one neighbour, the inner two: fed
    // with equal voltages their currents would differ by over 1 %. Behind
    // the feed reactance they agree to nec2c's five printed digits, while
    // the impedances the beams present (Z - jX) still differ, so the
    // coupling is there and is being overcome.
    testing::FakeEngineDir folder;
    Options options;
    const NecDeckText deck =
        StackDeckCards(SixElementBeam(), options, StackCopies(4, StackLayout::Vertical, 2.5, 0.0), 2, "E");
    ASSERT_TRUE(deck.status.ok) << deck.status.message;
    const std::string path = folder.Path("column.nec");
    std::ofstream(path, std::ios::binary) << deck.text;
    const std::string listing = testing::Nec2cListingOf(path);
    ASSERT_FALSE(listing.empty()) << "nec2c did not run";
    const std::vector<SourceLine> sources = SourceLines(listing);
    ASSERT_EQ(sources.size(), 4u);
    for (const SourceLine& s : sources) {
        SCOPED_TRACE(s.tag);
        EXPECT_LT(std::abs(s.current - sources[0].current), 1e-4 * std::abs(sources[0].current));
    }
    const double outerR = sources[0].impedance.real(), innerR = sources[1].impedance.real();
    EXPECT_GT(std::abs(outerR - innerR), 1.0) << outerR << " " << innerR;
    EXPECT_NEAR(sources[0].impedance.imag(), kStackFeedReactanceOhm, 100.0);
}

}  // namespace
}  // namespace elemira
