// The cut list of the six-element 2 m beam of examples/six_element_2m.yag
// (6 mm rod; elements 1.02, 0.975, 0.93, 0.92, 0.91, 0.90 m at 0, 0.35,
// 0.52, 0.89, 1.38, 2.10 m; 144.3 MHz), with a 30 mm overhang and a 10 mm
// feed gap, against figures worked by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/boom_correction.h"
#include "tools/cut_list.h"
#include "tools/cut_list_text.h"
#include "support/six_element_beam.h"

namespace elemira {
namespace {

Design SixElementBeam() {
    Design d;
    testing::SetSixElementBeam(d);
    return d;
}

// NBS rule, 25 mm boom at 144.3 MHz: x = 0.025 * 144.3 / 299.7925 = 0.0120333
// wavelengths, factor 11.9088 x + 0.1686 = 0.311902, so every element is
// 0.311902 * 25 = 7.7976 mm longer.
float NbsCorrectionM() {
    const BoomCorrection c = ComputeBoomCorrection({0.025f, 144.3f, 0});
    EXPECT_TRUE(c.ok);
    return c.addedLengthM;
}

struct Expected {
    const char* unit;
    LengthUnit lengthUnit;
    bool boom;
    std::vector<double> cut;        // Ref., Drv., D1..D4
    double half;                    // each half of the driven element
    std::vector<double> position;   // from the boom's rear end
    double boomLength;
    double material;                // the 6 mm rod, all pieces
    double diameter;
};

TEST(CutList, SixElementBeamByHand) {
    // Millimetres, no boom: the stored lengths to 0.1 mm; the driven element
    // (975 - 10) / 2 = 482.5 either side of the gap; positions are the
    // spacings plus 30 mm; boom 2100 + 2 * 30 = 2160; rod 1020 + 2 * 482.5
    // + 930 + 920 + 910 + 900 = 5645.
    // With the boom every length gains 7.7976 mm: 1027.8, 982.8 (halves
    // (982.7976 - 10) / 2 = 486.3988 -> 486.4), 937.8, 927.8, 917.8, 907.8;
    // rod 1027.8 + 2 * 486.4 + 937.8 + 927.8 + 917.8 + 907.8 = 5691.8.
    // Inches, to the nearest 1/64 (n/64 of the length / 25.4 mm):
    // no boom: 1020 -> 2570.08 -> 40 5/32; 975 -> 2456.69 -> 38 25/64;
    // 482.5 -> 1215.75 -> 19; 930 -> 36 39/64; 920 -> 36 7/32;
    // 910 -> 2292.91 -> 35 53/64; 900 -> 2267.72 -> 35 7/16;
    // positions 30 -> 1 3/16, 380 -> 14 61/64, 550 -> 21 21/32,
    // 920 -> 36 7/32, 1410 -> 55 33/64, 2130 -> 83 55/64; boom 2160 -> 85 3/64;
    // rod 40 5/32 + 2 * 19 + 36 39/64 + 36 7/32 + 35 53/64 + 35 7/16 = 222 1/4.
    // With the boom: 1027.7976 -> 2589.73 -> 40 15/32; 982.7976 -> 2476.34 ->
    // 38 11/16; half 486.3988 -> 1225.57 -> 19 5/32; 937.7976 -> 36 59/64;
    // 927.7976 -> 36 17/32; 917.7976 -> 2312.56 -> 36 9/64;
    // 907.7976 -> 2287.36 -> 35 47/64; rod 224 7/64.
    const std::vector<double> mmPositions = {30.0, 380.0, 550.0, 920.0, 1410.0, 2130.0};
    const std::vector<double> inPositions = {1 + 3 / 16.0,  14 + 61 / 64.0, 21 + 21 / 32.0,
                                             36 + 7 / 32.0, 55 + 33 / 64.0, 83 + 55 / 64.0};
    const std::vector<Expected> cases = {
        {"mm", LengthUnit::Millimetres, false, {1020.0, 975.0, 930.0, 920.0, 910.0, 900.0}, 482.5, mmPositions,
         2160.0, 5645.0, 6.0},
        {"mm", LengthUnit::Millimetres, true, {1027.8, 982.8, 937.8, 927.8, 917.8, 907.8}, 486.4, mmPositions,
         2160.0, 5691.8, 6.0},
        {"in", LengthUnit::Inches, false,
         {40 + 5 / 32.0, 38 + 25 / 64.0, 36 + 39 / 64.0, 36 + 7 / 32.0, 35 + 53 / 64.0, 35 + 7 / 16.0}, 19.0,
         inPositions, 85 + 3 / 64.0, 222.25, 0.236},
        {"in", LengthUnit::Inches, true,
         {40 + 15 / 32.0, 38 + 11 / 16.0, 36 + 59 / 64.0, 36 + 17 / 32.0, 36 + 9 / 64.0, 35 + 47 / 64.0},
         19 + 5 / 32.0, inPositions, 85 + 3 / 64.0, 224 + 7 / 64.0, 0.236},
    };
    const char* names[] = {"Ref.", "Drv.", "D1", "D2", "D3", "D4"};
    for (const Expected& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + (c.boom ? " with boom" : " without boom"));
        CutListRequest request;
        request.unit = c.lengthUnit;
        request.overhangM = 0.03f;
        request.feedGapM = 0.01f;
        if (c.boom) {
            request.boomCorrectionM = NbsCorrectionM();
            request.boomDiameterM = 0.025f;
            request.boomMethod = "NBS";
        }
        const CutList list = MakeCutList(SixElementBeam(), request);
        ASSERT_TRUE(list.status.ok) << list.status.message;
        ASSERT_EQ(list.elements.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(names[i]);
            const CutListElement& e = list.elements[i];
            EXPECT_EQ(e.name, names[i]);
            EXPECT_NEAR(e.cutLength, c.cut[i], 1e-9);
            EXPECT_NEAR(e.position, c.position[i], 1e-9);
            EXPECT_NEAR(e.diameter, c.diameter, 1e-9);
            EXPECT_EQ(e.split, i == 1);
        }
        EXPECT_NEAR(list.elements[1].halfLength, c.half, 1e-9);
        EXPECT_NEAR(list.boomLength, c.boomLength, 1e-9);
        ASSERT_EQ(list.material.size(), 1u);
        EXPECT_NEAR(list.material[0].totalLength, c.material, 1e-9);
        EXPECT_EQ(list.material[0].pieces, 7);
    }
}

TEST(CutList, RodsOfEachDiameterAddUpSeparately) {
    // Reflector and driven element of 10 mm, directors of 6 mm; no gap, so
    // the halves are 487.5 mm each.
    Design d = SixElementBeam();
    d.ElementDiameter[1] = 0.01f;
    d.ElementDiameter[2] = 0.01f;
    CutListRequest request;
    request.unit = LengthUnit::Millimetres;
    const CutList list = MakeCutList(d, request);
    ASSERT_TRUE(list.status.ok);
    ASSERT_EQ(list.material.size(), 2u);
    EXPECT_NEAR(list.material[0].diameter, 6.0, 1e-9);
    EXPECT_NEAR(list.material[0].totalLength, 930.0 + 920.0 + 910.0 + 900.0, 1e-9);
    EXPECT_EQ(list.material[0].pieces, 4);
    EXPECT_NEAR(list.material[1].diameter, 10.0, 1e-9);
    EXPECT_NEAR(list.material[1].totalLength, 1020.0 + 2 * 487.5, 1e-9);
    EXPECT_EQ(list.material[1].pieces, 3);
    // Without an overhang the boom is the reflector-to-last-director run.
    EXPECT_NEAR(list.boomLength, 2100.0, 1e-9);
    EXPECT_NEAR(list.elements[0].position, 0.0, 1e-9);
}

TEST(CutList, RefusesWhatCannotBeCut) {
    struct Case {
        const char* what;
        int elements;
        float overhangM;
        float gapM;
        float reflectorLengthM;
        const char* message;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"one element", 1, 0.0f, 0.0f, 1.02f, "Insufficient Data"},
        {"negative overhang", 6, -0.01f, 0.0f, 1.02f, "The boom overhang must be 0 or more."},
        {"overhang not a number", 6, nan, 0.0f, 1.02f, "The boom overhang must be 0 or more."},
        {"negative gap", 6, 0.0f, -0.001f, 1.02f, "The feed gap must be 0 or more."},
        {"gap as long as the driven element", 6, 0.0f, 0.975f, 1.02f,
         "The feed gap leaves nothing of the driven element: it must be shorter than 975.0 mm."},
        {"reflector of no length", 6, 0.0f, 0.0f, 0.0f, "Element 1 (Ref.) has no length, position or diameter to cut."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design d = SixElementBeam();
        d.ElementCount = static_cast<int16_t>(c.elements);
        d.ElementLength[1] = c.reflectorLengthM;
        CutListRequest request;
        request.overhangM = c.overhangM;
        request.feedGapM = c.gapM;
        const CutList list = MakeCutList(d, request);
        EXPECT_FALSE(list.status.ok);
        EXPECT_EQ(list.status.message, c.message);
        EXPECT_TRUE(list.elements.empty());
    }
}

TEST(CutListText, LinesInInchesShowFractionAndDecimal) {
    CutListRequest request;
    request.unit = LengthUnit::Inches;
    request.overhangM = 0.03f;
    request.feedGapM = 0.01f;
    request.boomCorrectionM = NbsCorrectionM();
    request.boomDiameterM = 0.025f;
    request.boomMethod = "NBS";
    const CutList list = MakeCutList(SixElementBeam(), request);
    const std::vector<std::string> lines = CutListLines(list, "2 m six element", 144.3f);
    const std::vector<std::string> expected = {
        "CUT LIST  2 m six element",
        "Frequency 144.3 MHz; lengths in inches, positions from the rear end of the boom",
        // 7.7976 mm = 0.307 in -> 20/64; 25 mm = 0.984 in
        "Boom correction: every element 5/16 (0.313) in longer for a 0.984 in boom (NBS rule)",
        "Boom overhang 1 3/16 (1.188) in at each end; feed gap 25/64 (0.391) in",
        "",
        "Element  Cut length          Diameter    Position",
        "Ref.     40 15/32 (40.469)   0.236       1 3/16 (1.188)",
        "Drv.     38 11/16 (38.688)   0.236       14 61/64 (14.953)",
        "         2 halves of 19 5/32 (19.156) either side of the 25/64 (0.391) in gap",
        "D1       36 59/64 (36.922)   0.236       21 21/32 (21.656)",
        "D2       36 17/32 (36.531)   0.236       36 7/32 (36.219)",
        "D3       36 9/64 (36.141)    0.236       55 33/64 (55.516)",
        "D4       35 47/64 (35.734)   0.236       83 55/64 (83.859)",
        "",
        "Boom length 85 3/64 (85.047) in",
        "",
        "Material",
        "Diameter    Total length        Pieces",
        "0.236       224 7/64 (224.109)  7",
    };
    EXPECT_EQ(lines, expected);
}

TEST(CutListCsv, MillimetreTableWithQuotedTitle) {
    CutListRequest request;
    request.unit = LengthUnit::Millimetres;
    request.overhangM = 0.03f;
    request.feedGapM = 0.01f;
    const CutList list = MakeCutList(SixElementBeam(), request);
    const std::string csv = CutListCsv(list, "6 el, 2 m");
    const std::string expected =
        "Cut list,\"6 el, 2 m\"\r\n"
        "Boom correction (mm),0,Overhang (mm),30,Feed gap (mm),10\r\n"
        "\r\n"
        "Element,Cut length (mm),Half length (mm),Diameter (mm),Position (mm)\r\n"
        "Ref.,1020,,6,30\r\n"
        "Drv.,975,482.5,6,380\r\n"
        "D1,930,,6,550\r\n"
        "D2,920,,6,920\r\n"
        "D3,910,,6,1410\r\n"
        "D4,900,,6,2130\r\n"
        "\r\n"
        "Boom length (mm),2160\r\n"
        "\r\n"
        "Diameter (mm),Total length (mm),Pieces\r\n"
        "6,5645,7\r\n";
    EXPECT_EQ(csv, expected);
}

}  // namespace
}  // namespace elemira
