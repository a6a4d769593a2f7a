/*
 * Checks the text form of a design file and reading it back. DesignFileText writes CRLF-ended
 * lines: a marker, four text lines, four result numbers, the element count, one line per element
 * with three numbers in fixed columns, and the frequency. ReadDesignText parses that into a Design
 * and returns a status with a problem text. The tests show what the reader accepts (bare line
 * feeds, commas, a leading byte-order mark, blanks or words after the frequency) and what it
 * refuses. They also show which fields it clears and which it keeps.
 */
#include "files/design_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace elemira {
namespace {

Design TwoElements() {
    Design d;
    d.Title = "Test beam";
    // A fixed date, so the expected text can be written out in full.
    d.LastSaved = "12-13-2026";
    d.Source = "me";
    d.Comments = "none";
    d.ResultGain = 5.2f;
    d.ResultFB = 12.5f;
    d.ResultZinR = 23.45f;
    d.ResultZinX = -4.5f;
    d.ElementCount = 2;
    d.ElementLength[1] = 0.5f;
    d.ElementSpacing[1] = 0.0f;
    d.ElementDiameter[1] = 0.012f;
    d.ElementLength[2] = 0.48f;
    d.ElementSpacing[2] = 0.2f;
    d.ElementDiameter[2] = 0.012f;
    d.FrequencyMHz = 299.7925f;
    return d;
}

// Padding between number zones in the expected text.
std::string Blanks(size_t n) { return std::string(n, ' '); }

TEST(DesignFileText, TwoElementsGiveThirteenExactLines) {
    // Numbers lose a leading zero and are written with a blank for the sign and a trailing blank,
    // then padded to 14-character zones. " .5 " (4) plus 10 blanks and " 0 " (3) plus 11 blanks
    // both put the next number at index 14 and then at index 28.
    const std::string expected = std::string("QZ0TRX ELEMIRA FILE\r\n") + "Test beam\r\n" + "12-13-2026\r\n" +
                                 "me\r\n" + "none\r\n" + " 5.2 \r\n" + " 12.5 \r\n" + " 23.45 \r\n" + "-4.5 \r\n" +
                                 " 2 \r\n" + " .5 " + Blanks(10) + " 0 " + Blanks(11) + " .012 \r\n" + " .48 " +
                                 Blanks(9) + " .2 " + Blanks(10) + " .012 \r\n" + " 299.7925 \r\n";
    EXPECT_EQ(DesignFileText(TwoElements()), expected);
}

TEST(DesignFileText, NumbersStartInColumnsOneFifteenAndTwentyNine) {
    Design d = TwoElements();
    // 13 characters plus the trailing blank fill 14, so the next zone follows with no padding.
    // Large and small values go to E-notation with seven significant digits.
    d.ElementLength[1] = -1.2345678E-05f;  // "-1.234568E-05 " fills its zone exactly
    d.ElementSpacing[1] = 12345678.0f;
    d.ElementDiameter[1] = 1E-05f;
    const std::string text = DesignFileText(d);
    const size_t start = text.find("-1.234568E-05");
    ASSERT_NE(start, std::string::npos);
    const std::string line = text.substr(start, text.find("\r\n", start) - start);
    EXPECT_EQ(line, "-1.234568E-05  1.234568E+07  1E-05 ");
    EXPECT_EQ(line.substr(14, 13), " 1.234568E+07");
    EXPECT_EQ(line.substr(28), " 1E-05 ");
}

TEST(DesignFileText, TextFieldsStayOnTheirLine) {
    Design d = TwoElements();
    // A line break inside a text field becomes two spaces. The element count read back shows that
    // no later line moved.
    d.Comments = "two\r\nlines";
    Design back;
    ASSERT_TRUE(ReadDesignText(DesignFileText(d), back).Ok());
    EXPECT_EQ(back.Comments, "two  lines");
    EXPECT_EQ(back.ElementCount, 2);
}

TEST(TodayText, IsMonthDayYear) {
    // Only the shape is checked: two digits, two digits and four digits, joined by dashes.
    EXPECT_TRUE(std::regex_match(TodayText(), std::regex(R"(\d\d-\d\d-\d\d\d\d)"))) << TodayText();
}

TEST(ReadDesignText, RoundTripToSinglePrecision) {
    Design d = TwoElements();
    d.ElementCount = 3;
    d.ElementLength[3] = 0.4413f;
    // This spacing has more digits than survive a seven-digit write, so it is compared by its text
    // and within a relative tolerance.
    d.ElementSpacing[3] = 0.6150001f;
    d.ElementDiameter[3] = 0.0095f;
    d.FrequencyMHz = 144.3f;
    d.Title = "Title, with comma";
    Design back;
    // BoomDiameter is not a line of the file, so reading must leave the 0.03 already there.
    back.BoomDiameter = 0.03f;  // not in the file: kept
    const auto result = ReadDesignText(DesignFileText(d), back);
    ASSERT_TRUE(result.Ok()) << result.problem;
    EXPECT_EQ(back.Title, d.Title);
    EXPECT_EQ(back.LastSaved, d.LastSaved);
    EXPECT_EQ(back.Source, d.Source);
    EXPECT_EQ(back.Comments, d.Comments);
    EXPECT_EQ(back.ResultGain, d.ResultGain);
    EXPECT_EQ(back.ResultFB, d.ResultFB);
    EXPECT_EQ(back.ResultZinR, d.ResultZinR);
    EXPECT_EQ(back.ResultZinX, d.ResultZinX);
    EXPECT_EQ(back.ElementCount, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(back.ElementLength[i], d.ElementLength[i]) << i;
        EXPECT_EQ(back.ElementDiameter[i], d.ElementDiameter[i]) << i;
        // Seven significant digits: the same text, within one part in 10^6.
        EXPECT_EQ(NumberText(back.ElementSpacing[i]), NumberText(d.ElementSpacing[i])) << i;
        EXPECT_NEAR(back.ElementSpacing[i], d.ElementSpacing[i], 1E-6f * std::fabs(d.ElementSpacing[i])) << i;
    }
    EXPECT_EQ(back.FrequencyMHz, 144.3f);
    EXPECT_EQ(back.ResultModel, "NONE");
    EXPECT_EQ(back.BoomDiameter, 0.03f);
}

// The marker line matches only at its start. Leading blanks of the title are dropped, an empty
// line gives an empty comment, and numbers may be split by a comma or a blank.
const char* const kHandWritten =
    "QZ0TRX anything here\n"
    "  Yagi, 2 m\n"
    "01-02-2025\n"
    "book\n"
    "\n"
    "7.1\n12\n25\n-3\n"
    "2\n"
    "0.5, 0, 0.012\n"
    ".48 .2 .012\n"
    "144\n"
    "trailing text is ignored\n";

TEST(ReadDesignText, AcceptsBareLineFeedsCommasAndBothDecimalForms) {
    Design d;
    const auto result = ReadDesignText(kHandWritten, d);
    ASSERT_TRUE(result.Ok()) << result.problem;
    EXPECT_EQ(d.Title, "Yagi, 2 m");
    EXPECT_EQ(d.Comments, "");
    EXPECT_EQ(d.ResultZinX, -3.0f);
    EXPECT_EQ(d.ElementDiameter[1], 0.012f);
    EXPECT_EQ(d.ElementDiameter[2], 0.012f);
    EXPECT_EQ(d.ElementLength[2], 0.48f);
    EXPECT_EQ(d.FrequencyMHz, 144.0f);
}

// An editor that saves UTF-8 may start the file with a byte-order mark: the
// file is read as without one, the title included, as the options file is.
TEST(ReadDesignText, AByteOrderMarkBeforeTheMarkerIsPassedOver) {
    const std::string text = DesignFileText(TwoElements());
    Design plain;
    ASSERT_TRUE(ReadDesignText(text, plain).Ok());
    Design marked;
    // With the mark, the title, count, lengths and frequency read as they do from the same text
    // without it.
    const auto result = ReadDesignText("\xEF\xBB\xBF" + text, marked);
    ASSERT_TRUE(result.Ok()) << result.problem;
    EXPECT_EQ(marked.Title, "Test beam");
    EXPECT_EQ(marked.ElementCount, plain.ElementCount);
    EXPECT_EQ(marked.ElementLength, plain.ElementLength);
    EXPECT_EQ(marked.FrequencyMHz, plain.FrequencyMHz);
    // Only at the very start: a mark further on is no marker.
    Design late;
    // A blank before the mark makes the first line fail the marker test.
    EXPECT_EQ(ReadDesignText(" \xEF\xBB\xBF" + text, late).status, DesignReadStatus::NotDesignFile);
}

TEST(ReadDesignText, ClearsWhatTheFileDoesNotReach) {
    Design d = TwoElements();
    d.ElementCount = 5;
    d.ElementLength[5] = 9.0f;
    d.ResultModel = "Classic";
    d.ResultSegments = "1";
    // Reading resets what earlier state held beyond the file: element 5 back to 0, the model to
    // "NONE", and segments to empty.
    ASSERT_TRUE(ReadDesignText(DesignFileText(TwoElements()), d).Ok());
    EXPECT_EQ(d.ElementCount, 2);
    EXPECT_EQ(d.ElementLength[5], 0.0f);
    EXPECT_EQ(d.ResultModel, "NONE");
    EXPECT_EQ(d.ResultSegments, "");
}

TEST(ReadDesignText, RefusesDamagedFiles) {
    const std::string good = DesignFileText(TwoElements());
    struct Case {
        std::string what;
        std::string text;
        DesignReadStatus status;
    };
    // A bad number, a glued suffix, or a count that is negative, fractional or above 24 is
    // Damaged. Text that does not line up with the count is NotDesignFile.
    std::vector<Case> cases = {
        {"empty", "", DesignReadStatus::NotDesignFile},
        {"wrong header", "QZ0TRY ELEMIRA FILE\r\n" + good.substr(21), DesignReadStatus::NotDesignFile},
        {"short header", "QZ0\r\n", DesignReadStatus::NotDesignFile},
        {"non-number gain", std::regex_replace(good, std::regex(" 5\\.2 "), "five"), DesignReadStatus::Damaged},
        {"glued number", std::regex_replace(good, std::regex(" \\.48 "), " .48x"), DesignReadStatus::Damaged},
        {"count 25", std::regex_replace(good, std::regex("\r\n 2 \r\n"), "\r\n 25 \r\n"), DesignReadStatus::Damaged},
        {"count -1", std::regex_replace(good, std::regex("\r\n 2 \r\n"), "\r\n-1 \r\n"), DesignReadStatus::Damaged},
        {"count 2.5", std::regex_replace(good, std::regex("\r\n 2 \r\n"), "\r\n 2.5 \r\n"), DesignReadStatus::Damaged},
        // One short: the second element's length would be read as the
        // frequency and its other numbers left over.
        {"count one short", std::regex_replace(good, std::regex("\r\n 2 \r\n"), "\r\n 1 \r\n"),
         DesignReadStatus::NotDesignFile},
        {"a number after the frequency", good + "146 \r\n", DesignReadStatus::NotDesignFile},
        {"numbers after a blank line", good + "\r\n 0.3, 0.9 \r\n", DesignReadStatus::NotDesignFile},
    };
    // Cut after every line but the last: each ends early.
    for (size_t at = good.find("\r\n"); at + 2 < good.size(); at = good.find("\r\n", at + 2))
        cases.push_back({"cut at byte " + std::to_string(at + 2), good.substr(0, at + 2), DesignReadStatus::Damaged});
    // The cut cases end after each CRLF but the last, so every line up to the frequency is tried
    // as the end of the file, and each must be Damaged. Every refusal, of either kind, must carry
    // a problem text.
    for (const auto& c : cases) {
        Design d;
        const auto result = ReadDesignText(c.text, d);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_FALSE(result.problem.empty()) << c.what;
    }
}

// What a saved file may carry after its last line and still be whole.
TEST(ReadDesignText, BlankLinesAndWordsAfterTheFrequencyAreAFile) {
    const std::string good = DesignFileText(TwoElements());
    // Blank lines, blanks with a bare line feed, a lone control byte, or words after the frequency
    // are accepted, and the frequency is still read.
    for (const std::string& tail : {std::string("\r\n\r\n"), std::string("   \n"), std::string("\x1a"),
                                    std::string("notes 2")}) {
        Design d;
        EXPECT_TRUE(ReadDesignText(good + tail, d).Ok());
        EXPECT_EQ(d.FrequencyMHz, TwoElements().FrequencyMHz);
    }
}

TEST(ReadDesignText, NoElementsIsAFile) {
    Design d = TwoElements();
    // With a count of 0, the count line is followed directly by the frequency, and both read back.
    d.ElementCount = 0;
    Design back;
    ASSERT_TRUE(ReadDesignText(DesignFileText(d), back).Ok());
    EXPECT_EQ(back.ElementCount, 0);
    EXPECT_EQ(back.FrequencyMHz, 299.7925f);
}

}  // namespace
}  // namespace elemira
