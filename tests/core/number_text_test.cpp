/*
 * Checks how the program writes and reads numbers. NumberText writes floats to 7 significant
 * digits, doubles to 15 and integers in full, with a blank for a plus sign and no zero before the
 * point. TrimmedNumberText drops that blank, FormatMask lays a value out under a picture mask, and
 * PadRight fits text to a width. LeadingNumber reads the number at the start of a text, and the
 * last test ties writer and reader together.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace elemira {
namespace {

struct FloatCase {
    float value;
    const char* text;
};

// In these cases floats stay plain from .0001 up to 9999999 and switch to E notation below or
// above that; 12345678 becomes 1.234568E+07. A negative zero prints as " 0". The exponent has at
// least two digits.
TEST(NumberText, SinglePrecisionTable) {
    const std::vector<FloatCase> cases = {
        {21.0f, " 21"},
        {-0.25f, "-.25"},
        {0.5f, " .5"},
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {1E-05f, " 1E-05"},
        {12345678.0f, " 1.234568E+07"},
        {1234567.0f, " 1234567"},
        {9999999.0f, " 9999999"},
        {1E7f, " 1E+07"},
        {-1.5E-07f, "-1.5E-07"},
        {1.5E-10f, " 1.5E-10"},
        {2.5E-05f, " 2.5E-05"},  // 2.49999993...E-05 as a float
        {1E20f, " 1E+20"},
        {0.0001f, " .0001"},     // exponent -4 is still plain
        {0.00012345f, " .00012345"},
        {0.1f, " .1"},
        {0.012f, " .012"},
        {299.7925f, " 299.7925"},
        {3.14159265f, " 3.141593"},
        {123.456f, " 123.456"},
        {-1234.5f, "-1234.5"},
        {1.0f, " 1"},
        {-7.0f, "-7"},
        {100.0f, " 100"},
        // Exact ties at the 8th digit round half away from zero.
        {1234567.5f, " 1234568"},
        {1234568.5f, " 1234569"},
        {-1234568.5f, "-1234569"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << "value " << c.value;
}

struct DoubleCase {
    double value;
    const char* text;
};

// Doubles keep 15 digits: 1/3 prints fifteen threes, 999999999999999 stays plain and 1E15 turns
// scientific. The exponent widens to three digits for E-100.
TEST(NumberText, DoublePrecisionTable) {
    const std::vector<DoubleCase> cases = {
        {5.8E7, " 58000000"},
        {0.0, " 0"},
        {-0.0, " 0"},
        {0.1, " .1"},
        {1.0 / 3.0, " .333333333333333"},
        {-2.0 / 3.0, "-.666666666666667"},
        {0.15265, " .15265"},
        {999999999999999.0, " 999999999999999"},
        {1E15, " 1E+15"},
        {123456789012345678.0, " 1.23456789012346E+17"},
        {1E-05, " 1E-05"},
        {1E-100, " 1E-100"},
        {3.5E7, " 35000000"},
        {299.7925, " 299.7925"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << "value " << c.value;
}

TEST(NumberText, IntegersInFull) {
    EXPECT_EQ(NumberText(21), " 21");
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(-5), "-5");
    EXPECT_EQ(NumberText(123456789), " 123456789");
}

TEST(NumberText, TrimmedDropsOnlyTheSignBlank) {
    EXPECT_EQ(TrimmedNumberText(21), "21");
    EXPECT_EQ(TrimmedNumberText(-5), "-5");
    EXPECT_EQ(TrimmedNumberText(0.5f), ".5");
    EXPECT_EQ(TrimmedNumberText(-0.25f), "-.25");
    EXPECT_EQ(TrimmedNumberText(5.8E7), "58000000");
}

// Only that some text comes back is checked; its exact form is not fixed.
TEST(NumberText, NeverThrowsOnNonFinite) {
    EXPECT_FALSE(NumberText(std::numeric_limits<float>::quiet_NaN()).empty());
    EXPECT_FALSE(NumberText(std::numeric_limits<double>::infinity()).empty());
    EXPECT_FALSE(FormatMask(std::numeric_limits<float>::quiet_NaN(), "0.0").empty());
}

struct MaskCase {
    float value;
    const char* mask;
    const char* text;
};

// "#" is an optional digit and "0" a forced one. Decimals round half away from zero to the count
// of mask places after the point, then trailing zeros are trimmed down to the forced ones. A whole
// value under only "#" decimals keeps a bare point. Integer digits grow past the mask, other
// characters stay literal, and the minus sign goes before any leading literal.
TEST(FormatMask, SinglePrecisionTable) {
    const std::vector<MaskCase> cases = {
        {3.0f, "###0.##", "3."},
        {0.5f, "###.0", ".5"},
        {-1.25f, "0.0", "-1.3"},
        {12345.6f, "#0.0", "12345.6"},
        {0.0f, "##", ""},
        {1.5f, "0.0##", "1.5"},
        {1.25f, "0.0##", "1.25"},
        {1.2345f, "0.0##", "1.235"},
        // 0.15265f is 0.1526499986...; the user sees .15265, which rounds up.
        {0.15265f, "#0.0###", "0.1527"},
        {9.995f, "0.00", "10.00"},
        {99.96f, "##0.0", "100.0"},
        {0.05f, "0.0", "0.1"},
        {-0.05f, "0.0", "-0.1"},
        {0.04999f, "0.0", "0.0"},
        {2.5f, "###0", "3"},
        {-2.5f, "###0", "-3"},
        {0.4f, "###0", "0"},
        {0.5f, "###0", "1"},
        {-0.001f, "0.0", "0.0"},  // nothing but zeros shows no minus
        {5.0f, " ##0 ", " 5 "},
        {123.0f, " ##0 ", " 123 "},
        {12345.0f, " ##0 ", " 12345 "},
        {0.5f, " 0.0###", " 0.5"},
        {-0.5f, " 0.0###", "- 0.5"},
        {1.0f, "####.###", "1."},
        {0.25f, "####.###", ".25"},
        {0.0f, "#0.###", "0."},
        {2.0f, "0.####", "2."},
        {1.5f, "00.00", "01.50"},
        {12.5f, ".00", "12.50"},
        {1.5f, "0.0 dB", "1.5 dB"},
        {1.75f, "###0.0#", "1.75"},
        {1.7f, "###0.0#", "1.7"},
        {1.0f, "###0.0#", "1.0"},
        {-3.14159f, "###0.0##", "-3.142"},
        {0.123456f, "0.####", "0.1235"},
        {21.0f, "###0", "21"},
        // Where NumberText goes scientific the mask still shows plain digits.
        {12345678.0f, "###0", "12345678"},
        {1E10f, "0.0", "10000000000.0"},
        {1E-05f, "0.0####", "0.00001"},
        {1E-05f, "0.0###", "0.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatMask(c.value, c.mask), c.text) << "value " << c.value << " mask \"" << c.mask << "\"";
}

// -2.675 is slightly above -2.675 in binary, but its 15-digit text reads -2.67500000000000, which
// rounds away from zero to -2.68.
TEST(FormatMask, DoubleUsesFifteenDigits) {
    EXPECT_EQ(FormatMask(0.15265, "#0.0###"), "0.1527");
    EXPECT_EQ(FormatMask(5.8E7, "###0"), "58000000");
    EXPECT_EQ(FormatMask(1.0 / 3.0, "0.0###"), "0.3333");
    EXPECT_EQ(FormatMask(-2.675, "0.00"), "-2.68");
    // 1234567.49 as a float is 1234567.5 and shows as 1234568 first.
    EXPECT_EQ(FormatMask(1234567.49, "###0"), "1234567");
    EXPECT_EQ(FormatMask(1234567.49f, "###0"), "1234568");
}

// Longer text is cut to the width, and a width of zero or below gives an empty string.
TEST(PadRight, CutsOrPads) {
    EXPECT_EQ(PadRight("abcd", 8), "abcd    ");
    EXPECT_EQ(PadRight("abcdefghi", 8), "abcdefgh");
    EXPECT_EQ(PadRight("", 3), "   ");
    EXPECT_EQ(PadRight("abc", 3), "abc");
    EXPECT_EQ(PadRight("abc", 0), "");
    EXPECT_EQ(PadRight("abc", -2), "");
}

struct LeadingCase {
    const char* text;
    double value;
};

// Leading blanks and tabs are skipped, then a sign, digits, one point or comma and an exponent are
// read. An exponent with no digits ("2E", "2Ex5") is dropped and the mantissa kept. A lone sign or
// point reads 0, and "1,2.3" stops at the second separator. Each result is also checked to be
// finite.
TEST(LeadingNumber, ReadsLikeBasicVal) {
    const std::vector<LeadingCase> cases = {
        {"  12.5abc", 12.5},
        {"-3", -3.0},
        {"+4", 4.0},
        {".5", 0.5},
        {"-.25", -0.25},
        {"5.", 5.0},
        {" 0.012 ", 0.012},
        {"1E3", 1000.0},
        {"1e-3x", 0.001},
        {"2E", 2.0},
        {"2E+", 2.0},
        {"2Ex5", 2.0},
        {"3.4E38", 3.4E38},
        {"abc", 0.0},
        {"", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"+.", 0.0},
        {"\t7", 7.0},
        // Beyond the single-precision range: read as 0, never infinity.
        {"1E999", 0.0},
        {"1E39", 0.0},
        {"-1E39", 0.0},
        // A decimal comma, as a European user types it, is the point.
        {"10,4", 10.4},
        {" -0,012 m", -0.012},
        {"1,5E2", 150.0},
        {",5", 0.5},
        {"10,", 10.0},
        {"10,x", 10.0},
        {"1,2.3", 1.2},
    };
    for (const auto& c : cases) {
        const double v = LeadingNumber(c.text);
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_DOUBLE_EQ(v, c.value) << "text \"" << c.text << "\"";
    }
}

// Values are compared through their text, so digits beyond the seventh may differ. For example,
// 12345678 is written as 1.234568E+07, reads back as 12345680 and prints the same.
TEST(LeadingNumber, ReadsBackWhatNumberTextWrites) {
    const std::vector<float> values = {21.0f, -0.25f, 0.012f, 1E-05f, -1.5E-07f, 299.7925f, 12345678.0f, 0.0f};
    for (float v : values) {
        const float back = static_cast<float>(LeadingNumber(NumberText(v)));
        EXPECT_EQ(NumberText(back), NumberText(v));
    }
}

}  // namespace
}  // namespace elemira
