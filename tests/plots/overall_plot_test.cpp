// The overall frequency response plot: the eleven frequency labels and
// their masks, the VSWR and matched-gain curves, cutting at a graph's edge
// (a gain of exactly 0 is outside), and the legends and footer.
#include <cmath>
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

#include "app/context.h"
#include "plots/overall_plot.h"
#include "support/recording_canvas.h"

namespace elemira {
namespace {

using testing::DrawnItem;
using testing::RecordingCanvas;

// Same vertical scale as the linear plot: graph y units are multiplied by s, x units are not.
constexpr double s = 1.875;

// A sweep of 144 to 146 MHz with flat series (classic gain 10 and VSWR 1.5, NEC-2 gain 12 and VSWR
// 2.0), so a single changed point shows up on its own in a curve.
AppContext OverallContext(int16_t engine) {
    AppContext ctx;
    ctx.design.ElementCount = 5;
    ctx.design.Title = "Five on 2m";
    ctx.design.MatchType = "Gamma Match";
    ctx.options.SweepEngine = engine;
    ctx.series.RangeFromMHz = 144.0f;
    ctx.series.RangeToMHz = 146.0f;
    for (int k = 0; k < kMaxSweepPoints; ++k) {
        ctx.series.ClassicSweepGain[k] = 10.0f;
        ctx.series.ClassicOverallVSWR[k] = 1.5f;
        ctx.series.NecSweepGain[k] = 12.0f;
        ctx.series.NecOverallVSWR[k] = 2.0f;
    }
    return ctx;
}

// Collects lines and dots of one colour whose starting y lies within top to bottom graph units
// after scaling, with 1e-9 of slack. The bands 8 to 88 and 104 to 184 split the VSWR graph from
// the gain graph. Only y1 is tested, so a line counts in the band where it starts, wherever it
// ends.
std::vector<DrawnItem> InBand(const RecordingCanvas& canvas, PaletteColour colour, double top, double bottom) {
    std::vector<DrawnItem> out;
    for (const auto& item : canvas.items)
        if ((item.kind == DrawnItem::Kind::Line || item.kind == DrawnItem::Kind::Point) &&
            item.colour == colour && item.y1 >= top * s - 1e-9 && item.y1 <= bottom * s + 1e-9)
            out.push_back(item);
    return out;
}

struct LabelCase {
    float from, to;
    std::vector<std::string> labels;  // j = 0, 1, 10
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.from << " to " << c.to << " MHz"; }

class OverallLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(OverallLabels, MaskFollowsTheUpperFrequency) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(OverallFrequencyLabel(c.from, c.to, 0), c.labels[0]);
    EXPECT_EQ(OverallFrequencyLabel(c.from, c.to, 1), c.labels[1]);
    EXPECT_EQ(OverallFrequencyLabel(c.from, c.to, 10), c.labels[2]);
}

// The last two ranges fall between the masks and are printed as plain numbers, for example 99 +
// 0.09995 = 99.09995.
INSTANTIATE_TEST_SUITE_P(
    Ranges, OverallLabels,
    ::testing::Values(LabelCase{144.0f, 146.0f, {"144.00", "144.20", "146.00"}},
                      LabelCase{14.0f, 14.5f, {"14.000", "14.050", "14.500"}},
                      LabelCase{3.5f, 3.8f, {"3.5000", "3.5300", "3.8000"}},
                      LabelCase{1200.0f, 1300.0f, {"1200.0", "1210.0", "1300.0"}},
                      // In the gaps between the mask ranges: plain number text.
                      LabelCase{99.0f, 99.9995f, {"99", "99.09995", "99.9995"}},
                      LabelCase{990.0f, 999.985f, {"990", "990.9985", "999.985"}}));

// Each of the eleven labels appears twice, under the VSWR graph at row 12 and under the gain graph
// at row 25, at column 8j; step 5 gives 145.00 at column 40.
TEST(OverallPlot, LabelsAxesGridAndFooter) {
    AppContext ctx = OverallContext(0);
    RecordingCanvas canvas;
    DrawOverallPlot(ctx, canvas);
    for (int j = 0; j <= 10; ++j) {
        const std::string label = OverallFrequencyLabel(144.0f, 146.0f, j);
        EXPECT_TRUE(canvas.HasTextAt(label, 12, 8 * j)) << label;
        EXPECT_TRUE(canvas.HasTextAt(label, 25, 8 * j)) << label;
    }
    EXPECT_TRUE(canvas.HasTextAt("145.00", 12, 40));
    for (auto [text, row, column] :
         {std::tuple{"3", 0.5, 0.0}, {"2", 6.0, 0.0}, {"1", 11.5, 0.0}, {"20", 13.5, 0.0}, {"10", 19.0, 0.0},
          {"0", 24.5, 0.0}, {" V.S.W.R. ", 0.0, 35.0}, {" MATCHED GAIN dBd", 13.0, 35.0},
          {"Five on 2m", 26.0, 20.0}, {"ELEMIRA Version 5.0   -   QZ0TRX ", 27.0, 20.0},
          {"Gamma Match", 27.0, 60.0}, {" Classic", 26.0, 4.0}})
        EXPECT_TRUE(canvas.HasTextAt(text, row, column)) << text;
    // Counts are exact: 4 light blue frame lines and 40 grey grid lines.
    EXPECT_EQ(canvas.LinesIn(PaletteColour::LightBlue).size(), 4u);
    EXPECT_EQ(canvas.LinesIn(PaletteColour::Grey).size(), 40u);
    // Engine 0 draws the classic curves only, so there is no NEC-2 legend.
    EXPECT_EQ(canvas.FindText(" Nec 2 ( 21)"), nullptr);
}

// The 51 sweep points are 12 units apart, running from x 16 to 616. Each curve is a dot at its
// first point followed by 50 lines.
TEST(OverallPlot, CurvesSpanTheGraphsFrom16To616) {
    AppContext ctx = OverallContext(0);
    RecordingCanvas canvas;
    DrawOverallPlot(ctx, canvas);
    const auto vswr = InBand(canvas, PaletteColour::Blue, 8, 88);
    const auto gain = InBand(canvas, PaletteColour::Blue, 104, 184);
    ASSERT_EQ(vswr.size(), 51u);
    ASSERT_EQ(gain.size(), 51u);
    EXPECT_EQ(vswr.front().kind, DrawnItem::Kind::Point);
    EXPECT_DOUBLE_EQ(vswr.front().x1, 16.0);
    // The VSWR axis runs from 1 to 3 over 80 units, which is 40 units per unit of VSWR, so 1.5
    // sits 20 units above the bottom at 88.
    EXPECT_DOUBLE_EQ(vswr.front().y1, (88 - 40 * 0.5) * s);
    EXPECT_DOUBLE_EQ(vswr.back().x2, 616.0);
    // The gain axis runs from 0 to 20 dB over 80 units, 4 units per dB, so 10 dB sits 40 units
    // above 184.
    EXPECT_DOUBLE_EQ(gain.front().y1, (184 - 40) * s);
    EXPECT_DOUBLE_EQ(gain[1].x2, 28.0);
}

TEST(OverallPlot, VswrBeyondOneToThreeWidensTheAxisAndIsDrawnWhole) {
    AppContext ctx = OverallContext(0);
    // Any VSWR above 3 widens the axis top to 4, and any below 1 drops its bottom to 0. The scale
    // then becomes 20 units per unit, so 3.5 lands 70 units up, at 18.
    ctx.series.ClassicOverallVSWR[5] = 3.5f;  // above 3: the axis runs to 4
    ctx.series.ClassicOverallVSWR[6] = 4.0f;
    ctx.series.ClassicOverallVSWR[20] = 0.9f;  // below 1: the axis starts at 0
    RecordingCanvas canvas;
    DrawOverallPlot(ctx, canvas);
    const auto vswr = InBand(canvas, PaletteColour::Blue, 8, 88);
    ASSERT_EQ(vswr.size(), 51u);  // a dot and 50 lines: nothing cut
    for (size_t i = 1; i < vswr.size(); ++i) EXPECT_EQ(vswr[i].kind, DrawnItem::Kind::Line) << i;
    // Point 5 (x 76) at 3.5 of 0..4 over the graph's 80 units from y 88.
    EXPECT_DOUBLE_EQ(vswr[5].x2, 76.0);
    EXPECT_NEAR(vswr[5].y2, (88 - 3.5 * 80.0 / 4.0) * s, 1e-9);
    EXPECT_NEAR(vswr[6].y2, 8 * s, 1e-9);  // 4 is the new top edge
    EXPECT_NEAR(vswr[20].y2, (88 - 0.9 * 80.0 / 4.0) * s, 1e-5);  // 0.9 is not exact in single precision
    EXPECT_TRUE(canvas.FindText("4") != nullptr);
}

// Values from just above 0 up to and including 20 are inside. The line from point 7 toward the
// zero is cut at the bottom edge at x 112. Because point 8 is outside, no line joins it to point
// 9, which starts a fresh dot on the top edge.
TEST(OverallPlot, AGainOfExactlyZeroIsCutAtTheBottomEdge) {
    AppContext ctx = OverallContext(0);
    ctx.series.ClassicSweepGain[8] = 0.0f;
    ctx.series.ClassicSweepGain[9] = 20.0f;  // the top edge itself is inside
    RecordingCanvas canvas;
    DrawOverallPlot(ctx, canvas);
    const auto gain = InBand(canvas, PaletteColour::Blue, 104, 184);
    ASSERT_EQ(gain.size(), 51u);  // dot, 7 lines, cut line, dot, 41 lines
    EXPECT_EQ(gain[8].kind, DrawnItem::Kind::Line);
    EXPECT_DOUBLE_EQ(gain[8].x1, 16.0 + 12 * 7);
    EXPECT_DOUBLE_EQ(gain[8].x2, 16.0 + 12 * 8);  // the zero lies on the edge
    EXPECT_DOUBLE_EQ(gain[8].y2, 184 * s);
    EXPECT_EQ(gain[9].kind, DrawnItem::Kind::Point);
    EXPECT_DOUBLE_EQ(gain[9].y1, 104 * s);
}

// 1e-30 is inside but maps onto the bottom edge, so cutting the next segment toward the zero
// starts and ends on that edge. The test only requires every coordinate to be finite.
TEST(OverallPlot, AVanishingGainAfterAPointOnTheEdgeDrawsNoInvalidNumber) {
    AppContext ctx = OverallContext(0);
    ctx.series.ClassicSweepGain[3] = 1e-30f;  // inside, y rounds to the bottom edge
    ctx.series.ClassicSweepGain[4] = 0.0f;
    RecordingCanvas canvas;
    DrawOverallPlot(ctx, canvas);
    for (const auto& item : canvas.items) {
        EXPECT_TRUE(std::isfinite(item.x1) && std::isfinite(item.x2));
        EXPECT_TRUE(std::isfinite(item.y1) && std::isfinite(item.y2));
    }
}

// Engine 2 adds the NEC-2 curves in green, and GainDisplay 1 switches the axis title to dBi. The
// NEC-2 gain of 12 is drawn 48 units above the bottom at 4 units per dB, so the stored value is
// plotted as it is.
TEST(OverallPlot, BothEnginesAndGainInDbi) {
    AppContext ctx = OverallContext(2);
    ctx.options.GainDisplay = 1;
    RecordingCanvas canvas;
    DrawOverallPlot(ctx, canvas);
    EXPECT_TRUE(canvas.HasTextAt(" MATCHED GAIN dBi", 13, 35));
    EXPECT_TRUE(canvas.HasTextAt(" Nec 2 ( 21)", 26, 60));
    EXPECT_EQ(canvas.FindText(" Nec 2 ( 21)")->colour, PaletteColour::Green);
    EXPECT_EQ(canvas.FindText(" Classic")->colour, PaletteColour::Blue);
    const auto green = InBand(canvas, PaletteColour::Green, 104, 184);
    ASSERT_EQ(green.size(), 51u);
    EXPECT_DOUBLE_EQ(green.front().y1, (184 - 48) * s);
    EXPECT_EQ(InBand(canvas, PaletteColour::Green, 8, 88).size(), 51u);
}

}  // namespace
}  // namespace elemira

namespace elemira {
namespace {

// The frequency labels end near the right edge of the picture (column 80 and
// six characters); a longer label must not be cut off there, and the others
// stay in their columns.
TEST(OverallPlot, RightmostLabelEndsInsideThePicture) {
    // The third range has five digits before the point, which makes its labels the longest of the
    // three.
    for (auto [from, to] : {std::pair{144.0f, 146.0f}, {99.0f, 99.9995f}, {10000.0f, 10500.0f}}) {
        AppContext ctx = OverallContext(2);
        ctx.series.RangeFromMHz = from;
        ctx.series.RangeToMHz = to;
        RecordingCanvas canvas;
        DrawOverallPlot(ctx, canvas);
        for (const DrawnItem& text : canvas.Texts())
            EXPECT_LE(text.x1 + canvas.TextWidth(text.text), 640.0 + 1e-9) << '"' << text.text << "\" from " << from;
        for (int j = 0; j < 10; ++j) {
            const std::string label = OverallFrequencyLabel(from, to, j);
            EXPECT_TRUE(canvas.HasTextAt(label, 12, 8 * j)) << label;
            EXPECT_TRUE(canvas.HasTextAt(label, 25, 8 * j)) << label;
        }
        const DrawnItem* last = canvas.FindText(OverallFrequencyLabel(from, to, 10));
        ASSERT_NE(last, nullptr);
        // The last label goes at column 80 unless its width would carry it past x 640, in which
        // case its right end is placed at 640.
        EXPECT_NEAR(last->x1, std::min(80 * canvas.CellWidth(), 640.0 - canvas.TextWidth(last->text)), 1e-9);
    }
}

}  // namespace
}  // namespace elemira

namespace elemira {
namespace {

// Only the classic series gets statuses. Left-out point 10 is dropped from both the VSWR and the
// gain curve: lines stop at point 9 (x 124) and a new dot starts at point 11 (x 148), giving 1 + 9
// + 1 + 39 = 50 items. Unreliable point 30 is kept, but the lines into and out of it are dotted.
TEST(OverallPlot, ALeftOutPointBreaksBothCurves) {
    AppContext ctx = OverallContext(0);
    ctx.series.ClassicSweepStatus[10] = SweepPointStatus::LeftOut;
    ctx.series.ClassicSweepStatus[30] = SweepPointStatus::Unreliable;
    RecordingCanvas canvas;
    DrawOverallPlot(ctx, canvas);
    for (const auto& curve : {InBand(canvas, PaletteColour::Blue, 8, 88), InBand(canvas, PaletteColour::Blue, 104, 184)}) {
        // dot, 9 lines, dot after the gap, 39 lines
        ASSERT_EQ(curve.size(), 50u);
        EXPECT_DOUBLE_EQ(curve[9].x2, 16.0 + 12 * 9);
        EXPECT_EQ(curve[10].kind, DrawnItem::Kind::Point);
        EXPECT_DOUBLE_EQ(curve[10].x1, 16.0 + 12 * 11);
        int dotted = 0;
        for (const auto& item : curve) dotted += item.style == LineStyle::Dotted ? 1 : 0;
        EXPECT_EQ(dotted, 2);  // into and out of point 30
    }
}

}  // namespace
}  // namespace elemira
