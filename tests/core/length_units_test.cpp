#include "core/length_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace elemira {
namespace {

TEST(LengthUnits, InchFractionsToTheNearest64th) {
    struct Case {
        double inches;
        const char* text;
    };
    const Case cases[] = {
        {40.15748, "40 5/32"},   // 2570.08 / 64
        {38.38583, "38 25/64"},  // 2456.69 / 64
        {18.99606, "19"},        // 1215.75 / 64 rounds up to a whole inch
        {0.5, "1/2"},
        {0.0078, "0"},           // under half a 64th
        {0.0079, "1/64"},
        {-0.375, "-3/8"},
        {12.0, "12"},
        {0.0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inches);
        EXPECT_EQ(InchFraction(c.inches), c.text);
    }
}

TEST(LengthUnits, CutLengthTextPerUnit) {
    // 1.0277976 m: 1027.8 mm, 1.0278 m, 40.4645 in -> 2589.73/64 -> 40 15/32.
    EXPECT_EQ(CutLengthText(1.0277976, LengthUnit::Millimetres), "1027.8");
    EXPECT_EQ(CutLengthText(1.0277976, LengthUnit::Metres), "1.0278");
    EXPECT_EQ(CutLengthText(1.0277976, LengthUnit::Inches), "40 15/32 (40.469)");
    EXPECT_EQ(CutLengthText(1.0277976, LengthUnit::Inches, false), "40 15/32");
}

TEST(LengthUnits, TypedLengthsInEachUnit) {
    struct Case {
        const char* text;
        LengthUnit unit;
        double metres;
    };
    const Case cases[] = {
        {"1027.8", LengthUnit::Millimetres, 1.0278},
        {" 975,5 mm", LengthUnit::Millimetres, 0.9755},   // a decimal comma, a unit after it
        {"40 15/32", LengthUnit::Inches, 40.46875 * 0.0254},
        {"40-15/32\"", LengthUnit::Inches, 40.46875 * 0.0254},
        {"15/32", LengthUnit::Inches, 15.0 / 32 * 0.0254},
        {"-1 1/2", LengthUnit::Inches, -1.5 * 0.0254},
        {"40.469", LengthUnit::Inches, 40.469 * 0.0254},
        {"40 1/0", LengthUnit::Inches, 40 * 0.0254},      // no fraction: the whole inches
        {"40 abc", LengthUnit::Inches, 40 * 0.0254},
        {"abc", LengthUnit::Inches, 0.0},
        {"0.35", LengthUnit::Metres, 0.35},
        {"", LengthUnit::Millimetres, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(LeadingLength(c.text, c.unit), c.metres, 1e-12);
    }
}

TEST(LengthUnits, EditTextReadsBackToTheSameStoredLength) {
    // What an edit box shows must store the very same single value when the
    // user presses OK without a change. Metres keep the program's 7-digit
    // number text, which is within a unit of the last place.
    const std::vector<float> lengths = {1.02f, 0.975f, 0.0063f, 0.00315f, 12.3456789f, 0.1f, 2.1f, 1e-5f};
    for (float metres : lengths)
        EXPECT_NEAR(LeadingLength(LengthEditText(metres, LengthUnit::Metres), LengthUnit::Metres), metres,
                    1e-6 * metres);
    for (LengthUnit unit : {LengthUnit::Millimetres, LengthUnit::Inches}) {
        for (float metres : lengths) {
            SCOPED_TRACE(std::string(UnitSymbol(unit)) + " " + NumberText(metres));
            const std::string text = LengthEditText(metres, unit);
            EXPECT_EQ(static_cast<float>(LeadingLength(text, unit)), metres) << text;
        }
    }
    // Metres keep the program's number text; millimetres are short.
    EXPECT_EQ(LengthEditText(0.975f, LengthUnit::Metres), " .975");
    EXPECT_EQ(LengthEditText(0.975f, LengthUnit::Millimetres), " 975");
    EXPECT_EQ(LengthEditText(0.0254f, LengthUnit::Inches), " 1");
}

TEST(LengthUnits, SymbolsAndCodes) {
    for (LengthUnit unit : {LengthUnit::Metres, LengthUnit::Millimetres, LengthUnit::Inches}) {
        EXPECT_EQ(UnitFromSymbol(UnitSymbol(unit)), unit);
        EXPECT_EQ(UnitFromCode(UnitCode(unit)), unit);
    }
    EXPECT_FALSE(UnitFromSymbol("cm"));
    EXPECT_EQ(UnitFromCode(7), LengthUnit::Metres);
}

}  // namespace
}  // namespace elemira
