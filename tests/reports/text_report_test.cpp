/*
 * Tests TextReport, the clipboard report: CRLF line ends, a tab-separated element table, header
 * lines chosen by which fields read NONE, boom correction lines, a results block with its engine
 * lines, and one block per match type code. Report, AfterFrequency and HeaderLines cut out just
 * the part a test compares. Each test starts from ThreeElementBeam and the fixed kStamp, so the
 * expected text is exact. The file also covers unit conversion, third-decimal rounding, the
 * unreliable-result warning, line-impedance formatting and ReportStampAt.
 */
#include "reports/text_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/report_test_designs.h"

namespace elemira {
namespace {

using testing_reports::kStamp;
using testing_reports::ThreeElementBeam;

// A refused report fails the calling test here and its message is shown, but the text is still
// returned so the comparison that follows runs too.
std::string Report(const Design& d, const Options& o = Options{}) {
    const TextReportResult r = TextReport(d, o, kStamp);
    EXPECT_TRUE(r.ok) << r.message;
    return r.text;
}

// What follows the frequency line and its empty line: the results and the
// match block.
std::string AfterFrequency(const std::string& report) {
    // The mark is the end of the frequency line plus its empty line. A report without it returns a
    // marker string that no expected value equals, so the test fails with readable output instead
    // of the substr call throwing.
    const std::string mark = "( MHz)\r\n\r\n";
    const size_t at = report.find(mark);
    if (at == std::string::npos) return "(no frequency line)";
    return report.substr(at + mark.size());
}

// The header lines between the banner's empty lines and the PRINTED line.
std::string HeaderLines(const std::string& report) {
    // rfind(start, 0) only matches at offset 0, so it tests that the report begins with the banner
    // and its two empty lines. If the banner or the PRINTED line is missing, a marker string is
    // returned.
    const std::string start = "     \r\n\r\n\r\n";
    const size_t end = report.find("     PRINTED ");
    if (report.rfind(start, 0) != 0 || end == std::string::npos) return "(no banner)";
    return report.substr(start.size(), end - start.size());
}

// The table lists indices 1 to 3 only: the rows show 1.02, 0.98 and 0.94, never entry 0's 1.0. A
// NONE title leaves out the TITLE line, and with no gain nothing follows the frequency line except
// its empty line.
TEST(TextReport, DesignWithoutResultsEndsAfterTheFrequency) {
    EXPECT_EQ(Report(ThreeElementBeam()),
              "     \r\n"
              "\r\n"
              "\r\n"
              "     FILE: NONE       LAST SAVED: NEVER\r\n"
              "     PRINTED 03-07-2026    14:05:09\r\n"
              "\r\n"
              "\r\n"
              "   ELEMENT NO. \tLENGTH \tSPACING\tDIAMETER \r\n"
              "    \t1\t\t1.02\t\t0.0\t\t0.012\r\n"
              "    \t2\t\t0.98\t\t0.4\t\t0.012\r\n"
              "    \t3\t\t0.94\t\t0.85\t\t0.01\r\n"
              "\r\n"
              "     NOTE ALL DIMENSIONS IN METERS, WITH SPACES MEASURED FROM THE REFLECTOR \r\n"
              "\r\n"
              "     FREQUENCY = 144.3( MHz)\r\n"
              "\r\n");
}

TEST(TextReport, SavedDesignWithClassicResultsBoomAndGamma) {
    Design d = ThreeElementBeam();
    d.FilePath = "/home/g4abc/yagis/2m3el.yag";
    d.LastSaved = "03-01-2026";
    d.Title = "2m 3 el";
    d.Source = "G4ABC";
    d.Comments = "For the portable mast, 1 in boom";
    d.BoomDiameter = 0.025f;
    d.BoomCorrectionFactor = 0.3116f;  // NBS at 144 MHz for a 25 mm boom
    d.ResultZinR = 24.87f;
    d.ResultZinX = -12.3f;
    d.ResultGain = 5.234f;
    d.ResultFB = 18.76f;
    d.ResultModel = "Classic";
    d.ResultSegments = "1";
    d.ResultConductor = "Lossless";
    d.MatchType = "GAMMA";
    d.MatchParam1 = 0.215f;
    d.MatchParam2 = 0.035f;
    d.MatchParam3 = 0.006f;
    d.MatchParam4 = 27.46f;
    d.LineImpedance = 50.0f;
    // The boom adds 0.3116 x 0.025 = 0.00779 m, so 1.02 becomes 1.02779 and is printed as 1.028.
    // The factor is shown to two decimals, 0.31. Here the impedance line reads "  50" with no
    // trailing blank, unlike the printed page.
    EXPECT_EQ(Report(d),
              "     \r\n"
              "\r\n"
              "\r\n"
              "     FILE: /home/g4abc/yagis/2m3el.yag       LAST SAVED: 03-01-2026\r\n"
              "     TITLE: 2m 3 el     SOURCE: G4ABC\r\n"
              "     COMMENTS: For the portable mast, 1 in boom\r\n"
              "     PRINTED 03-07-2026    14:05:09\r\n"
              "\r\n"
              "\r\n"
              "   ELEMENT NO. \tLENGTH \tSPACING\tDIAMETER \r\n"
              // 0.3116 x 0.025 m = 7.8 mm added to every length.
              "    \t1\t\t1.028\t\t0.0\t\t0.012\r\n"
              "    \t2\t\t0.988\t\t0.4\t\t0.012\r\n"
              "    \t3\t\t0.948\t\t0.85\t\t0.01\r\n"
              "\r\n"
              "     NOTE ALL DIMENSIONS IN METERS, WITH SPACES MEASURED FROM THE REFLECTOR \r\n"
              "     BOOM DIAM   0.025 (M)    Element lengths displayed using NBS correction factor\r\n"
              "     BOOM DIAM   0.025 (M)     CORRECTION FACTOR   0.31\r\n"
              "\r\n"
              "     FREQUENCY = 144.3( MHz)\r\n"
              "\r\n"
              "     INPUT IMPEDANCE = 24.87 J -12.3 OHMS\r\n"
              "     FORWARD GAIN = 5.2 dBd\r\n"
              "     FRONT-TO-BACK RATIO = 18.8 dB\r\n"
              "\r\n"
              "\r\n"
              "     Calculated using the Classic Model\r\n"
              "\r\n"
              "\r\n"
              "     GAMMA MATCH PARAMETERS   \r\n"
              "     ARM DIAMETER (M) 0.006   SPACING (M) 0.035\r\n"
              "     ARM LENGTH (M) 0.215   REQUIRED CAP (pF) 27.5\r\n"
              "     MATCHING IMPEDANCE  50\r\n");
}

// The report in millimetres and inches: the table to 0.1 mm or the nearest
// 1/64 inch, the boom and the match's dimensions marked with their unit.
TEST(TextReport, LengthsInMillimetresAndInches) {
    // The same boom and gamma figures are used for every unit, so only the conversion changes the
    // expected lines.
    Design d = ThreeElementBeam();
    d.BoomDiameter = 0.025f;
    d.BoomCorrectionFactor = 0.3116f;  // 7.79 mm added to every length
    d.MatchType = "GAMMA";
    d.MatchParam1 = 0.215f;
    d.MatchParam2 = 0.035f;
    d.MatchParam3 = 0.006f;
    d.MatchParam4 = 27.46f;
    d.LineImpedance = 50.0f;
    struct Case {
        LengthUnit unit;
        std::vector<std::string> lines;
    };
    // In millimetres, 1.02779 m is printed as 1027.8 to 0.1 mm, and spacings and diameters gain
    // one decimal, as in 400.0 and 12.0. In inches, 2589.7/64 rounds to 2590/64 = 40 30/64, which
    // is reduced to 40 15/32. The zero spacing is printed as a bare 0.
    const Case cases[] = {
        {LengthUnit::Millimetres,
         {"    \t1\t\t1027.8\t\t0.0\t\t12.0\r\n", "    \t2\t\t987.8\t\t400.0\t\t12.0\r\n",
          "    \t3\t\t947.8\t\t850.0\t\t10.0\r\n",
          "     NOTE ALL DIMENSIONS IN MILLIMETERS, WITH SPACES MEASURED FROM THE REFLECTOR \r\n",
          "     BOOM DIAM   25.0 (MM)    Element lengths displayed using NBS correction factor\r\n",
          "     BOOM DIAM   25.0 (MM)     CORRECTION FACTOR   0.31\r\n",
          "     ARM DIAMETER (MM) 6.0   SPACING (MM) 35.0\r\n",
          "     ARM LENGTH (MM) 215.0   REQUIRED CAP (pF) 27.5\r\n"}},
        // 1.02779 m = 40.464 in = 2589.7/64; 0.98779 m = 2488.9/64;
        // 0.94779 m = 2388.1/64; 0.4 m = 1007.9/64; 0.85 m = 2141.7/64.
        {LengthUnit::Inches,
         {"    \t1\t\t40 15/32\t\t0\t\t0.4724\r\n", "    \t2\t\t38 57/64\t\t15 3/4\t\t0.4724\r\n",
          "    \t3\t\t37 5/16\t\t33 15/32\t\t0.3937\r\n",
          "     NOTE ALL DIMENSIONS IN INCHES, WITH SPACES MEASURED FROM THE REFLECTOR \r\n",
          "     BOOM DIAM   0.984 (IN)    Element lengths displayed using NBS correction factor\r\n",
          "     BOOM DIAM   0.9843 (IN)     CORRECTION FACTOR   0.31\r\n",
          "     ARM DIAMETER (IN) 0.2362   SPACING (IN) 1.378\r\n",
          "     ARM LENGTH (IN) 8.465   REQUIRED CAP (pF) 27.5\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(UnitSymbol(c.unit));
        const TextReportResult r = TextReport(d, Options{}, kStamp, c.unit);
        ASSERT_TRUE(r.ok);
        for (const std::string& line : c.lines) EXPECT_NE(r.text.find(line), std::string::npos) << line << r.text;
        // No "(M)" may remain, so every dimension line, boom and match lines included, has taken
        // the chosen unit's marker.
        EXPECT_EQ(r.text.find("(M)"), std::string::npos) << r.text;
    }
}

// The spacing column keeps three decimals, the length and diameter columns
// theirs: every spacing of the other tests has two, so a column cut to two
// would pass them all.
TEST(TextReport, TableColumnsKeepTheirThirdDecimal) {
    // The spacings 0.412 and 0.853 have a third decimal that is not zero, so a column rounded to
    // two decimals would show up here.
    Design d = ThreeElementBeam();
    d.ElementSpacing = {0.0f, 0.0f, 0.412f, 0.853f};
    d.ElementLength = {0.0f, 1.027f, 0.983f, 0.941f};
    d.ElementDiameter = {0.0f, 0.0125f, 0.012f, 0.0095f};
    const std::string report = Report(d);
    for (const char* line : {"    \t1\t\t1.027\t\t0.0\t\t0.013\r\n", "    \t2\t\t0.983\t\t0.412\t\t0.012\r\n",
                             "    \t3\t\t0.941\t\t0.853\t\t0.01\r\n"})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

// A Classic result whose input resistance has collapsed below 2 ohms is
// reported with its warning under the engine line; a sound one, or a NEC-2
// one however low, without.
TEST(TextReport, ACollapsedClassicResultIsMarkedUnreliable) {
    // R 0.04 is below 2 ohms, so the warning follows the engine line. The impedance line writes
    // 0.04, but the warning writes .04.
    Design d = ThreeElementBeam();
    d.ResultZinR = 0.04f;
    d.ResultZinX = -12.4f;
    d.ResultGain = 39.9f;
    d.ResultFB = 3.1f;
    d.ResultModel = "Classic";
    d.ResultSegments = "1";
    d.ResultConductor = "Lossless";
    EXPECT_EQ(AfterFrequency(Report(d)),
              "     INPUT IMPEDANCE = 0.04 J -12.4 OHMS\r\n"
              "     FORWARD GAIN = 39.9 dBd\r\n"
              "     FRONT-TO-BACK RATIO = 3.1 dB\r\n"
              "\r\n"
              "\r\n"
              "     Calculated using the Classic Model\r\n"
              "     UNRELIABLE: The Classic model gives an input resistance of .04 ohms: below 2 ohms its gain and "
              "front-to-back ratio are not reliable.\r\n"
              "\r\n"
              "\r\n");
    // Exactly 2 ohms gives no warning, so only values strictly below 2 are flagged.
    d.ResultZinR = 2.0f;
    EXPECT_EQ(Report(d).find("UNRELIABLE"), std::string::npos);
    d.ResultZinR = 0.04f;
    // The same low resistance under the Nec 2 model is never flagged.
    d.ResultModel = "Nec 2";
    EXPECT_EQ(Report(d).find("UNRELIABLE"), std::string::npos);
}

// Counts 0 and 1 are both refused, with an empty text and the "Insufficient Data" message.
TEST(TextReport, FewerThanTwoElementsIsRefused) {
    for (int16_t count : {0, 1}) {
        Design d = ThreeElementBeam();
        d.ElementCount = count;
        const TextReportResult r = TextReport(d, Options{}, kStamp);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, "Insufficient Data");
        EXPECT_EQ(r.text, "");
    }
}

struct HeaderCase {
    const char* name;
    const char* lastSaved;
    const char* filePath;
    const char* title;
    const char* source;
    const char* comments;
    const char* lines;
};

// In these cases a LastSaved of NONE drops the FILE line even when there is a path. A NONE title
// drops the TITLE line and the source with it, but a real title prints a NONE source as it is.
// Comments get their own line whatever the other fields hold.
TEST(TextReport, FileTitleAndCommentLinesFollowTheNoneRules) {
    const std::vector<HeaderCase> cases = {
        {"never saved: the FILE line names no file", "NEVER", "NONE", "NONE", "NONE", "NONE",
         "     FILE: NONE       LAST SAVED: NEVER\r\n"},
        {"read from a file without a date: no FILE line", "NONE", "/tmp/old.yag", "NONE", "NONE", "NONE", ""},
        {"title NONE hides the source too", "NEVER", "NONE", "NONE", "DL6WU tables", "NONE",
         "     FILE: NONE       LAST SAVED: NEVER\r\n"},
        {"a title shows a NONE source as it is", "NONE", "NONE", "6m 5 el", "NONE", "NONE",
         "     TITLE: 6m 5 el     SOURCE: NONE\r\n"},
        {"comments alone", "NONE", "NONE", "NONE", "NONE", "tilted 5 degrees",
         "     COMMENTS: tilted 5 degrees\r\n"},
    };
    for (const HeaderCase& c : cases) {
        Design d = ThreeElementBeam();
        d.LastSaved = c.lastSaved;
        d.FilePath = c.filePath;
        d.Title = c.title;
        d.Source = c.source;
        d.Comments = c.comments;
        EXPECT_EQ(HeaderLines(Report(d)), c.lines) << c.name;
    }
}

// BoomCorrectionMethod 1 changes the named rule. The first boom line gives the diameter to three
// decimals (0.025) and the second to four (0.0254). 0.1348 x 0.0254 = 0.00342 m on 1.02 gives
// 1.023.
TEST(TextReport, BoomLinesNameTheRuleInForce) {
    Design d = ThreeElementBeam();
    d.BoomDiameter = 0.0254f;
    d.BoomCorrectionFactor = 0.1348f;
    Options o;
    o.BoomCorrectionMethod = 1;
    const std::string report = Report(d, o);
    EXPECT_NE(report.find("\r\n     BOOM DIAM   0.025 (M)    Element lengths displayed using GE3SEK/DL6WU "
                          "correction factor\r\n"
                          "     BOOM DIAM   0.0254 (M)     CORRECTION FACTOR   0.13\r\n\r\n     FREQUENCY"),
              std::string::npos)
        << report;
    // 0.1348 x 0.0254 m = 3.4 mm on the reflector's 1.02 m.
    EXPECT_NE(report.find("    \t1\t\t1.023\t\t0.0\t\t0.012\r\n"), std::string::npos) << report;
}

// GainDisplay 1 labels the gain dBi. The stored segment text " 21" is inserted as it is, which
// gives the double blank. Efficiency 98.76 is printed as 98.8, followed by the conductor line.
TEST(TextReport, NecResultsNameSegmentsEfficiencyAndConductor) {
    Design d = ThreeElementBeam();
    d.ResultZinR = 31.5f;
    d.ResultZinX = 4.0f;
    d.ResultGain = 7.354f;
    d.ResultFB = 12.04f;
    d.ResultModel = "Nec 2";
    d.ResultSegments = " 21";
    d.ResultEfficiency = 98.76f;
    d.ResultConductor = "Copper (5.8E7)";
    Options o;
    o.GainDisplay = 1;
    EXPECT_EQ(AfterFrequency(Report(d, o)),
              "     INPUT IMPEDANCE = 31.5 J 4.0 OHMS\r\n"
              "     FORWARD GAIN = 7.4 dBi\r\n"
              "     FRONT-TO-BACK RATIO = 12.0 dB\r\n"
              "\r\n"
              "\r\n"
              "     Calculated using the Nec 2 with  21 segs.\r\n"
              "     Calculated Eff: 98.8 %\r\n"
              "     Using Copper (5.8E7) Elements\r\n"
              "\r\n"
              "\r\n");
}

// With ResultModel left at NONE the figures are still written, but there are no engine lines: only
// the four CRLFs are left.
TEST(TextReport, ResultsReadFromAFileNameNoEngine) {
    Design d = ThreeElementBeam();
    d.ResultZinR = 22.0f;
    d.ResultZinX = 0.0f;
    d.ResultGain = 6.1f;
    d.ResultFB = 15.0f;
    EXPECT_EQ(AfterFrequency(Report(d)),
              "     INPUT IMPEDANCE = 22.0 J 0.0 OHMS\r\n"
              "     FORWARD GAIN = 6.1 dBd\r\n"
              "     FRONT-TO-BACK RATIO = 15.0 dB\r\n"
              "\r\n\r\n\r\n\r\n");
}

// A zero gain suppresses the whole results block, even with a nonzero impedance and a named model.
TEST(TextReport, NoGainMeansNoResultsEvenWithAnImpedance) {
    Design d = ThreeElementBeam();
    d.ResultZinR = 22.0f;
    d.ResultModel = "Classic";
    EXPECT_EQ(AfterFrequency(Report(d)), "");
}

struct MatchCase {
    const char* type;
    const char* lines;
};

// Every match type with the same fields: arm length 0.215 m, spacing 35 mm,
// arm diameter 6 mm, P4 27.46 (pF, or uH for the L match), C2 10 pF, 50 ohms.
TEST(TextReport, EachMatchTypeWritesItsBlock) {
    // NOC types put "(No C)" after PARAMETERS and leave out the capacitor. L and C matches print
    // P4 to two decimals, 27.46, while capacitors elsewhere are printed to one, 27.5. FOLDED
    // prints FoldedArmDiameter (0.0075), not MatchParam3. Unknown, empty or lower-case codes write
    // nothing.
    const std::vector<MatchCase> cases = {
        {"TEE",
         "      TEE MATCH PARAMETERS   \r\n"
         "      ARM DIAMETER (M) 0.006   SPACING (M) 0.035\r\n"
         "      ARM LENGTH (M) 0.215   REQUIRED CAP (pF) 27.5\r\n"
         "      MATCHING IMPEDANCE  50\r\n"},
        {"GAMMA",
         "     GAMMA MATCH PARAMETERS   \r\n"
         "     ARM DIAMETER (M) 0.006   SPACING (M) 0.035\r\n"
         "     ARM LENGTH (M) 0.215   REQUIRED CAP (pF) 27.5\r\n"
         "     MATCHING IMPEDANCE  50\r\n"},
        {"TEENOC",
         "      TEE MATCH PARAMETERS (No C)  \r\n"
         "      ARM DIAMETER (M) 0.006   SPACING (M) 0.035\r\n"
         "      ARM LENGTH (M) 0.215\r\n"
         "      MATCHING IMPEDANCE  50\r\n"},
        {"GAMMANOC",
         "     GAMMA MATCH PARAMETERS (No C)  \r\n"
         "     ARM DIAMETER (M) 0.006   SPACING (M) 0.035\r\n"
         "     ARM LENGTH (M) 0.215\r\n"
         "     MATCHING IMPEDANCE  50\r\n"},
        {"OMEGA",
         "     OMEGA MATCH PARAMETERS   \r\n"
         "     ARM DIAMETER (M) 0.006   SPACING (M) 0.035\r\n"
         "     ARM LENGTH (M) 0.215   REQUIRED CAP C1(pF) 27.5\r\n"
         "     REQUIRED CAP C2(pF) 10.0  MATCHING IMPEDANCE  50\r\n"},
        {"LMATCH",
         "     L MATCH PARAMETERS   \r\n"
         "     REQUIRED INDUCTANCE (uH) 27.46\r\n"
         "     MATCHING IMPEDANCE  50\r\n"},
        {"CMATCH",
         "     C MATCH PARAMETERS   \r\n"
         "     REQUIRED CAPACITANCE (pF) 27.46\r\n"
         "     MATCHING IMPEDANCE  50\r\n"},
        {"FOLDED",
         "     FOLDED DIPOLE MATCH PARAMETERS   \r\n"
         "     ARM DIAMETER (M) 0.0075   SPACING (M) 0.035\r\n"
         "     REQUIRED CAP (pF) 27.5\r\n"
         "     MATCHING IMPEDANCE  50\r\n"},
        {"HAIRPIN",
         "     HAIRPIN MATCH PARAMETERS   \r\n"
         "     HAIRPIN ROD DIAMETER (M) 0.006ROD SPACING (M) 0.035\r\n"
         "     HAIRPIN LENGTH (M) 0.215\r\n"
         "     MATCHING IMPEDANCE  50\r\n"},
        {"Direct Connection", ""},
        {"", ""},
        {"gamma", ""},  // codes are compared exactly
    };
    for (const MatchCase& c : cases) {
        Design d = ThreeElementBeam();
        d.MatchType = c.type;
        d.MatchParam1 = 0.215f;
        d.MatchParam2 = 0.035f;
        d.MatchParam3 = 0.006f;
        d.FoldedArmDiameter = 0.0075f;  // the folded dipole's own, worked out
        d.MatchParam4 = 27.46f;
        d.MatchParam5 = 10.0f;
        d.LineImpedance = 50.0f;
        EXPECT_EQ(AfterFrequency(Report(d)), c.lines) << c.type;
    }
}

// The clipboard keeps a leading zero (0.5), drops decimals from whole numbers (50, 450) and
// switches to exponent form for 12345678. The printed page writes 0.5 as ".5".
TEST(TextReport, LineImpedanceIsWrittenPlainWithALeadingZero) {
    const std::vector<std::pair<float, const char*>> cases = {
        {50.0f, "50"}, {37.5f, "37.5"}, {0.5f, "0.5"}, {450.0f, "450"}, {12345678.0f, "1.234568E+07"}};
    for (const auto& [ohms, text] : cases) {
        Design d = ThreeElementBeam();
        d.MatchType = "CMATCH";
        d.MatchParam4 = 5.0f;
        d.LineImpedance = ohms;
        EXPECT_EQ(AfterFrequency(Report(d)),
                  std::string("     C MATCH PARAMETERS   \r\n"
                              "     REQUIRED CAPACITANCE (pF) 5.0\r\n"
                              "     MATCHING IMPEDANCE  ") +
                      text + "\r\n")
            << ohms;
    }
}

// tm_mon counts from zero and tm_year from 1900, so month index 2 is printed as 03. The hour 21
// shows the clock is 24-hour.
TEST(ReportStamp, MonthDayYearAnd24HourTime) {
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 21;
    t.tm_min = 5;
    t.tm_sec = 9;
    const ReportStamp stamp = ReportStampAt(t);
    EXPECT_EQ(stamp.date, "03-07-2026");
    EXPECT_EQ(stamp.time, "21:05:09");
}

}  // namespace
}  // namespace elemira
