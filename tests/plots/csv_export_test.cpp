// The plot data export: the exact bytes of each kind of file, for every
// engine and plane choice, as a spreadsheet would read them.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/context.h"
#include "plots/csv_export.h"
#include "support/read_file.h"

namespace elemira {
namespace {

namespace fs = std::filesystem;

// Expected number fields, formatted independently of the program's number
// text: the test values are short binary fractions, so "%.7g" is exact.
std::string N(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    std::string s = buf;
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return (v >= 0 ? " " : "") + s;
}

// The shortest decimal that reads back as the same float, found by trying
// 1 to 9 significant digits, in plain form, after the sign blank.
std::string Shortest(float v) {
    char buf[64];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    // Back to plain form for the magnitudes the tests use (no exponent).
    const double exact = std::strtod(buf, nullptr);
    std::snprintf(buf, sizeof buf, "%.10f", exact);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return (v >= 0 ? " " : "") + s;
}

// The angle column: the single-precision accumulated angle of point j, in
// degrees rounded to single.
float AngleDegrees(int j) {
    const float step = static_cast<float>(3.141592654 / 240.0);
    float a = 0.0f;
    for (int k = 0; k < j; ++k) a = a + step;
    return static_cast<float>(static_cast<double>(a) * 180.0 / 3.141592654);
}

using testing::ReadFile;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Whole-file comparison that names the first line that differs.
void ExpectSameText(const std::string& actual, const std::string& expected) {
    if (actual == expected) return;
    const auto a = Lines(actual);
    const auto e = Lines(expected);
    for (size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
        const std::string al = i < a.size() ? a[i] : "<missing>";
        const std::string el = i < e.size() ? e[i] : "<missing>";
        if (al != el) {
            ADD_FAILURE() << "line " << i + 1 << "\n  actual:   [" << al << "]\n  expected: [" << el << "]";
            return;
        }
    }
    ADD_FAILURE() << "texts differ outside their lines";
}

class CsvExport : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("elemira_csv_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        ctx.design.Title = "Test Yagi";
        ctx.design.Source = "Handbook";
        ctx.design.Comments = "Three elements";
        ResultSeries& s = ctx.series;
        s.RangeFromMHz = 100.0f;
        s.RangeToMHz = 200.0f;  // 51 points, 100 to 200 in steps of 2
        for (int i = 0; i < kMaxSweepPoints; ++i) {
            s.ClassicSweepGain[i] = 7.5f + i;
            s.ClassicSweepFB[i] = 20.0f + 0.25f * i;
            s.ClassicSweepR[i] = 30.0f + i;
            s.ClassicSweepX[i] = -12.5f + i;
            s.ClassicOverallVSWR[i] = 1.0f + 0.125f * i;
            s.NecSweepGain[i] = 7.25f + i;
            s.NecSweepFB[i] = 18.0f;
            s.NecSweepR[i] = 50.5f;
            s.NecSweepX[i] = -2.25f + i;
            s.NecSweepEfficiency[i] = 99.5f;
            s.NecOverallVSWR[i] = 1.5f + 0.0625f * i;
        }
        for (int j = 0; j < kPatternPoints; ++j) {
            s.ClassicPatternE[j] = 60.0f - 0.25f * j;
            s.ClassicPatternH[j] = 60.0f - 0.125f * j;
            s.NecPatternE[j] = 59.5f - 0.125f * j;
            s.NecPatternH[j] = 60.0f - 0.0625f * j;
        }
        s.ClassicBeamwidthE = 0.5235988f;  // 30 degrees, in radians as stored
        s.ClassicBeamwidthH = 1.5f;
        s.NecBeamwidthE = 0.625f;
        s.NecBeamwidthH = 1.25f;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Export(const std::string& tag) {
        const fs::path path = dir_ / "out.csv";
        RunResult r = ExportPlotCsv(ctx, tag, path.string());
        EXPECT_TRUE(r.ok) << r.message;
        return ReadFile(path);
    }

    std::string ExpectedSweep(int engine, const std::string& gain) const {
        const ResultSeries& s = ctx.series;
        std::string t = "Test Yagi,,,,,,,,,\r\nHandbook,,,,,,,,,\r\nThree elements,,,,,,,,,\r\n";
        t += " Freq. (MHz), Classic " + gain + " , Classic F/B dB  , Classic ZR , Classic ZI , Nec 2 " + gain +
             ", Nec 2 F/B dB  , Nec 2 ZR , Nec 2 ZI, Nec 2 Efficiency \r\n";
        const bool c = engine == 0 || engine == 2;
        const bool n = engine == 1 || engine == 2;
        for (int i = 0; i <= 50; ++i) {
            t += N(100 + 2 * i);
            for (float v : {s.ClassicSweepGain[i], s.ClassicSweepFB[i], s.ClassicSweepR[i], s.ClassicSweepX[i]})
                t += " , " + (c ? N(v) : "");
            for (float v : {s.NecSweepGain[i], s.NecSweepFB[i], s.NecSweepR[i], s.NecSweepX[i],
                            s.NecSweepEfficiency[i]})
                t += " , " + (n ? N(v) : "");
            t += "\r\n";
        }
        return t;
    }

    fs::path dir_;
    AppContext ctx;
};

TEST_F(CsvExport, SweepFileForEachEngine) {
    // The first data line of each engine choice, as a spreadsheet gets it:
    // always ten fields, the unused engine's columns left empty.
    const char* firstRow[] = {
        " 100 ,  7.5 ,  20 ,  30 , -12.5 ,  ,  ,  ,  , ",
        " 100 ,  ,  ,  ,  ,  7.25 ,  18 ,  50.5 , -2.25 ,  99.5",
        " 100 ,  7.5 ,  20 ,  30 , -12.5 ,  7.25 ,  18 ,  50.5 , -2.25 ,  99.5",
    };
    for (int engine = 0; engine <= 2; ++engine) {
        SCOPED_TRACE(engine);
        ctx.options.SweepEngine = static_cast<int16_t>(engine);
        const std::string text = Export("SWEEP");
        ExpectSameText(text, ExpectedSweep(engine, "Gain dBd"));
        // No blank line before the title.
        const auto lines = Lines(text);
        ASSERT_EQ(lines.size(), 4u + 51u);
        EXPECT_EQ(lines[0], "Test Yagi,,,,,,,,,");
        EXPECT_EQ(lines[4], firstRow[engine]);
    }
}

TEST_F(CsvExport, SweepHeaderNamesDbiAndFollowsTheOptionsAtExportTime) {
    ctx.options.SweepEngine = 0;
    ctx.options.GainDisplay = 1;
    std::string text = Export("SWEEP");
    ExpectSameText(text, ExpectedSweep(0, "Gain dBi"));
    EXPECT_EQ(Lines(text)[3],
              " Freq. (MHz), Classic Gain dBi , Classic F/B dB  , Classic ZR , Classic ZI , Nec 2 Gain dBi, "
              "Nec 2 F/B dB  , Nec 2 ZR , Nec 2 ZI, Nec 2 Efficiency ");
    // An option changed after the plot was drawn decides the next export.
    ctx.options.SweepEngine = 2;
    ctx.options.GainDisplay = 0;
    ExpectSameText(Export("SWEEP"), ExpectedSweep(2, "Gain dBd"));
}

// The rows reach the end of the range, each frequency the shortest decimal
// of its single value: 14 to 14.5 gave 50 rows ending at 14.49001.
TEST_F(CsvExport, SweepRowsReachTheEndOfTheRange) {
    const struct {
        float from, to;
        const char* second;
        const char* beforeLast;
        const char* last;
    } cases[] = {{14.0f, 14.5f, " 14.01 , ", " 14.49 , ", " 14.5 , "},
                 {142.0f, 146.0f, " 142.08 , ", " 145.92 , ", " 146 , "},
                 {0.1357f, 0.1378f, " 0.13574201 , ", " 0.13775799 , ", " 0.1378 , "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        ctx.series.RangeFromMHz = c.from;
        ctx.series.RangeToMHz = c.to;
        for (const char* tag : {"SWEEP", "OVERALL"}) {
            const auto lines = Lines(Export(tag));
            const size_t first = std::string(tag) == "SWEEP" ? 4 : 5;
            ASSERT_EQ(lines.size(), first + 51u);
            EXPECT_EQ(lines[first + 1].substr(0, std::string(c.second).size()), c.second);
            EXPECT_EQ(lines[first + 49].substr(0, std::string(c.beforeLast).size()), c.beforeLast);
            EXPECT_EQ(lines.back().substr(0, std::string(c.last).size()), c.last);
        }
    }
}

// A title, source or comment holding a comma, a quote or a line break is
// one quoted field: the columns after it stay in place.
TEST_F(CsvExport, TextsWithCommasQuotesAndLineBreaksStayInOneField) {
    ctx.design.Title = "Yagi, 5 el.";
    ctx.design.Source = "The \"DL6WU\" table";
    ctx.design.Comments = "cut 2 mm long\r\nthen trimmed";
    ctx.options.SweepEngine = 0;
    const auto lines = Lines(Export("SWEEP"));
    EXPECT_EQ(lines[0], "\"Yagi, 5 el.\",,,,,,,,,");
    EXPECT_EQ(lines[1], "\"The \"\"DL6WU\"\" table\",,,,,,,,,");
    EXPECT_EQ(lines[2], "\"cut 2 mm long");
    EXPECT_EQ(lines[3], "then trimmed\",,,,,,,,,");
    ctx.options.PatternEngine = 0;
    EXPECT_EQ(Lines(Export("POLAR"))[1], "\"Yagi, 5 el.\",,,,");

    // As a spreadsheet reads it: Python's csv module, where there is one.
    if (std::system("python3 -c 'import csv' 2>/dev/null") != 0) GTEST_SKIP() << "no python3";
    const fs::path csv = dir_ / "texts.csv";
    ASSERT_TRUE(ExportPlotCsv(ctx, "SWEEP", csv.string()).ok);
    const fs::path fields = dir_ / "fields.txt";
    const std::string script = "import csv, sys\n"
                               "rows = list(csv.reader(open(sys.argv[1], newline='')))\n"
                               "out = open(sys.argv[2], 'w', newline='')\n"
                               "for row in rows[:5]: out.write(str(len(row)) + '|' + row[0] + '|\\n')\n";
    std::ofstream(dir_ / "read.py") << script;
    ASSERT_EQ(std::system(("python3 '" + (dir_ / "read.py").string() + "' '" + csv.string() + "' '" +
                           fields.string() + "'").c_str()),
              0);
    EXPECT_EQ(ReadFile(fields), "10|Yagi, 5 el.|\n"
                                "10|The \"DL6WU\" table|\n"
                                "10|cut 2 mm long\r\nthen trimmed|\n"
                                "10| Freq. (MHz)|\n"
                                "10| 100 |\n");
}

TEST_F(CsvExport, OverallFileForEachEngine) {
    const char* firstRow[] = {
        " 100 ,  7.5 ,  1 ,  , ",
        " 100 ,  ,  ,  7.25 ,  1.5",
        " 100 ,  7.5 ,  1 ,  7.25 ,  1.5",
    };
    for (int engine = 0; engine <= 2; ++engine) {
        SCOPED_TRACE(engine);
        ctx.options.SweepEngine = static_cast<int16_t>(engine);
        ctx.options.GainDisplay = static_cast<int16_t>(engine == 1 ? 1 : 0);
        const std::string g = engine == 1 ? "Gain dBi" : "Gain dBd";
        std::string expected = "Elemira Version 5.0 Orrelan QZ0TRX ,,,, \r\nTest Yagi,,,,\r\nHandbook,,,,\r\n"
                               "Three elements,,,, \r\n Freq. (MHz), Classic Matched " +
                               g + " , Classic VSWR  ,  Nec 2 Matched " + g + ", Nec 2 VSWR \r\n";
        const bool c = engine != 1;
        const bool n = engine != 0;
        const ResultSeries& s = ctx.series;
        for (int i = 0; i <= 50; ++i)
            expected += N(100 + 2 * i) + " , " + (c ? N(s.ClassicSweepGain[i]) : "") + " , " +
                        (c ? N(s.ClassicOverallVSWR[i]) : "") + " , " + (n ? N(s.NecSweepGain[i]) : "") + " , " +
                        (n ? N(s.NecOverallVSWR[i]) : "") + "\r\n";
        const std::string text = Export("OVERALL");
        ExpectSameText(text, expected);
        EXPECT_EQ(Lines(text)[5], firstRow[engine]);
    }
}

struct PatternCase {
    int engine;
    int plane;
    bool classicE, classicH, necE, necH;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << "engine " << c.engine << ", plane " << c.plane; }

class CsvPatternExport : public CsvExport, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(CsvPatternExport, ColumnsFollowEngineAndPlane) {
    const PatternCase pc = GetParam();
    ctx.options.PatternEngine = static_cast<int16_t>(pc.engine);
    ctx.options.PatternPlane = static_cast<int16_t>(pc.plane);
    const ResultSeries& s = ctx.series;
    std::string expected =
        "Elemira Version 5.0 Orrelan QZ0TRX ,,,,\r\nTest Yagi,,,,\r\nHandbook,,,,\r\nThree elements,,,,\r\n"
        " Angle (Degrees),Classic E Rel Gain dB ,Classic H Rel Gain dB  ,Nec 2 E Rel Gain dB,"
        "Nec 2 H Rel Gain dB \r\n";
    // Levels relative to the forward gain: the stored level less 60.
    auto level = [](bool chosen, float stored) { return chosen ? N(stored - 60.0f) : std::string(); };
    for (int j = 0; j < 241; ++j)
        expected += Shortest(AngleDegrees(j)) + " , " + level(pc.classicE, s.ClassicPatternE[j]) + " , " +
                    level(pc.classicH, s.ClassicPatternH[j]) + " , " + level(pc.necE, s.NecPatternE[j]) + " , " +
                    level(pc.necH, s.NecPatternH[j]) + "\r\n";
    expected += " , , , , \r\nBeamwidths (Degrees) , ";
    // Each beamwidth where its cut crosses 57 (3 dB below the forward 60):
    // the cuts fall 0.25, 0.125, 0.125 (from 59.5) and 0.0625 dB a point,
    // to 57 on points 12, 24, 20 and 48: 18, 36, 30 and 72 degrees across.
    auto width = [](bool chosen, float degrees) { return chosen ? Shortest(degrees) : std::string(); };
    expected += width(pc.classicE, 18.0f) + " , " + width(pc.classicH, 36.0f) + " , " + width(pc.necE, 30.0f) +
                " , " + width(pc.necH, 72.0f) + "\r\n";
    for (const char* tag : {"LINEAR", "POLAR"}) {
        SCOPED_TRACE(tag);
        ExpectSameText(Export(tag), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(AllChoices, CsvPatternExport,
                         ::testing::Values(PatternCase{0, 0, true, false, false, false},
                                           PatternCase{0, 1, false, true, false, false},
                                           PatternCase{0, 2, true, true, false, false},
                                           PatternCase{1, 0, false, false, true, false},
                                           PatternCase{1, 1, false, false, false, true},
                                           PatternCase{1, 2, false, false, true, true},
                                           PatternCase{2, 0, true, false, true, false},
                                           PatternCase{2, 1, false, true, false, true},
                                           PatternCase{2, 2, true, true, true, true}));

TEST_F(CsvExport, PatternAnglesLevelsAndBeamwidthsAsThePlotsShowThem) {
    ctx.options.PatternEngine = 2;
    ctx.options.PatternPlane = 1;  // both engines, H plane: columns 3 and 5 only
    const auto lines = Lines(Export("LINEAR"));
    ASSERT_EQ(lines.size(), 5u + 241u + 2u);
    // Forward reads 0 dB, not the plots' 60; angles are the shortest
    // decimals of their single values (0.75, not .750000020772722).
    EXPECT_EQ(lines[5], " 0 ,  ,  0 ,  ,  0");
    EXPECT_EQ(lines[6], " 0.75 ,  , -.125 ,  , -.0625");
    EXPECT_EQ(lines[5 + 120].substr(0, 12), " 90.00006 , ");
    EXPECT_EQ(lines[5 + 240].substr(0, 13), " 179.99977 , ");
    EXPECT_EQ(lines[246], " , , , , ");
    // The beamwidths in degrees, as the plots give them: where each cut
    // crosses -3 dB, to a tenth of a degree, whatever step value is stored.
    EXPECT_EQ(lines[247], "Beamwidths (Degrees) ,  ,  36 ,  ,  72");
    ctx.options.PatternPlane = 0;
    EXPECT_EQ(Lines(Export("LINEAR"))[247], "Beamwidths (Degrees) ,  18 ,  ,  30 , ");
    // Between two points: 0.08 dB a point crosses 57 half-way between
    // points 37 and 38, 56.25 degrees across, 56.3 to a tenth.
    for (int j = 0; j < kPatternPoints; ++j) ctx.series.ClassicPatternE[j] = 60.0f - 0.08f * j;
    EXPECT_EQ(Lines(Export("LINEAR"))[247], "Beamwidths (Degrees) ,  56.3 ,  ,  30 , ");
    // A level at the floor reads -60.
    ctx.series.ClassicPatternE[3] = 0.0f;
    EXPECT_EQ(Lines(Export("LINEAR"))[8].substr(0, 11), " 2.25 , -60");
}

TEST_F(CsvExport, OtherTagWritesAnEmptyFileOverAnOldOne) {
    const fs::path path = dir_ / "old.csv";
    std::ofstream(path) << "old contents\n";
    RunResult r = ExportPlotCsv(ctx, "MATCH", path.string());
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(CsvExport, ReplacesALongerFileWhole) {
    const fs::path path = dir_ / "out.csv";
    std::ofstream(path) << std::string(100000, 'x');
    ctx.options.SweepEngine = 0;
    ASSERT_TRUE(ExportPlotCsv(ctx, "SWEEP", path.string()).ok);
    ExpectSameText(ReadFile(path), ExpectedSweep(0, "Gain dBd"));
}

TEST_F(CsvExport, UncreatableFileFailsWithAMessageNamingIt) {
    const std::string path = (dir_ / "no such folder" / "out.csv").string();
    RunResult r = ExportPlotCsv(ctx, "SWEEP", path);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(path), std::string::npos) << r.message;
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(CsvExport, UnknownEngineCodeWritesOnlyTheFrequency) {
    ctx.options.SweepEngine = 3;
    const auto lines = Lines(Export("SWEEP"));
    ASSERT_EQ(lines.size(), 55u);
    EXPECT_EQ(lines[4], " 100 ,  ,  ,  ,  ,  ,  ,  ,  , ");
}

}  // namespace
}  // namespace elemira

namespace elemira {
namespace {

TEST_F(CsvExport, FrequenciesLeftOutOfTheClassicSweepHaveEmptyFields) {
    ctx.options.SweepEngine = 2;
    ctx.series.ClassicSweepStatus[1] = SweepPointStatus::LeftOut;
    ctx.series.ClassicSweepStatus[2] = SweepPointStatus::Unreliable;  // has values
    const auto sweep = Lines(Export("SWEEP"));
    ASSERT_EQ(sweep.size(), 4u + 51u);
    EXPECT_EQ(sweep[5], " 102 ,  ,  ,  ,  ,  8.25 ,  18 ,  50.5 , -1.25 ,  99.5");
    EXPECT_EQ(sweep[6], " 104 ,  9.5 ,  20.5 ,  32 , -10.5 ,  9.25 ,  18 ,  50.5 , -.25 ,  99.5");
    const auto overall = Lines(Export("OVERALL"));
    EXPECT_EQ(overall[6], " 102 ,  ,  ,  8.25 ,  1.5625");
}

}  // namespace
}  // namespace elemira
