/*
 * Tests the printed report's layout. PlaceInZones gives each text item a column, and the expected
 * columns run 1, 15, 29, 43, 57 and on, 14 apart; an item skips every zone start that the item
 * before it reaches. PrintedLineText turns one placed line into a string by filling blanks up to
 * each column. PrintedReportFor builds the whole page from a Design, Options and a stamp. The
 * tests compare that page with the expected text line by line, and they check where it differs
 * from the tab-separated clipboard report.
 */
#include "reports/print_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/report_test_designs.h"

namespace elemira {
namespace {

using testing_reports::kStamp;
using testing_reports::ThreeElementBeam;

// One table row for the zone tests: the items handed to PlaceInZones and the column each item must
// get, index for index.
struct ZoneCase {
    const char* name;
    std::vector<std::string> items;
    std::vector<int> columns;
};

// Worked cases: 14 characters at column 1 end at column 14, so the next item still gets 15. 15
// characters end at 15, so the next free zone is 29. 30 characters end at column 30, inside the
// zone that starts at 29, so the next item moves on to 43.
TEST(PlaceInZones, EachItemStartsTheNextZoneItLeavesFree) {
    const std::vector<ZoneCase> cases = {
        {"element line", {"       ", "1", "1.02", "0.0", "0.012"}, {1, 15, 29, 43, 57}},
        {"heading: 15 characters push LENGTH on to column 29",
         {"   ELEMENT NO. ", "LENGTH ", "SPACING", "DIAMETER "},
         {1, 29, 43, 57}},
        {"14 characters fill their zone exactly", {"12345678901234", "x"}, {1, 15}},
        {"30 characters reach into the third zone", {std::string(30, 'a'), "x"}, {1, 43}},
        {"an empty item still takes its zone", {"", "x"}, {1, 15}},
        {"zones go on past column 57", {"a", "b", "c", "d", "e", "f"}, {1, 15, 29, 43, 57, 71}},
        {"one item", {"     FREQUENCY = 144.3( MHz)"}, {1}},
    };
    // Each case checks that there is one placed item per input item, that the text is unchanged,
    // and that the column matches.
    for (const ZoneCase& c : cases) {
        const PrintedLine line = PlaceInZones(c.items);
        ASSERT_EQ(line.size(), c.items.size()) << c.name;
        for (size_t i = 0; i < line.size(); ++i) {
            EXPECT_EQ(line[i].column, c.columns[i]) << c.name << ", item " << i;
            EXPECT_EQ(line[i].text, c.items[i]) << c.name << ", item " << i;
        }
    }
}

TEST(PlaceInZones, NoItemsIsAnEmptyLine) {
    // An empty list still gives one empty item at column 1, so a blank line keeps an element that
    // PrintedLineText can print.
    EXPECT_EQ(PlaceInZones({}), (PrintedLine{{1, ""}}));
}

TEST(PrintedLineText, BlanksFillUpToEachColumn) {
    // "ab" fills columns 1 and 2, and 12 blanks reach column 15. "c" fills 15, and 13 blanks reach
    // 29. No blanks follow the last item, and a lone empty item gives an empty string.
    EXPECT_EQ(PrintedLineText({{1, "ab"}, {15, "c"}, {29, "de"}}), "ab" + std::string(12, ' ') + "c" +
                                                                      std::string(13, ' ') + "de");
    EXPECT_EQ(PrintedLineText({{1, ""}}), "");
}

// Joins the lines with a bare "\n", whereas the clipboard text report ends each line with "\r\n",
// so whole pages can be compared as one string.
std::string PageText(const PrintedReport& report) {
    std::string text;
    for (const PrintedLine& line : report.lines) text += PrintedLineText(line) + "\n";
    return text;
}

TEST(PrintedReport, TableStandsInZonesAndMatchLinesDifferFromTheClipboard) {
    Design d = ThreeElementBeam();
    d.Title = "2m 3 el";
    d.Source = "G4ABC";
    d.ResultZinR = 24.87f;
    d.ResultZinX = -12.3f;
    d.ResultGain = 5.234f;
    d.ResultFB = 18.76f;
    d.ResultModel = "Classic";
    d.MatchType = "GAMMANOC";
    d.MatchParam1 = 0.215f;
    d.MatchParam2 = 0.035f;
    d.MatchParam3 = 0.006f;
    d.LineImpedance = 50.0f;
    const PrintedReport report = PrintedReportFor(d, Options{}, kStamp);
    // A design with two or more elements is accepted, so ok must hold before the page text means
    // anything.
    ASSERT_TRUE(report.ok);
    // Columns:   1             15            29            43            57
    EXPECT_EQ(PageText(report),
              "\n"
              "\n"
              "     \n"
              "\n"
              "\n"
              "     FILE: NONE       LAST SAVED: NEVER\n"
              "     TITLE: 2m 3 el     SOURCE: G4ABC\n"
              "     PRINTED 03-07-2026    14:05:09\n"
              "\n"
              "\n"
              "   ELEMENT NO.              LENGTH        SPACING       DIAMETER \n"
              "              1             1.02          0.0           0.012\n"
              "              2             0.98          0.4           0.012\n"
              "              3             0.94          0.85          0.01\n"
              "\n"
              "     NOTE ALL DIMENSIONS IN METERS, WITH SPACES MEASURED FROM THE REFLECTOR \n"
              "\n"
              "     FREQUENCY = 144.3( MHz)\n"
              "\n"
              "     INPUT IMPEDANCE = 24.87 J -12.3 OHMS\n"
              "     FORWARD GAIN = 5.2 dBd\n"
              "     FRONT-TO-BACK RATIO = 18.8 dB\n"
              "\n"
              "\n"
              "     Calculated using the Classic Model\n"
              "\n"
              "\n"
              "     GAMMA (No C) MATCH PARAMETERS   \n"
              "     ARM DIAMETER (M) 0.006   SPACING (M) 0.035\n"
              "     ARM LENGTH (M) 0.215\n"
              "     MATCHING IMPEDANCE   50 \n");
    // The table's values are placed items, not blanks inside one text, so a
    // painter can put each at its column whatever the font.
    const PrintedLine& element2 = report.lines[12];
    // Index 12 is element 2's row, counting five banner lines, three header lines, two blanks, the
    // heading and element 1. Its first item is the seven-blank filler at column 1, the same as in
    // the zone case "element line".
    EXPECT_EQ(element2, (PrintedLine{{1, "       "}, {15, "2"}, {29, "0.98"}, {43, "0.4"}, {57, "0.012"}}));
}

// One match type code and the lines its block must end the report with.
struct PrintedMatchCase {
    const char* type;
    std::vector<std::string> lines;
};

// Each block is checked as single-item lines at column 1. TEE types are indented six blanks and
// the others five. The hairpin's diameter runs straight into "ROD SPACING" with no blank. The
// capacitance 27.46 is printed as 27.5, and C2 is printed as 10.0.
TEST(PrintedReport, MatchHeadingsAndImpedanceAsPrinted) {
    const std::vector<PrintedMatchCase> cases = {
        {"TEENOC",
         {"      TEE (No C) MATCH PARAMETERS   ", "      ARM DIAMETER (M) 0.006   SPACING (M) 0.035",
          "      ARM LENGTH (M) 0.215", "      MATCHING IMPEDANCE   75 "}},
        {"GAMMA",
         {"     GAMMA MATCH PARAMETERS   ", "     ARM DIAMETER (M) 0.006   SPACING (M) 0.035",
          "     ARM LENGTH (M) 0.215   REQUIRED CAP (pF) 27.5", "     MATCHING IMPEDANCE   75 "}},
        {"OMEGA",
         {"     OMEGA MATCH PARAMETERS   ", "     ARM DIAMETER (M) 0.006   SPACING (M) 0.035",
          "     ARM LENGTH (M) 0.215   REQUIRED CAP C1(pF) 27.5",
          "     REQUIRED CAP C2(pF) 10.0  MATCHING IMPEDANCE   75 "}},
        {"HAIRPIN",
         {"     HAIRPIN MATCH PARAMETERS   ", "     HAIRPIN ROD DIAMETER (M) 0.006ROD SPACING (M) 0.035",
          "     HAIRPIN LENGTH (M) 0.215", "     MATCHING IMPEDANCE   75 "}},
    };
    for (const PrintedMatchCase& c : cases) {
        Design d = ThreeElementBeam();
        d.MatchType = c.type;
        d.MatchParam1 = 0.215f;
        d.MatchParam2 = 0.035f;
        d.MatchParam3 = 0.006f;
        d.MatchParam4 = 27.46f;
        d.MatchParam5 = 10.0f;
        d.LineImpedance = 75.0f;
        const PrintedReport report = PrintedReportFor(d, Options{}, kStamp);
        ASSERT_GE(report.lines.size(), c.lines.size()) << c.type;
        // No results are set, so the match block is the last part of the page, and its first line
        // sits c.lines.size() from the end.
        const size_t first = report.lines.size() - c.lines.size();
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(report.lines[first + i], (PrintedLine{{1, c.lines[i]}})) << c.type << ", line " << i;
        // The heading is a line of its own, right after the frequency line's
        // empty line.
        EXPECT_EQ(PrintedLineText(report.lines[first - 2]), "     FREQUENCY = 144.3( MHz)") << c.type;
    }
}

// An impedance below one ohm, here 0.5, is printed as ".5": it has no leading zero, a blank before
// it and a trailing blank.
TEST(PrintedReport, ImpedanceBelowOneOhmKeepsItsSignBlank) {
    Design d = ThreeElementBeam();
    d.MatchType = "LMATCH";
    d.MatchParam4 = 0.1234f;
    d.LineImpedance = 0.5f;
    const PrintedReport report = PrintedReportFor(d, Options{}, kStamp);
    ASSERT_TRUE(report.ok);
    EXPECT_EQ(PrintedLineText(report.lines.back()), "     MATCHING IMPEDANCE   .5 ");
}

// With Direct Connection and no gain, the page stops at the frequency line followed by one empty
// line.
TEST(PrintedReport, WithoutResultsOrMatchItEndsAtTheFrequency) {
    Design d = ThreeElementBeam();
    d.MatchType = "Direct Connection";
    const PrintedReport report = PrintedReportFor(d, Options{}, kStamp);
    ASSERT_TRUE(report.ok);
    ASSERT_GE(report.lines.size(), 2u);
    EXPECT_EQ(PrintedLineText(report.lines[report.lines.size() - 2]), "     FREQUENCY = 144.3( MHz)");
    EXPECT_EQ(report.lines.back(), (PrintedLine{{1, ""}}));
}

// ElementCount 1 is refused: ok is false, the message is "Insufficient Data" and there are no
// lines at all.
TEST(PrintedReport, FewerThanTwoElementsPrintsNothing) {
    Design d = ThreeElementBeam();
    d.ElementCount = 1;
    const PrintedReport report = PrintedReportFor(d, Options{}, kStamp);
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.message, "Insufficient Data");
    EXPECT_TRUE(report.lines.empty());
}

TEST(PrintedReport, ElementTablePrintsTheLengthsToCutUnderABoom) {
    // NBS at 144.3 MHz for a 25 mm boom, factor 0.3116: 0.3116 x 0.025 m =
    // 7.79 mm on every length, 1.02 -> 1.028 and 0.94 -> 0.948 to three
    // decimals, as on the clipboard report; the design keeps 1.02 and 0.94.
    Design d = ThreeElementBeam();
    d.BoomDiameter = 0.025f;
    d.BoomCorrectionFactor = 0.3116f;
    const std::string page = PageText(PrintedReportFor(d, Options{}, kStamp));
    // The zones fix the blanks: 7 filler blanks plus 7 more reach column 15, "1" plus 13 blanks
    // reach 29, "1.028" plus 9 blanks reach 43, and "0.0" plus 11 blanks reach 57.
    EXPECT_NE(page.find("\n" + std::string(7, ' ') + std::string(7, ' ') + "1" + std::string(13, ' ') + "1.028" +
                        std::string(9, ' ') + "0.0" + std::string(11, ' ') + "0.012\n"),
              std::string::npos)
        << page;
    // Element 3 has 0.94 + 0.00779 = 0.94779, which is printed as 0.948 in the column at 29.
    EXPECT_NE(page.find(std::string(13, ' ') + "3" + std::string(13, ' ') + "0.948" + std::string(9, ' ') + "0.85"),
              std::string::npos)
        << page;
    // The correction only changes what is printed; the design's stored lengths stay as they were.
    EXPECT_EQ(d.ElementLength[1], 1.02f);
}

}  // namespace
}  // namespace elemira
