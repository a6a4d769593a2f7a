// Recognising the Yagi in a model of wires: which element is the reflector,
// how split and tapered elements are joined, what a source off the centre
// and the cards of a deck that are left out give.
#include "files/yagi_from_wires.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/design_formats.h"

namespace elemira {
namespace {

// An element of length `length` across the boom at `position`, along X.
ImportWire Across(double position, double length, double radius, int line) {
    return {{-length / 2, position, 0.0}, {length / 2, position, 0.0}, radius, line};
}

std::string AllNotes(const ImportResult& r) {
    std::string all;
    for (const std::string& n : r.notes) all += n + "\n";
    return all;
}

TEST(YagiFromWires, TheReflectorIsTheOneElementBehindTheFedOne) {
    const struct {
        const char* what;
        std::vector<double> positions, lengths;
        std::size_t fedWire;
        std::vector<float> lengthsFromReflector;
    } cases[] = {
        {"driven first of two", {0.0, 0.4}, {0.98, 1.02}, 0, {1.02f, 0.98f}},
        {"driven second of two", {0.0, 0.4}, {1.02, 0.98}, 1, {1.02f, 0.98f}},
        {"three, directors on the far side", {0.0, 0.3, 0.7, 1.2}, {1.0, 0.96, 0.93, 0.92}, 1,
         {1.0f, 0.96f, 0.93f, 0.92f}},
        {"three, directors towards negative positions", {0.0, 0.3, 0.7, 1.2}, {0.92, 0.93, 0.96, 1.0}, 2,
         {1.0f, 0.96f, 0.93f, 0.92f}},
        {"driven in the middle of three: the longer neighbour reflects", {0.0, 0.3, 0.7}, {0.93, 0.96, 1.02}, 1,
         {1.02f, 0.96f, 0.93f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WireAntenna antenna;
        antenna.frequencyMHz = 144.0;
        for (std::size_t i = 0; i < c.positions.size(); ++i)
            antenna.wires.push_back(Across(c.positions[i], c.lengths[i], 0.003, static_cast<int>(i) + 1));
        antenna.feeds.push_back({c.fedWire, 0.5, 9});
        const ImportResult r = YagiFromWires(antenna);
        ASSERT_TRUE(r.Ok()) << r.refusal->Text();
        ASSERT_EQ(r.design.ElementCount, static_cast<int>(c.lengthsFromReflector.size()));
        EXPECT_EQ(r.design.ElementSpacing[1], 0.0f);
        for (int i = 1; i <= r.design.ElementCount; ++i) {
            EXPECT_FLOAT_EQ(r.design.ElementLength[i], c.lengthsFromReflector[i - 1]) << "element " << i;
            if (i > 1) {
                EXPECT_GT(r.design.ElementSpacing[i], r.design.ElementSpacing[i - 1]);
            }
        }
        // The driven element is element 2 and carries the fed wire's length.
        EXPECT_FLOAT_EQ(r.design.ElementLength[2], static_cast<float>(c.lengths[c.fedWire]));
    }
}

TEST(YagiFromWires, TubeSectionsJoinIntoOneElementOfTheirMeanDiameter) {
    WireAntenna antenna;
    antenna.frequencyMHz = 14.2;
    // The reflector of three tubes each side of the boom: 25, 20 and 16 mm.
    const double ends[] = {-5.3, -4.0, -2.5, 2.5, 4.0, 5.3};
    const double radii[] = {0.008, 0.010, 0.0125, 0.010, 0.008};
    for (int i = 0; i < 5; ++i)
        antenna.wires.push_back({{ends[i], 0.0, 0.0}, {ends[i + 1], 0.0, 0.0}, radii[i], 10 + i});
    antenna.wires.push_back(Across(3.0, 10.2, 0.0125, 20));
    antenna.feeds.push_back({5, 0.5, 30});
    const ImportResult r = YagiFromWires(antenna);
    ASSERT_TRUE(r.Ok()) << r.refusal->Text();
    ASSERT_EQ(r.design.ElementCount, 2);
    EXPECT_FLOAT_EQ(r.design.ElementLength[1], 10.6f);
    const double mean = (0.016 * 1.3 * 2 + 0.020 * 1.5 * 2 + 0.025 * 5.0) / 10.6;
    EXPECT_FLOAT_EQ(r.design.ElementDiameter[1], static_cast<float>(mean));
    EXPECT_FLOAT_EQ(r.design.ElementDiameter[2], 0.025f);
    EXPECT_NE(AllNotes(r).find("line 10: the element is made of tubes of 16 mm to 25 mm"), std::string::npos)
        << AllNotes(r);
}

TEST(YagiFromWires, ASourceOffTheCentreIsMovedThereWithANote) {
    WireAntenna antenna;
    antenna.frequencyMHz = 144.0;
    antenna.wires = {Across(0.0, 1.02, 0.003, 1), Across(0.35, 0.98, 0.003, 2)};
    antenna.feeds.push_back({1, 0.0, 7});  // at the wire's end
    const ImportResult r = YagiFromWires(antenna);
    ASSERT_TRUE(r.Ok());
    EXPECT_NE(AllNotes(r).find("line 7: the source sits .49 m from the centre"), std::string::npos) << AllNotes(r);
    // At the junction of two halves it is at the centre: no note.
    antenna.wires = {Across(0.0, 1.02, 0.003, 1), {{0, 0.35, 0}, {0.49, 0.35, 0}, 0.003, 2},
                     {{0, 0.35, 0}, {-0.49, 0.35, 0}, 0.003, 3}};
    antenna.feeds = {{2, 0.0, 7}};
    const ImportResult halves = YagiFromWires(antenna);
    ASSERT_TRUE(halves.Ok());
    EXPECT_EQ(AllNotes(halves), "");
    EXPECT_FLOAT_EQ(halves.design.ElementLength[2], 0.98f);
}

TEST(NecDeckReading, SourcesCardsLeftOutAndScalingAreFollowed) {
    // Tags 0: the source by its segment number over the whole deck (segment
    // 8 is wire 2's third of five); a plane wave is no source; no FR card.
    const ImportResult absolute = ReadDesignAs(DesignFormat::Nec,
                                               "GW 0 5 -.5 0 0 .5 0 0 .003\nGW 0 5 -.48 .3 0 .48 .3 0 .003\n"
                                               "GW 0 5 -.46 .6 0 .46 .6 0 .003\nGS 0 0 2\nGE 1\n"
                                               "EX 1 1 1 0 0 0\nEX 0 0 8 0 1 0\nNX\nGW 0 5 9 9 9 10 9 9 1\n");
    ASSERT_TRUE(absolute.Ok()) << absolute.refusal->Text();
    EXPECT_FLOAT_EQ(absolute.design.ElementLength[2], 1.92f);  // scaled by 2
    EXPECT_FLOAT_EQ(absolute.design.ElementSpacing[3], 1.2f);
    EXPECT_FLOAT_EQ(absolute.design.ElementDiameter[1], 0.012f);
    EXPECT_FLOAT_EQ(absolute.design.FrequencyMHz, 299.8f);
    const std::string notes = AllNotes(absolute);
    for (const char* piece : {"no FR card", "ground plane is left out", "EX 1 (line 6)", "after NX are not read"})
        EXPECT_NE(notes.find(piece), std::string::npos) << piece << " in\n" << notes;
    // A source on a segment of the fed wire that is not its middle is moved.
    const ImportResult end = ReadDesignAs(DesignFormat::Nec,
                                          "GW 1 5 -.5 0 0 .5 0 0 .003\nGW 2 5 -.48 .3 0 .48 .3 0 .003\n"
                                          "EX 0 2 1 0 1 0\nFR 0 1 0 0 144 0\n");
    ASSERT_TRUE(end.Ok());
    EXPECT_NE(AllNotes(end).find("line 3: the source sits .384 m"), std::string::npos) << AllNotes(end);
}

}  // namespace
}  // namespace elemira
