// Sidelobe analysis of one pattern half: lobe maxima after the main lobe,
// the floor below which they are ignored, the back lobe still rising at
// 180 degrees, and the drawing of the analysed curve.
#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <utility>
#include <vector>

#include "plots/linear_plot.h"
#include "support/recording_canvas.h"

namespace elemira {
namespace {

using testing::RecordingCanvas;

// A pattern whose depth below forward runs straight between the given
// (point, depth dB) corners; the stored level is 60 - depth.
std::array<float, 251> Pattern(std::vector<std::pair<int, double>> corners) {
    std::array<float, 251> levels{};
    for (size_t c = 0; c + 1 < corners.size(); ++c) {
        const auto [j0, d0] = corners[c];
        const auto [j1, d1] = corners[c + 1];
        for (int j = j0; j <= j1; ++j)
            levels[j] = static_cast<float>(60.0 - (d0 + (d1 - d0) * (j - j0) / (j1 - j0)));
    }
    return levels;
}

struct SidelobeCase {
    const char* name;
    std::array<float, 251> levels;
    int16_t floor;
    int16_t count;
    float average;
    float largest;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SidelobeCase& c, std::ostream* os) { *os << c.name; }

class SidelobeTable : public ::testing::TestWithParam<SidelobeCase> {};

TEST_P(SidelobeTable, CountsAverageAndLargest) {
    const SidelobeCase& c = GetParam();
    const SidelobeAnalysis result = AnalyseSidelobes(c.levels, c.floor);
    EXPECT_EQ(result.count, c.count);
    EXPECT_FLOAT_EQ(result.average, c.average);
    EXPECT_FLOAT_EQ(result.largest, c.largest);
}

std::array<float, 251> LobeAbove(float peakLevel) {
    // Null 50 dB down at 45 degrees, a lobe peaking at peakLevel at 75
    // degrees, then falling steadily to 55 dB down at 180.
    std::array<float, 251> levels = Pattern({{0, 0}, {60, 50}, {100, 60.0 - peakLevel}, {240, 55}});
    levels[100] = peakLevel;  // the peak exactly as stored
    return levels;
}

const SidelobeCase kCases[] = {
    // Falls steadily: no lobe; one "sidelobe" at the 180-degree depth.
    {"no_lobe", Pattern({{0, 0}, {240, 48}}), 60, 1, 48.0f, 48.0f},
    // A lobe peaking exactly at the floor (30 dB down) is not counted.
    {"lobe_at_floor", LobeAbove(30.0f), 30, 1, 55.0f, 55.0f},
    // One 0.1 dB above the floor is.
    {"lobe_just_above_floor", LobeAbove(30.1f), 30, 1, 60.0f - 30.1f, 60.0f - 30.1f},
    // A back lobe still rising at 180 degrees counts at its 180-degree
    // depth, though that lies beyond the floor.
    {"back_lobe_beyond_floor", Pattern({{0, 0}, {50, 40}, {80, 20}, {120, 50}, {240, 45}}), 30, 2,
     (20.0f + 45.0f) / 2.0f, 20.0f},
    // Two lobes and a back lobe: all counted with the floor at 60.
    {"two_lobes_and_back_lobe", Pattern({{0, 0}, {50, 40}, {80, 20}, {120, 50}, {160, 30}, {200, 55}, {240, 25}}),
     60, 3, (20.0f + 30.0f + 25.0f) / 3.0f, 20.0f},
    // The same with the floor at 30: the 30 dB lobe drops out, the back lobe stays.
    {"floor_drops_a_lobe", Pattern({{0, 0}, {50, 40}, {80, 20}, {120, 50}, {160, 30}, {200, 55}, {240, 25}}),
     30, 2, (20.0f + 25.0f) / 2.0f, 20.0f},
    // A lobe stored above the forward gain has depth 0.
    {"level_above_60", Pattern({{0, 0}, {40, 40}, {80, -3}, {240, 50}}), 60, 1, 0.0f, 0.0f},
    // Levels of 0 are 60 dB down; an all-zero tail gives one "sidelobe" at 60.
    {"zero_levels", Pattern({{0, 0}, {1, 60}, {240, 60}}), 60, 1, 60.0f, 60.0f},
};

INSTANTIATE_TEST_SUITE_P(Patterns, SidelobeTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalyseSidelobes, DrawsTheCurveOnTheLinearAxesWhenGivenACanvas) {
    const auto levels = Pattern({{0, 0}, {240, 60}});
    RecordingCanvas canvas;
    const SidelobeAnalysis drawn = AnalyseSidelobes(levels, 60, &canvas, PaletteColour::Cyan);
    const SidelobeAnalysis silent = AnalyseSidelobes(levels, 60);
    EXPECT_EQ(drawn.count, silent.count);
    EXPECT_EQ(drawn.largest, silent.largest);

    const auto lines = canvas.LinesIn(PaletteColour::Cyan);
    ASSERT_EQ(lines.size(), 240u);
    EXPECT_EQ(canvas.items.size(), 240u);  // nothing but the curve
    // Forward at (50, 4 graph units); broadside 30 dB down; backward 60 dB down.
    EXPECT_DOUBLE_EQ(lines.front().x1, 50.0);
    EXPECT_DOUBLE_EQ(lines.front().y1, 4.0 * 1.875);
    EXPECT_DOUBLE_EQ(lines[119].x2, 320.0);
    EXPECT_NEAR(lines[119].y2, (3.0 * 30.0 + 4.0) * 1.875, 1e-4);
    EXPECT_DOUBLE_EQ(lines.back().x2, 590.0);
    EXPECT_NEAR(lines.back().y2, 184.0 * 1.875, 1e-4);
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].x1, lines[i - 1].x2);
        EXPECT_EQ(lines[i].y1, lines[i - 1].y2);
    }
}

TEST(AnalyseSidelobes, ReadsOnly241Points) {
    // Entries beyond point 240 of the 251-slot series are never looked at.
    auto levels = Pattern({{0, 0}, {240, 40}});
    for (int j = 241; j < 251; ++j) levels[j] = 60.0f;
    const SidelobeAnalysis result = AnalyseSidelobes(levels, 60);
    EXPECT_EQ(result.count, 1);
    EXPECT_FLOAT_EQ(result.largest, 40.0f);
}

}  // namespace
}  // namespace elemira
