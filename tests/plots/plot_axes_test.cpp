// The value ranges of the response graphs: fixed while the values fit,
// widened to the next round value that holds them otherwise; what counts
// (computed points, not unreliable or left-out ones, and the references'
// points too); and the curves and labels drawn on a widened graph.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "app/context.h"
#include "plots/axis_range.h"
#include "plots/overall_plot.h"
#include "plots/sweep_plot.h"
#include "support/recording_canvas.h"

namespace elemira {
namespace {

using testing::DrawnItem;
using testing::RecordingCanvas;

constexpr double s = 1.875;

TEST(AxisRange, NextRoundValueSteps) {
    for (auto [v, round] : {std::pair{0.3, 0.3}, {5.0, 5.0}, {5.3, 6.0}, {21.0, 25.0}, {26.0, 30.0}, {81.0, 100.0},
                            {101.0, 150.0}, {250.0, 250.0}, {3.2, 4.0}, {7.0, 8.0}, {8.5, 10.0}, {1000.0, 1000.0},
                            {12.0, 15.0}, {0.0, 1.0}})
        EXPECT_DOUBLE_EQ(NextRoundValue(v), round) << v;
    // A float that is a round value stays on it.
    EXPECT_DOUBLE_EQ(NextRoundValue(static_cast<double>(0.3f)), 0.3);
}

TEST(AxisRange, FixedWhileTheValuesFitElseEachEndWidens) {
    const AxisRange gain{0.0, 20.0};
    struct Case {
        std::vector<double> values;
        AxisRange range;
    } cases[] = {
        {{0.0, 7.5, 20.0}, {0.0, 20.0}},
        {{}, {0.0, 20.0}},
        {{-5.0, 8.0}, {-5.0, 20.0}},
        {{-5.3, 8.0}, {-6.0, 20.0}},
        {{3.0, 21.0}, {0.0, 25.0}},
        {{-0.4, 33.0}, {-0.4, 40.0}},
        {{NAN, INFINITY, -INFINITY, 4.0}, {0.0, 20.0}},
    };
    for (const Case& c : cases) EXPECT_EQ(WidenedRange(gain, c.values), c.range) << c.range.low << " " << c.range.high;
    EXPECT_EQ(WidenedRange({1.0, 3.0}, {1.0, 12.0}), (AxisRange{1.0, 15.0}));
    EXPECT_EQ(WidenedSymmetricRange(50.0, {-20.0, 49.0}), (AxisRange{-50.0, 50.0}));
    EXPECT_EQ(WidenedSymmetricRange(50.0, {-20.0, 120.0}), (AxisRange{-150.0, 150.0}));
    EXPECT_EQ(WidenedSymmetricRange(50.0, {-283.5, 10.0}), (AxisRange{-300.0, 300.0}));
}

TEST(AxisRange, GraphAxisMapsBothWays) {
    const GraphAxis fixed{8, 88, {0.0, 20.0}};
    EXPECT_DOUBLE_EQ(fixed.Y(7.0), 88.0 - 4.0 * 7.0);
    const GraphAxis wide{8, 88, {-6.0, 20.0}};
    EXPECT_DOUBLE_EQ(wide.Y(-6.0), 88.0);
    EXPECT_DOUBLE_EQ(wide.Y(20.0), 8.0);
    EXPECT_NEAR(wide.ValueAt(wide.Y(-5.0)), -5.0, 1e-12);
    const GraphAxis reactance{104, 184, {-150.0, 150.0}, true};
    EXPECT_DOUBLE_EQ(reactance.Y(0.0), 144.0);
    EXPECT_DOUBLE_EQ(reactance.Y(150.0), 104.0);
    EXPECT_EQ(AxisLabel(-6.0), "-6");
    EXPECT_EQ(AxisLabel(2.5), "2.5");
    EXPECT_EQ(AxisLabel(-0.0), "0");
}

// A Classic sweep of 100 to 200 MHz whose gain falls to -5.3 dBd at its low
// end, R runs up to 300 ohms and X down to -283.5 ohms; one point left out
// and one unreliable, with values far beyond everything else.
AppContext WideSweep() {
    AppContext ctx;
    ctx.design.ElementCount = 6;
    ctx.design.Title = "Wide";
    ctx.series.RangeFromMHz = 100.0f;
    ctx.series.RangeToMHz = 200.0f;
    for (int k = 0; k < kMaxSweepPoints; ++k) {
        ctx.series.ClassicSweepGain[k] = -5.3f + 0.3f * k;
        ctx.series.ClassicSweepFB[k] = 10.0f;
        ctx.series.ClassicSweepR[k] = 6.0f * k;
        ctx.series.ClassicSweepX[k] = -283.5f + 5.0f * k;
    }
    ctx.series.ClassicSweepStatus[20] = SweepPointStatus::LeftOut;
    ctx.series.ClassicSweepGain[20] = -90.0f;
    ctx.series.ClassicSweepStatus[30] = SweepPointStatus::Unreliable;
    ctx.series.ClassicSweepGain[30] = 80.0f;
    return ctx;
}

TEST(SweepAxes, AWideSweepShowsEveryComputedValue) {
    AppContext ctx = WideSweep();
    const SweepPlotAxes axes = SweepAxesFor(ctx);
    EXPECT_EQ(axes.gain.range, (AxisRange{-6.0, 20.0}));  // -5.3 dBd in, 80 (unreliable) and -90 (left out) not
    EXPECT_EQ(axes.fb.range, (AxisRange{0.0, 40.0}));
    EXPECT_EQ(axes.r.range, (AxisRange{0.0, 300.0}));
    EXPECT_EQ(axes.x.range, (AxisRange{-300.0, 300.0}));

    RecordingCanvas canvas;
    DrawSweepPlot(ctx, canvas);
    // The -5.3 dBd point at 100 MHz starts the gain curve inside its graph,
    // and the -5 dBd level lies inside the graph.
    const std::vector<DrawnItem> dots = canvas.PointsIn(PaletteColour::Blue);
    ASSERT_FALSE(dots.empty());
    EXPECT_DOUBLE_EQ(dots[0].x1, 16.0);
    EXPECT_NEAR(dots[0].y1, s * axes.gain.Y(static_cast<double>(-5.3f)), 1e-9);
    EXPECT_GT(axes.gain.Y(-5.0), 8.0);
    EXPECT_LT(axes.gain.Y(-5.0), 88.0);
    // The widened graphs name their ends; the fixed F/B graph keeps its labels.
    for (const char* label : {"-6", "20", "300", "-300"}) EXPECT_NE(canvas.FindText(label), nullptr) << label;
    EXPECT_TRUE(canvas.HasTextAt("40", 13.5, 0));
    EXPECT_EQ(canvas.FindText(" +"), nullptr);  // the reactance graph's fixed labels went with its range
}

TEST(SweepAxes, AReferenceWidensTheGraphsAndIsDrawnOnTheSameFrequencies) {
    AppContext ctx;
    ctx.design.ElementCount = 3;
    ctx.series.RangeFromMHz = 144.0f;
    ctx.series.RangeToMHz = 146.0f;
    for (int k = 0; k < kMaxSweepPoints; ++k) {
        ctx.series.ClassicSweepGain[k] = 7.0f;
        ctx.series.ClassicSweepR[k] = 30.0f;
    }
    PlotReference other{"Other (b.yag)", ctx.series, ctx.options, PaletteColour::Magenta};
    // The other design over half the range: 145 to 146 MHz.
    other.series.RangeFromMHz = 145.0f;
    for (int k = 0; k < kMaxSweepPoints; ++k) other.series.ClassicSweepGain[k] = 24.0f;
    const std::vector<PlotReference> references{other};
    const PlotSource source(ctx.design, ctx.options, ctx.series, references);
    EXPECT_EQ(SweepAxesFor(source).gain.range, (AxisRange{0.0, 25.0}));

    RecordingCanvas canvas;
    DrawSweepPlot(source, canvas);
    std::vector<DrawnItem> drawn = canvas.LinesIn(PaletteColour::Magenta);
    const std::vector<DrawnItem> dots = canvas.PointsIn(PaletteColour::Magenta);
    drawn.insert(drawn.end(), dots.begin(), dots.end());
    ASSERT_FALSE(drawn.empty());
    double leftmost = 1e9;
    for (const DrawnItem& item : drawn)
        if (item.x1 < 300) leftmost = std::min(leftmost, item.x1);
    EXPECT_DOUBLE_EQ(leftmost, 16.0 + 125.0);  // 145 MHz is the middle of the axis
    const DrawnItem* legend = canvas.FindText("Other (b.yag)");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->colour, PaletteColour::Magenta);
    EXPECT_GT(legend->y1, 26 * 13.5);  // at the bottom, under the footer's first line
}

TEST(OverallAxes, VswrAndGainWidenAndAGainOfZeroOnTheFixedRangeIsStillCut) {
    AppContext ctx;
    ctx.series.RangeFromMHz = 140.0f;
    ctx.series.RangeToMHz = 150.0f;
    for (int k = 0; k < kMaxSweepPoints; ++k) {
        ctx.series.ClassicSweepGain[k] = 0.0f;
        ctx.series.ClassicOverallVSWR[k] = 1.5f;
    }
    EXPECT_EQ(OverallAxesFor(ctx).gain.range, (AxisRange{0.0, 20.0}));
    RecordingCanvas fixed;
    DrawOverallPlot(ctx, fixed);
    for (const DrawnItem& item : fixed.PointsIn(PaletteColour::Blue)) EXPECT_LT(item.y1, 96 * s);  // VSWR dots only

    ctx.series.ClassicOverallVSWR[10] = 12.0f;
    ctx.series.ClassicSweepGain[5] = -2.5f;
    const OverallPlotAxes axes = OverallAxesFor(ctx);
    EXPECT_EQ(axes.vswr.range, (AxisRange{1.0, 15.0}));
    EXPECT_EQ(axes.gain.range, (AxisRange{-2.5, 20.0}));
    RecordingCanvas wide;
    DrawOverallPlot(ctx, wide);
    EXPECT_NE(wide.FindText("15"), nullptr);
    EXPECT_NE(wide.FindText("-2.5"), nullptr);
    // Every gain point now lies inside its graph: one unbroken curve.
    int gainDots = 0;
    for (const DrawnItem& item : wide.PointsIn(PaletteColour::Blue)) gainDots += item.y1 > 96 * s;
    EXPECT_EQ(gainDots, 1);
}

}  // namespace
}  // namespace elemira
