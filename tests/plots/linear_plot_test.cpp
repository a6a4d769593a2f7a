// The linear pattern plot: axes and grid in graph units, the curve
// coordinates, the curves chosen by engine and plane, and the legends.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

#include "app/context.h"
#include "plots/linear_plot.h"
#include "support/recording_canvas.h"

namespace elemira {
namespace {

using testing::DrawnItem;
using testing::RecordingCanvas;

// Vertical scale: y positions in graph units are multiplied by s before drawing, while x positions
// are not, so the bottom edge at 184 lands at 345.
constexpr double s = 1.875;

// Builds a context with GraphType 2 in which all four pattern series fall linearly from 60 at
// point 0, each at its own slope, so a curve's depth at point j is its slope times j; classic E,
// for example, is 24 dB down at point 240. ResultSegments " 21" reappears as "( 21)" in the NEC-2
// legends when both engines are drawn.
AppContext LinearContext(int16_t engine, int16_t plane) {
    AppContext ctx;
    ctx.design.ElementCount = 5;
    ctx.design.Title = "Five on 2m";
    ctx.design.ResultSegments = " 21";
    ctx.options.GraphType = 2;
    ctx.options.PatternEngine = engine;
    ctx.options.PatternPlane = plane;
    for (int j = 0; j < kPatternPoints; ++j) {
        ctx.series.ClassicPatternE[j] = 60.0f - 0.1f * j;
        ctx.series.ClassicPatternH[j] = 60.0f - 0.15f * j;
        ctx.series.NecPatternE[j] = 60.0f - 0.2f * j;
        ctx.series.NecPatternH[j] = 60.0f - 0.25f * j;
    }
    return ctx;
}

// True when some line of that colour has the style and all four coordinates within 1e-9 of those
// given; the endpoints are matched in order, so a line drawn the other way round does not count.
bool HasLine(const RecordingCanvas& canvas, PaletteColour colour, LineStyle style, double x1,
             double y1, double x2, double y2) {
    for (const auto& l : canvas.LinesIn(colour))
        if (l.style == style && std::abs(l.x1 - x1) < 1e-9 && std::abs(l.y1 - y1) < 1e-9 &&
            std::abs(l.x2 - x2) < 1e-9 && std::abs(l.y2 - y2) < 1e-9)
            return true;
    return false;
}

// x is 50 plus 3 units per degree of the angle given in radians: 0 gives 50, 90 degrees gives 320,
// 180 degrees gives 590 and 10 degrees gives 80.
TEST(LinearPlotX, ThreeUnitsPerDegreeFrom50) {
    EXPECT_EQ(LinearPlotX(0.0f), 50.0);
    EXPECT_EQ(LinearPlotX(static_cast<float>(3.141592654 / 2)), 320.0);
    EXPECT_EQ(LinearPlotX(3.1415927f), 590.0);
    EXPECT_EQ(LinearPlotX(static_cast<float>(10.0 * 3.141592654 / 180)), 80.0);
}

// The frame spans x 50 to 590 and y 4 to 184. The dotted rows every 30 units are 10 dB steps down
// from the top, and the 17 columns every 30 units are 10-degree steps lying strictly between the
// side edges.
TEST(LinearPlot, AxesGridAndMinus3dBLineInGraphUnits) {
    AppContext ctx = LinearContext(0, 0);
    RecordingCanvas canvas;
    DrawLinearPlot(ctx, canvas);
    const auto solid = LineStyle::Solid, dotted = LineStyle::Dotted;
    EXPECT_TRUE(HasLine(canvas, PaletteColour::LightBlue, solid, 50, 4 * s, 50, 184 * s));
    EXPECT_TRUE(HasLine(canvas, PaletteColour::LightBlue, solid, 50, 184 * s, 590, 184 * s));
    EXPECT_TRUE(HasLine(canvas, PaletteColour::LightBlue, solid, 590, 184 * s, 590, 4 * s));
    for (int y : {4, 34, 64, 94, 124, 154})
        EXPECT_TRUE(HasLine(canvas, PaletteColour::Grey, dotted, 50, y * s, 590, y * s)) << y;
    for (int e = 1; e <= 17; ++e)
        EXPECT_TRUE(HasLine(canvas, PaletteColour::Grey, dotted, 30 * e + 50, 4 * s, 30 * e + 50, 184 * s)) << e;
    // Exactly those 6 rows and 17 columns are drawn, with no other grey line.
    EXPECT_EQ(canvas.LinesIn(PaletteColour::Grey).size(), 6u + 17u);
    // At 3 units per dB below the top at 4, the -3 dB line sits at 4 + 3 * 3 = 13.
    EXPECT_TRUE(HasLine(canvas, PaletteColour::LightRed, dotted, 50, 13 * s, 590, 13 * s));
    EXPECT_TRUE(canvas.HasTextAt("-3db ", 1.2, 2));

    for (auto [text, row, column] : {std::tuple{"0", 25.0, 5.0}, {"90", 25.0, 42.0}, {"Deg.", 25.5, 41.0},
                                     {"180", 25.0, 78.0}, {"-60", 24.0, 3.0}, {"dB -30", 12.0, 0.0},
                                     {"  0", 0.0, 3.0}, {"-60", 24.0, 80.0}, {"-30 dB", 12.0, 80.0},
                                     {"0", 0.0, 80.0}, {"ELEMIRA  VERSION 5.0 QZ0TRX ", 1.0, 28.0},
                                     {"Five on 2m", 3.0, 32.0}, {"E FIELD PATTERN", 2.0, 32.0}})
        EXPECT_TRUE(canvas.HasTextAt(text, row, column)) << text;
}

// Turning ShowMinus3dB off removes both the light red line and its "-3db " label.
TEST(LinearPlot, NoMinus3dBLineWhenSwitchedOff) {
    AppContext ctx = LinearContext(0, 0);
    ctx.options.ShowMinus3dB = false;
    RecordingCanvas canvas;
    DrawLinearPlot(ctx, canvas);
    EXPECT_TRUE(canvas.LinesIn(PaletteColour::LightRed).empty());
    EXPECT_EQ(canvas.FindText("-3db "), nullptr);
}

// Plane 1 selects the classic H series, drawn in blue as 240 lines joining 241 points, so each
// point lies 0.75 degrees after the previous one.
TEST(LinearPlot, CurvePointsLieAtTheirAngleAndDepth) {
    AppContext ctx = LinearContext(0, 1);  // H plane: 0.15 dB down per point
    RecordingCanvas canvas;
    DrawLinearPlot(ctx, canvas);
    const auto curve = canvas.LinesIn(PaletteColour::Blue);
    ASSERT_EQ(curve.size(), 240u);
    EXPECT_DOUBLE_EQ(curve[0].x1, 50.0);
    // Point 0 holds the peak value, so it sits 0 dB down on the top edge.
    EXPECT_DOUBLE_EQ(curve[0].y1, 4 * s);
    // Point 120, broadside, 18 dB down.
    EXPECT_DOUBLE_EQ(curve[119].x2, 320.0);
    // 18 dB at 3 units per dB is 54 units below the top at 4, giving 58 graph units, or 108.75
    // after scaling.
    EXPECT_NEAR(curve[119].y2, (3 * 18.0 + 4) * s, 1e-4);
    // Point 240, backward, 36 dB down.
    EXPECT_DOUBLE_EQ(curve[239].x2, 590.0);
    EXPECT_NEAR(curve[239].y2, (3 * 36.0 + 4) * s, 1e-4);
    EXPECT_TRUE(canvas.HasTextAt("H FIELD PATTERN", 2, 32));
}

struct CurveChoice {
    int16_t engine, plane;
    const char* title;
    std::vector<std::string> labels;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CurveChoice& c, std::ostream* os) { *os << "engine " << c.engine << ", plane " << c.plane; }

class LinearCurves : public ::testing::TestWithParam<CurveChoice> {};

// Used curve k is drawn in PaletteCode(k + 1) with 240 lines and gets a legend at row 30, column 1
// + 31k (1, 32, 63 or 94) in that same colour. Every colour past the used ones must stay empty.
TEST_P(LinearCurves, EngineAndPlaneChooseTheCurvesAndTheirLegends) {
    const CurveChoice& c = GetParam();
    AppContext ctx = LinearContext(c.engine, c.plane);
    RecordingCanvas canvas;
    DrawLinearPlot(ctx, canvas);
    EXPECT_TRUE(canvas.HasTextAt(c.title, 2, 32));
    for (size_t k = 0; k < 4; ++k) {
        const PaletteColour colour = PaletteCode(static_cast<int>(k) + 1);
        const bool used = k < c.labels.size();
        EXPECT_EQ(canvas.LinesIn(colour).size(), used ? 240u : 0u) << k;
        if (!used) continue;
        const double column = 1 + 31.0 * k;
        EXPECT_TRUE(canvas.HasTextAt(c.labels[k], 30, column, 7)) << c.labels[k];
        const DrawnItem* label = canvas.FindText(c.labels[k]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->colour, colour);
    }
}

// Engine 0 draws classic, 1 draws NEC-2 and 2 draws both; plane 0 is E, 1 is H and 2 is both. With
// both engines each plane lists classic before NEC-2, and only in that case does the NEC-2 legend
// carry the bracketed segments.
INSTANTIATE_TEST_SUITE_P(
    Table, LinearCurves,
    ::testing::Values(
        CurveChoice{0, 0, "E FIELD PATTERN", {" E Plane Using Classic "}},
        CurveChoice{0, 2, "E & H FIELD PATTERN", {" E Plane Using Classic ", " H Plane Using Classic "}},
        CurveChoice{1, 1, "H FIELD PATTERN", {" H Plane Using Nec2 "}},
        CurveChoice{1, 2, "E & H FIELD PATTERN", {" E Plane Using Nec2 ", " H Plane Using Nec2 "}},
        CurveChoice{2, 0, "E FIELD PATTERN", {" E Plane Using Classic ", " E Plane Using Nec2 ( 21)"}},
        CurveChoice{2, 1, "H FIELD PATTERN", {" H Plane Using Classic ", " H Plane Using Nec2 ( 21)"}},
        CurveChoice{2, 2, "E & H FIELD PATTERN",
                    {" E Plane Using Classic ", " E Plane Using Nec2 ( 21)", " H Plane Using Classic ",
                     " H Plane Using Nec2 ( 21)"}}));

TEST(LinearPlot, LegendGivesTheSidelobeFiguresOfEachCurve) {
    AppContext ctx = LinearContext(2, 2);
    // Classic E: a lobe 20 dB down at 60 degrees, falling to 40 dB down at 180.
    for (int j = 0; j < kPatternPoints; ++j) {
        // Depth rises 0.75 dB per point to 30 dB at point 40, comes back up to 20 dB at point 80
        // (60 degrees), then falls 1/8 dB per point to 40 dB at point 240. The single lobe peak is
        // 20 dB down, so average and maximum are both 20.0.
        double depth = j <= 40 ? 0.75 * j : j <= 80 ? 30 - 0.25 * (j - 40) : 20 + (j - 80) / 8.0;
        ctx.series.ClassicPatternE[j] = static_cast<float>(60 - depth);
    }
    RecordingCanvas canvas;
    DrawLinearPlot(ctx, canvas);
    // The sidelobe count and the figures sit one and two rows below the first legend, in its
    // column.
    EXPECT_TRUE(canvas.HasTextAt(" 1  Sidelobes ", 31, 1, 7));
    EXPECT_TRUE(canvas.HasTextAt("Avg.20.0  Max.20.0 dB Down", 32, 1, 7));
    // NEC-2 H (0.25 dB per point): no lobe, reported at its 180-degree depth.
    EXPECT_TRUE(canvas.HasTextAt("Avg.60.0  Max.60.0 dB Down", 32, 94, 7));
    const DrawnItem* figures = canvas.FindText("Avg.60.0  Max.60.0 dB Down");
    ASSERT_NE(figures, nullptr);
    // The figures are checked to be drawn in red.
    EXPECT_EQ(figures->colour, PaletteColour::Red);
}

}  // namespace
}  // namespace elemira
