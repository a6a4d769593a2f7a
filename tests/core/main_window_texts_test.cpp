/*
 * Checks the texts the main window shows, built from an AppContext. Most tests start from the
 * start-up design, change design or option fields, run BuildMainWindowTexts through Build and
 * compare the resulting strings. Element and match lines are also checked through ElementLine,
 * WholeElementLine and MatchLine, which take a bare Design. Two parameterised suites feed case
 * tables whose PrintTo and name lambdas give readable case names. Some tests depend on state kept
 * between builds: a header driven by element 13's stored values, and a reused MainWindowTexts that
 * keeps an old line.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "app/context.h"
#include "app/main_window_texts.h"
#include "core/design_state.h"

namespace elemira {
namespace {

// kOneColumn is the header up to 12 elements; kTwoColumn adds a second set of headings once
// element 13 holds values.
constexpr const char* kOneColumn = "Elem.          Spacing(M)        Length(M)        Diam.(M)";
constexpr const char* kTwoColumn =
    "Elem.          Spacing(M)        Length(M)        Diam.(M)                  Elem.             "
    "Spacing(M)         Length(M)         Diam.(M)";

// The records as the program holds them right after start-up.
AppContext FreshContext() {
    // Only the design is replaced, so options keep their defaults; with those defaults a
    // GainDisplay of 0 reads dBd in the result cases.
    AppContext ctx;
    ctx.design = StartUpDesign();
    return ctx;
}

// n elements 0.1 m apart, 0.5 m long, 5 mm thick: three Add Element commands' worth.
void AddElements(Design& d, int n) {
    // Element arrays are indexed from 1, and element i sits at 0.1 * (i - 1) m. Element 13, for
    // example, is at 1.2 m. Entries above n are not touched, so a smaller n leaves older values in
    // place.
    for (int i = 1; i <= n; ++i) {
        d.ElementSpacing[i] = 0.1f * static_cast<float>(i - 1);
        d.ElementLength[i] = 0.5f;
        d.ElementDiameter[i] = 0.005f;
    }
    d.ElementCount = static_cast<int16_t>(n);
}

// Returns texts built into a fresh MainWindowTexts. The zero-length test instead rebuilds into an
// existing one to see what carries over.
MainWindowTexts Build(const AppContext& ctx) {
    MainWindowTexts t;
    BuildMainWindowTexts(ctx, t);
    return t;
}

TEST(MainWindowTexts, EmptyDesignAfterStartUp) {
    const MainWindowTexts t = Build(FreshContext());
    EXPECT_EQ(t.fileLine, "FILE: NONE");
    EXPECT_EQ(t.lastSavedLine, "LAST SAVED: NEVER");
    EXPECT_EQ(t.title, "NONE");
    EXPECT_EQ(t.source, "NONE");
    EXPECT_EQ(t.comments, "NONE");
    // The leading blank is NumberText's sign blank, as in its " 299.7925" case.
    EXPECT_EQ(t.frequency, " 299.7925");
    EXPECT_EQ(t.mhz, "MHz");
    EXPECT_EQ(t.tableHeader, kOneColumn);
    // The start-up results are zero, and a zero result leaves its line empty, as the noResults
    // case also shows.
    EXPECT_EQ(t.gain, "");
    EXPECT_EQ(t.fb, "");
    EXPECT_EQ(t.zin, "");
    EXPECT_EQ(t.engine, "");
    EXPECT_EQ(t.efficiency, "");
    EXPECT_EQ(t.boom, "");
    EXPECT_EQ(t.match, "");
    for (bool visible : t.elementVisible) EXPECT_FALSE(visible);
}

TEST(MainWindowTexts, FileAndSavedLinesCarryThePathAndDate) {
    AppContext ctx = FreshContext();
    ctx.design.FilePath = "/home/ham/yagis/6m.yag";
    ctx.design.LastSaved = "03-07-2026";
    ctx.design.FrequencyMHz = 50.1f;
    const MainWindowTexts t = Build(ctx);
    EXPECT_EQ(t.fileLine, "FILE: /home/ham/yagis/6m.yag");
    EXPECT_EQ(t.lastSavedLine, "LAST SAVED: 03-07-2026");
    EXPECT_EQ(t.frequency, " 50.1");
}

// gainDisplay picks the gain unit: 0 gives dBd and 1 gives dBi. zinR and zinX give the resistance
// and the reactance in the Z IN line.
struct ResultCase {
    const char* name;
    float gain, fb, zinR, zinX;
    int16_t gainDisplay;
    const char* gainLine;
    const char* fbLine;
    const char* zinLine;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class ResultLines : public ::testing::TestWithParam<ResultCase> {};

// The Z IN line writes the reactance's sign as "+ J" or "- J" followed by its size. A whole
// reactance shows a bare point, "3.", just as FormatMask gives "3." for 3 under "###0.##".
TEST_P(ResultLines, FollowTheMasks) {
    const ResultCase& c = GetParam();
    AppContext ctx = FreshContext();
    ctx.design.ResultGain = c.gain;
    ctx.design.ResultFB = c.fb;
    ctx.design.ResultZinR = c.zinR;
    ctx.design.ResultZinX = c.zinX;
    ctx.options.GainDisplay = c.gainDisplay;
    const MainWindowTexts t = Build(ctx);
    EXPECT_EQ(t.gain, c.gainLine);
    EXPECT_EQ(t.fb, c.fbLine);
    EXPECT_EQ(t.zin, c.zinLine);
}

// Each instance is named after its case's name field, so names must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    MainWindowTexts, ResultLines,
    ::testing::Values(
        ResultCase{"dBd", 7.123f, 20.0f, 25.3f, -12.3f, 0, "Gain: 7.12 dBd", "F/B: 20.0 dB", "Z IN: 25.3 - J 12.3 OHMS"},
        ResultCase{"dBi", 9.27f, 15.25f, 50.0f, 3.0f, 1, "Gain: 9.27 dBi", "F/B: 15.25 dB", "Z IN: 50.0 + J 3. OHMS"},
        // A reactance of exactly 0 reads "+ J" and keeps the mask's point.
        ResultCase{"zeroReactance", 6.5f, 12.0f, 22.456f, 0.0f, 0, "Gain: 6.5 dBd", "F/B: 12.0 dB", "Z IN: 22.46 + J 0. OHMS"},
        ResultCase{"negativeGain", -1.5f, 0.5f, 1234.5f, -0.25f, 0, "Gain: -1.5 dBd", "F/B: 0.5 dB", "Z IN: 1234.5 - J 0.25 OHMS"},
        // Zero means "no result": the line stays empty, whatever the others show.
        ResultCase{"noResults", 0.0f, 0.0f, 0.0f, -7.0f, 0, "", "", ""},
        ResultCase{"onlyImpedance", 0.0f, 0.0f, 73.0f, 42.5f, 1, "", "", "Z IN: 73.0 + J 42.5 OHMS"}),
    [](const auto& info) { return std::string(info.param.name); });

// A Classic result shows no efficiency line even with 97 % stored. Nec 2 appends the segments
// text, and its efficiency keeps one decimal: 98.76 gives 98.8.
TEST(MainWindowTexts, EngineLineByModel) {
    AppContext ctx = FreshContext();
    ctx.design.ResultModel = "Classic";
    ctx.design.ResultSegments = "1";
    ctx.design.ResultEfficiency = 97.0f;
    MainWindowTexts t = Build(ctx);
    EXPECT_EQ(t.engine, "Classic Model");
    EXPECT_EQ(t.efficiency, "");

    // The segments text carries NumberText's sign blank: two blanks before 21.
    ctx.design.ResultModel = "Nec 2";
    ctx.design.ResultSegments = " 21";
    ctx.design.ResultEfficiency = 98.76f;
    t = Build(ctx);
    EXPECT_EQ(t.engine, "Nec 2  21 segs.");
    EXPECT_EQ(t.efficiency, "Eff: 98.8 %");

    ctx.design.ResultEfficiency = 100.0f;
    EXPECT_EQ(Build(ctx).efficiency, "Eff: 100.0 %");

    // A model of "NONE" blanks both lines, whatever efficiency and segments are still stored.
    ctx.design.ResultModel = "NONE";
    t = Build(ctx);
    EXPECT_EQ(t.engine, "");
    EXPECT_EQ(t.efficiency, "");
}

// A Classic result below 2 ohms of input resistance is marked beside the
// results; one at the limit, a NEC-2 result or none at all is not.
TEST(MainWindowTexts, ACollapsedClassicResultIsMarkedUnreliable) {
    // One context serves every case; each pass overwrites the model, resistance and gain, so
    // nothing carries over from the case before.
    AppContext ctx = FreshContext();
    const struct {
        const char* model;
        float resistance;
        const char* mark;
    } cases[] = {
        {"Classic", 0.04f, "UNRELIABLE: R below 2 ohms"}, {"Classic", 1.999f, "UNRELIABLE: R below 2 ohms"},
        {"Classic", 2.0f, ""}, {"Classic", 22.4f, ""}, {"Nec 2", 0.04f, ""}, {"NONE", 0.0f, ""},
    };
    for (const auto& c : cases) {
        ctx.design.ResultModel = c.model;
        ctx.design.ResultZinR = c.resistance;
        ctx.design.ResultGain = 42.05f;
        EXPECT_EQ(Build(ctx).reliability, c.mark) << c.model << " " << c.resistance;
    }
}

// A line is a 10-character label, then spacing and length in 11-character fields and diameter in
// an 8-character field: 10 + 11 + 11 + 8 = 40. Slot k shows element k + 1, labelled Ref., then
// Drv., then D1 onward. Zero spacing shows as "0.0".
TEST(MainWindowTexts, ElementLinesAreFortyFixedColumns) {
    AppContext ctx = FreshContext();
    AddElements(ctx.design, 3);
    const MainWindowTexts t = Build(ctx);
    EXPECT_EQ(t.elementLines[0], "Ref.      0.0        0.5        0.005   ");
    EXPECT_EQ(t.elementLines[1], "Drv.      0.1        0.5        0.005   ");
    EXPECT_EQ(t.elementLines[2], "D1        0.2        0.5        0.005   ");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(t.elementLines[k].size(), 40u);
        EXPECT_TRUE(t.elementVisible[k]);
    }
    // Slots for elements 4 to 24 are hidden; there are 24 slots in all.
    for (int k = 3; k < 24; ++k) EXPECT_FALSE(t.elementVisible[k]);
    EXPECT_EQ(t.tableHeader, kOneColumn);
}

// A bare Design with only element 12 filled, which is labelled D10. Each value is cut to 8
// characters before padding, so "1234567.0" becomes "1234567." plus three blanks.
TEST(MainWindowTexts, ElementValuesLongerThanEightCharactersAreCut) {
    Design d;
    d.ElementCount = 12;
    d.ElementSpacing[12] = 1234567.0f;  // "1234567.0" is cut to 8 characters
    d.ElementLength[12] = 12.5f;
    d.ElementDiameter[12] = 0.0123456f;  // five decimals: 0.01235
    EXPECT_EQ(ElementLine(d, 12), "D10       1234567.   12.5       0.01235 ");
}

// The command line's table widens a column rather than cut a number.
TEST(MainWindowTexts, WholeElementLinesKeepEveryDigit) {
    Design d;
    d.ElementCount = 12;
    d.ElementSpacing[12] = 1234567.0f;
    d.ElementLength[12] = 12.5f;
    d.ElementDiameter[12] = 0.0123456f;
    EXPECT_EQ(WholeElementLine(d, 12), "D10       1234567.0   12.5       0.01235 ");
    d.ElementSpacing[12] = 2.3f;
    EXPECT_EQ(WholeElementLine(d, 12), ElementLine(d, 12)) << "numbers that fit are laid out as in the window";
}

// The director number is the element index minus 2, so element 24 is D22, at 0.1 * 23 = 2.3 m.
TEST(MainWindowTexts, DirectorLabelsCountFromOne) {
    Design d;
    AddElements(d, 24);
    EXPECT_EQ(ElementLine(d, 3).substr(0, 10), "D1        ");
    EXPECT_EQ(ElementLine(d, 12).substr(0, 10), "D10       ");
    EXPECT_EQ(ElementLine(d, 24), "D22       2.3        0.5        0.005   ");
}

// The shown length is the stored length plus factor times boom diameter: 0.5 + 0.5 * 0.03 = 0.515.
// It applies to every element line, while the stored ElementLength stays 0.5.
TEST(MainWindowTexts, BoomCorrectionLengthensShownLengthsOnly) {
    AppContext ctx = FreshContext();
    AddElements(ctx.design, 3);
    ctx.design.BoomDiameter = 0.03f;
    ctx.design.BoomCorrectionFactor = 0.5f;
    MainWindowTexts t = Build(ctx);
    EXPECT_EQ(t.elementLines[0], "Ref.      0.0        0.515      0.005   ");
    EXPECT_EQ(t.elementLines[2], "D1        0.2        0.515      0.005   ");
    EXPECT_EQ(ctx.design.ElementLength[1], 0.5f);
    EXPECT_EQ(t.boom, " Boom diam.  0.03 (M)    Element lengths displayed using NBS correction factor");

    // BoomCorrectionMethod changes only the wording of the boom line; the lengths shown are not
    // rechecked here.
    ctx.options.BoomCorrectionMethod = 1;
    t = Build(ctx);
    EXPECT_EQ(t.boom, " Boom diam.  0.03 (M)    Element lengths displayed using GE3SEK/DL6WU correction factor");

    // A boom diameter of 0 empties the boom line and shows the stored lengths.
    ctx.design.BoomDiameter = 0.0f;
    t = Build(ctx);
    EXPECT_EQ(t.boom, "");
    EXPECT_EQ(t.elementLines[0], "Ref.      0.0        0.5        0.005   ");
}

TEST(MainWindowTexts, HeaderSwitchesToTwoColumnsWithThirteenElements) {
    AppContext ctx = FreshContext();
    AddElements(ctx.design, 12);
    EXPECT_EQ(Build(ctx).tableHeader, kOneColumn);

    // This rewrites elements 1 to 12 with the same values and adds element 13 (D11 at 1.2 m),
    // which opens the right-hand column.
    AddElements(ctx.design, 13);
    MainWindowTexts t = Build(ctx);
    EXPECT_EQ(t.tableHeader, kTwoColumn);
    EXPECT_TRUE(t.elementVisible[12]);  // top line of the right column
    EXPECT_EQ(t.elementLines[12], "D11       1.2        0.5        0.005   ");

    // Deleting back to 12 leaves element 13's old entry, and so the header.
    ctx.design.ElementCount = 12;
    // Slot 12 is hidden once the count drops, but the header stays two-column because element 13's
    // values are still stored.
    t = Build(ctx);
    EXPECT_EQ(t.tableHeader, kTwoColumn);
    EXPECT_FALSE(t.elementVisible[12]);
}

// Rebuilding into the same texts shows that a zero-length element's line is not rewritten. It
// keeps the old spacing text despite the new 0.7 and stays visible.
TEST(MainWindowTexts, LineOfAZeroLengthElementKeepsItsPreviousText) {
    AppContext ctx = FreshContext();
    AddElements(ctx.design, 3);
    MainWindowTexts t = Build(ctx);
    const std::string before = t.elementLines[2];
    ctx.design.ElementLength[3] = 0.0f;
    ctx.design.ElementSpacing[3] = 0.7f;
    BuildMainWindowTexts(ctx, t);
    EXPECT_EQ(t.elementLines[2], before);
    EXPECT_TRUE(t.elementVisible[2]);
}

struct MatchCase {
    const char* type;
    const char* line;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MatchCase& c, std::ostream* os) { *os << '"' << c.type << '"'; }

class MatchLines : public ::testing::TestWithParam<MatchCase> {};

// Every match parameter is set, so each case shows which ones its type reads. GAMMA and TEE round
// Param4 to whole picofarads (45.6 gives 46). FOLDED shows FoldedArmDiameter instead of Param3.
// OMEGA adds Param5 as C2, and the NOC types drop the capacitor.
TEST_P(MatchLines, ShowTheMatchHeld) {
    Design d;
    d.MatchType = GetParam().type;
    d.MatchParam1 = 0.25f;
    d.MatchParam2 = 0.05f;
    d.MatchParam3 = 0.006f;
    d.FoldedArmDiameter = 0.0105f;  // the folded dipole's own, worked out
    d.MatchParam4 = 45.6f;
    d.MatchParam5 = 120.4f;
    d.LineImpedance = 50.0f;
    EXPECT_EQ(MatchLine(d), GetParam().line);
}

// LMATCH and CMATCH show Param4 with its decimals, and direct connection shows LineImpedance.
// Empty, lower-case and unknown types all give an empty line, so types match exactly.
INSTANTIATE_TEST_SUITE_P(
    MainWindowTexts, MatchLines,
    ::testing::Values(
        MatchCase{"GAMMA", " Gamma Match - ARM LENGTH 0.25 (M)  SPACING 0.05(M) DIAM.  0.006(M) C. 46(pF) "},
        MatchCase{"TEE", " Tee Match - ARM LENGTH 0.25 (M)  SPACING 0.05(M) DIAM.  0.006(M) C. 46(pF) "},
        MatchCase{"FOLDED", " Folded Dipole of arm length 0.25 (M)  Spacing 0.05(M) Diam.  0.0105(M) C. 46(pF) "},
        MatchCase{"OMEGA",
                  " Omega Match - ARM LENGTH 0.25 (M)  SPACING 0.05(M) DIAM.  0.006(M) C1. 46(pF) C2. 120(pF)"},
        MatchCase{"HAIRPIN", " Hairpin Match - Hairpin LENGTH 0.25 (M)  SPACING 0.05(M) DIAM.  0.006(M)"},
        MatchCase{"GAMMANOC", " Gamma (No C)Match - ARM LENGTH 0.25 (M)  SPACING 0.05(M) DIAM.  0.006(M) "},
        MatchCase{"TEENOC", " Tee (No C)Match - ARM LENGTH 0.25 (M)  SPACING 0.05(M) DIAM.  0.006(M) "},
        MatchCase{"LMATCH", " L Match using shunt L of 45.6(uH)"},
        MatchCase{"CMATCH", " C Match using shunt C of 45.6(pF)"},
        MatchCase{"Direct Connection", "Direct Connection of Transmission Line Impedance =  50.0 Ohms"},
        MatchCase{"", ""}, MatchCase{"gamma", ""}, MatchCase{"QUAD", ""}),
    [](const auto& info) {
        // Blanks become underscores, and an empty type, which cannot be a test name, is called
        // "None"; "gamma" is listed as "LowerCase".
        std::string n = info.param.type;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n.empty() ? std::string("None") : (n == "gamma" ? std::string("LowerCase") : n);
    });

TEST(MainWindowTexts, ArmDimensionsShowAsTyped) {
    // A typed 0.00465 m arm and 0.02345 m spacing read back as typed, not
    // rounded to the millimetre.
    Design d;
    d.MatchType = "GAMMA";
    d.MatchParam1 = 0.321f;
    d.MatchParam2 = 0.02345f;
    d.MatchParam3 = 0.00465f;
    d.MatchParam4 = 16.0f;
    EXPECT_EQ(MatchLine(d), " Gamma Match - ARM LENGTH 0.321 (M)  SPACING 0.02345(M) DIAM.  0.00465(M) C. 16(pF) ");
}

// 0.1234 uH keeps three decimals, 0.123. The impedance follows "=" with two blanks before 75.0.
TEST(MainWindowTexts, DiscreteMatchValuesKeepThreeDecimals) {
    Design d;
    d.MatchType = "LMATCH";
    d.MatchParam4 = 0.1234f;
    EXPECT_EQ(MatchLine(d), " L Match using shunt L of 0.123(uH)");
    d.MatchType = "Direct Connection";
    d.LineImpedance = 75.0f;
    EXPECT_EQ(MatchLine(d), "Direct Connection of Transmission Line Impedance =  75.0 Ohms");
}

}  // namespace
}  // namespace elemira
