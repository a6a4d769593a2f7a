// The swept frequency response plot: frequency label masks, the four graphs'
// curve coordinates, cutting at a graph's edge, and the legends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "app/context.h"
#include "plots/sweep_plot.h"
#include "support/recording_canvas.h"

namespace elemira {
namespace {

using testing::DrawnItem;
using testing::RecordingCanvas;

constexpr double s = 1.875;

AppContext SweepContext(int16_t engine) {
    AppContext ctx;
    ctx.design.ElementCount = 5;
    ctx.design.Title = "Five on 2m";
    ctx.options.SweepEngine = engine;
    ctx.series.RangeFromMHz = 144.0f;
    ctx.series.RangeToMHz = 146.0f;
    for (int k = 0; k < kMaxSweepPoints; ++k) {
        ctx.series.ClassicSweepGain[k] = 10.0f;
        ctx.series.ClassicSweepFB[k] = 20.0f;
        ctx.series.ClassicSweepR[k] = 40.0f;
        ctx.series.ClassicSweepX[k] = 0.0f;
        ctx.series.NecSweepGain[k] = 11.0f;
        ctx.series.NecSweepFB[k] = 22.0f;
        ctx.series.NecSweepR[k] = 42.0f;
        ctx.series.NecSweepX[k] = 5.0f;
    }
    return ctx;
}

// Items of one colour whose picture y lies within a graph band.
std::vector<DrawnItem> InBand(const RecordingCanvas& canvas, PaletteColour colour, double xFrom,
                              double xTo, double top, double bottom) {
    std::vector<DrawnItem> out;
    for (const auto& item : canvas.items)
        if ((item.kind == DrawnItem::Kind::Line || item.kind == DrawnItem::Kind::Point) &&
            item.colour == colour && item.x1 >= xFrom && item.x1 <= xTo && item.y1 >= top * s - 1e-9 &&
            item.y1 <= bottom * s + 1e-9)
            out.push_back(item);
    return out;
}

TEST(SweepLabels, MaskFollowsTheUpperFrequency) {
    EXPECT_EQ(SweepLabelLine(144.0f, 146.0f), "144.00           145.00           146.00");
    EXPECT_EQ(SweepLabelLine(14.0f, 15.0f), "14.000           14.500           15.000");
    EXPECT_EQ(SweepLabelLine(1.8f, 2.0f), "1.8000           1.9000           2.0000");
    EXPECT_EQ(SweepLabelLine(1000.0f, 1300.0f), "1000.0           1150.0           1300.0");
    EXPECT_STREQ(SweepLabelMask(999.98f), "##0.00");
    EXPECT_STREQ(SweepLabelMask(99.99f), "#0.000");
    EXPECT_STREQ(SweepLabelMask(9.99f), "0.0000");
}

TEST(SweepPlot, LabelsAxesAndGrid) {
    AppContext ctx = SweepContext(0);
    RecordingCanvas canvas;
    DrawSweepPlot(ctx, canvas);
    const std::string labels = "144.00           145.00           146.00";
    for (auto [row, column] : {std::pair{12.0, 0.0}, {12.0, 43.0}, {25.0, 0.0}, {25.0, 43.0}})
        EXPECT_TRUE(canvas.HasTextAt(labels, row, column)) << row << "," << column;
    for (auto [text, row, column] :
         {std::tuple{"20", 0.5, 0.0}, {"10", 6.0, 0.0}, {" 0", 11.5, 0.0}, {"40", 13.5, 0.0}, {"20", 19.0, 0.0},
          {" 0", 24.5, 0.0}, {"G dBd", 0.0, 18.0}, {"F/B dB", 13.0, 18.0}, {"Zin REAL", 0.0, 59.0},
          {"80", 0.5, 42.5}, {"40", 6.0, 42.5}, {" 0", 11.5, 42.5}, {"50", 13.5, 42.5}, {" +", 14.0, 42.5},
          {" 0", 19.0, 42.5}, {"50", 24.5, 42.5}, {" -", 22.0, 42.5}, {"Zin IMAG", 13.0, 59.0},
          {"Five on 2m", 26.0, 20.0}, {"ELEMIRA Version 5.0   -   QZ0TRX ", 27.0, 20.0}})
        EXPECT_TRUE(canvas.HasTextAt(text, row, column)) << text << " at " << row << "," << column;
    EXPECT_EQ(canvas.LinesIn(PaletteColour::LightBlue).size(), 8u);
    // Grid: 10 + 10 + 10 + 10 horizontal lines, 2 x 2 x 10 vertical ones.
    const auto grid = canvas.LinesIn(PaletteColour::Grey);
    EXPECT_EQ(grid.size(), 40u + 40u);
    for (const auto& l : grid) EXPECT_EQ(l.style, LineStyle::Dotted);
    // The reactance graph has a dotted line along its bottom edge and none on its zero line.
    bool bottom = false, zero = false;
    for (const auto& l : grid) {
        bottom |= l.x1 == 336 && l.y1 == 184 * s;
        zero |= l.x1 == 336 && l.y1 == 144 * s;
    }
    EXPECT_TRUE(bottom);
    EXPECT_FALSE(zero);
    EXPECT_TRUE(canvas.FindText(" Classic") != nullptr);
    EXPECT_EQ(canvas.FindText(" Nec 2 ( 21)"), nullptr);
    EXPECT_TRUE(canvas.LinesIn(PaletteColour::Green).empty());
}

TEST(SweepPlot, CurvesRunThroughTheirFourGraphs) {
    AppContext ctx = SweepContext(0);
    ctx.series.ClassicSweepX[50] = -50.0f;  // exactly on the bottom edge: inside
    RecordingCanvas canvas;
    DrawSweepPlot(ctx, canvas);
    const auto blue = PaletteColour::Blue;
    const auto gain = InBand(canvas, blue, 16, 270, 8, 88);
    const auto fb = InBand(canvas, blue, 16, 270, 104, 184);
    const auto r = InBand(canvas, blue, 336, 590, 8, 88);
    const auto x = InBand(canvas, blue, 336, 590, 104, 184);
    for (const auto* curve : {&gain, &fb, &r, &x}) {
        ASSERT_EQ(curve->size(), 51u);  // a dot and 50 lines
        EXPECT_EQ(curve->front().kind, DrawnItem::Kind::Point);
    }
    EXPECT_DOUBLE_EQ(gain.front().x1, 16.0);
    EXPECT_DOUBLE_EQ(gain.front().y1, (88 - 40) * s);
    EXPECT_DOUBLE_EQ(gain.back().x2, 16.0 + 5 * 50);
    EXPECT_DOUBLE_EQ(fb.front().y1, (184 - 40) * s);
    EXPECT_DOUBLE_EQ(r.front().x1, 336.0);
    EXPECT_DOUBLE_EQ(r.front().y1, (88 - 40) * s);
    EXPECT_DOUBLE_EQ(x.front().y1, 144 * s);
    EXPECT_DOUBLE_EQ(x.back().x2, 336.0 + 5 * 50);
    EXPECT_NEAR(x.back().y2, 184 * s, 1e-9);
}

TEST(SweepPlot, ACurveBeyondItsFixedRangeWidensTheAxisAndIsDrawnWhole) {
    AppContext ctx = SweepContext(0);
    ctx.series.ClassicSweepGain[3] = 22.0f;   // above 20: the gain axis runs to 25
    ctx.series.ClassicSweepFB[10] = -4.0f;    // below 0: the F/B axis runs from -6
    ctx.series.ClassicSweepFB[11] = -6.0f;
    RecordingCanvas canvas;
    DrawSweepPlot(ctx, canvas);
    const auto gain = InBand(canvas, PaletteColour::Blue, 16, 270, 8, 88);
    ASSERT_EQ(gain.size(), 51u);  // a dot and 50 lines: nothing cut
    for (size_t i = 1; i < gain.size(); ++i) EXPECT_EQ(gain[i].kind, DrawnItem::Kind::Line) << i;
    // Point 3 (x 31) at 22 of 0..25 over the graph's 80 units from y 88.
    EXPECT_DOUBLE_EQ(gain[3].x2, 31.0);
    EXPECT_NEAR(gain[3].y2, (88 - 22.0 * 80.0 / 25.0) * s, 1e-9);
    EXPECT_TRUE(canvas.FindText("25") != nullptr);

    const auto fb = InBand(canvas, PaletteColour::Blue, 16, 270, 104, 184);
    ASSERT_EQ(fb.size(), 51u);
    // Point 11 at -6, the new bottom edge; point 10 at -4 just above it.
    EXPECT_DOUBLE_EQ(fb[11].x2, 16.0 + 5 * 11);
    EXPECT_NEAR(fb[11].y2, 184 * s, 1e-9);
    EXPECT_NEAR(fb[10].y2, (184 - 2.0 * 80.0 / 46.0) * s, 1e-9);
}

TEST(SweepPlot, BothEnginesDrawNecOverClassicWithBothLegends) {
    AppContext ctx = SweepContext(2);
    ctx.options.GainDisplay = 1;
    RecordingCanvas canvas;
    DrawSweepPlot(ctx, canvas);
    const DrawnItem* classic = canvas.FindText(" Classic");
    const DrawnItem* nec = canvas.FindText(" Nec 2 ( 21)");
    ASSERT_NE(classic, nullptr);
    ASSERT_NE(nec, nullptr);
    EXPECT_TRUE(canvas.HasTextAt(" Classic", 26, 4));
    EXPECT_TRUE(canvas.HasTextAt(" Nec 2 ( 21)", 26, 60));
    EXPECT_EQ(classic->colour, PaletteColour::Blue);
    EXPECT_EQ(nec->colour, PaletteColour::Green);
    EXPECT_TRUE(canvas.HasTextAt("G dBi", 0, 18));
    EXPECT_EQ(canvas.FindText("Five on 2m")->colour, PaletteColour::Black);
    size_t lastBlue = 0, firstGreen = canvas.items.size();
    for (size_t i = 0; i < canvas.items.size(); ++i) {
        const auto& item = canvas.items[i];
        if (item.kind != DrawnItem::Kind::Line && item.kind != DrawnItem::Kind::Point) continue;
        if (item.colour == PaletteColour::Blue) lastBlue = i;
        if (item.colour == PaletteColour::Green) firstGreen = std::min(firstGreen, i);
    }
    EXPECT_LT(lastBlue, firstGreen);
    EXPECT_EQ(InBand(canvas, PaletteColour::Green, 336, 590, 8, 88).size(), 51u);
}

TEST(SweepPlot, ANarrowRangeHasFiftyOnePoints) {
    // 14 to 14.5 MHz: the single-precision step added 50 times fell short
    // of 14.5 and drew 50 points; every point is now reached.
    AppContext ctx = SweepContext(1);
    ctx.series.RangeFromMHz = 14.0f;
    ctx.series.RangeToMHz = 14.5f;
    RecordingCanvas canvas;
    DrawSweepPlot(ctx, canvas);
    EXPECT_EQ(InBand(canvas, PaletteColour::Green, 16, 270, 8, 88).size(), 51u);
    EXPECT_TRUE(canvas.HasTextAt("14.000           14.250           14.500", 12, 0));
}

}  // namespace
}  // namespace elemira

namespace elemira {
namespace {

// The right-hand label lines end near the right edge; a wide range's longer
// labels must still be read whole.
TEST(SweepPlot, LabelLinesEndInsideThePicture) {
    for (auto [from, to] : {std::pair{144.0f, 146.0f}, {10000.0f, 10500.0f}, {99000.0f, 101000.0f}}) {
        AppContext ctx = SweepContext(2);
        ctx.series.RangeFromMHz = from;
        ctx.series.RangeToMHz = to;
        RecordingCanvas canvas;
        DrawSweepPlot(ctx, canvas);
        for (const DrawnItem& text : canvas.Texts())
            EXPECT_LE(text.x1 + canvas.TextWidth(text.text), 640.0 + 1e-9) << '"' << text.text << "\" from " << from;
        EXPECT_TRUE(canvas.HasTextAt(SweepLabelLine(from, to), 12, 0));
        EXPECT_TRUE(canvas.HasTextAt(SweepLabelLine(from, to), 25, 0));
    }
}

}  // namespace
}  // namespace elemira

namespace elemira {
namespace {

// A frequency the model could not compute breaks every Classic curve there:
// no line reaches or crosses its x, and the curve resumes with a dot. The
// segments to and from an unreliable point are dotted.
TEST(SweepPlot, ALeftOutPointBreaksTheCurvesAndUnreliableOnesAreDotted) {
    AppContext ctx = SweepContext(0);
    ctx.series.ClassicSweepStatus[5] = SweepPointStatus::LeftOut;
    ctx.series.ClassicSweepGain[5] = 0.0f;
    ctx.series.ClassicSweepStatus[20] = SweepPointStatus::Unreliable;
    RecordingCanvas canvas;
    DrawSweepPlot(ctx, canvas);

    for (const auto& [from, to, top, bottom] :
         std::vector<std::tuple<double, double, double, double>>{{16, 270, 8, 88}, {16, 270, 104, 184},
                                                                  {336, 590, 8, 88}, {336, 590, 104, 184}}) {
        SCOPED_TRACE(from + top);
        const auto curve = InBand(canvas, PaletteColour::Blue, from, to, top, bottom);
        // dot, 4 lines, dot after the gap, 44 lines
        ASSERT_EQ(curve.size(), 50u);
        const double x5 = from + 5 * 5;
        for (const auto& item : curve) {
            const double lo = std::min(item.x1, item.x2), hi = std::max(item.x1, item.x2);
            EXPECT_FALSE(lo <= x5 && hi >= x5) << item.x1 << " " << item.x2;
        }
        EXPECT_EQ(curve[4].kind, DrawnItem::Kind::Line);
        EXPECT_DOUBLE_EQ(curve[4].x2, x5 - 5);
        EXPECT_EQ(curve[5].kind, DrawnItem::Kind::Point);
        EXPECT_DOUBLE_EQ(curve[5].x1, x5 + 5);

        // The lines into and out of point 20 are dotted, the others solid.
        for (const auto& item : curve) {
            if (item.kind != DrawnItem::Kind::Line) continue;
            const bool touches20 = item.x1 == from + 100 || item.x2 == from + 100;
            EXPECT_EQ(item.style, touches20 ? LineStyle::Dotted : LineStyle::Solid) << item.x1;
        }
    }
    // The footer is written solid-styled again after the curves.
    EXPECT_EQ(canvas.items.back().style, LineStyle::Solid);
}

// The NEC-2 curves never read the Classic marks.
TEST(SweepPlot, ClassicMarksLeaveTheNecCurvesWhole) {
    AppContext ctx = SweepContext(1);
    ctx.series.ClassicSweepStatus.fill(SweepPointStatus::LeftOut);
    RecordingCanvas canvas;
    DrawSweepPlot(ctx, canvas);
    EXPECT_EQ(InBand(canvas, PaletteColour::Green, 16, 270, 8, 88).size(), 51u);
}

}  // namespace
}  // namespace elemira
