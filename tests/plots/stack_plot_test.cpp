// The stacking picture drawn on a recording canvas: the gain curve where it
// was computed, DL6WU's distance marked on it, the reference lines and the
// figures beneath.
#include <gtest/gtest.h>

#include <cmath>

#include "plots/stack_plot.h"
#include "support/recording_canvas.h"

namespace elemira {
namespace {

using testing::DrawnItem;
using testing::RecordingCanvas;

// Two beams one above the other at DL6WU's 1.5 m; the curve from 0.75 to
// 2.25 m rises 0.5 dB per step from 10 dBi, its third point left out.
StackResult SampleStack() {
    StackResult r;
    r.count = 2;
    r.layout = StackLayout::Vertical;
    r.frequencyMHz = 144.3f;
    r.gainDbi = true;
    r.beamwidthEDeg = 47.9f;
    r.beamwidthHDeg = 58.0f;
    r.gainSingle = 9.0f;
    r.fbSingle = 11.0f;
    r.distanceEM = 1.8f;
    r.distanceHM = 1.5f;
    r.distanceM = 1.5f;
    r.ruleDistance = true;
    r.gainStack = 11.5f;
    r.fbStack = 15.0f;
    for (int k = 0; k < kStackCurvePoints; ++k) {
        r.curve[k].factor = (5 + k) / 10.0f;
        r.curve[k].distanceM = 1.5f * (5 + k) / 10.0f;
        r.curve[k].gain = 10.0f + 0.25f * k;
        r.curve[k].computed = k != 2;
    }
    return r;
}

TEST(StackPlot, CurveBreaksWhereLeftOutAndDl6wuIsMarkedOnIt) {
    const StackResult r = SampleStack();
    // Axis: whole dB from below 9 (one beam) to above 12.5 (the curve's end).
    const StackGainAxis axis = StackGainRange(r);
    EXPECT_EQ(axis.lowDb, 8.0);
    EXPECT_EQ(axis.highDb, 13.0);
    EXPECT_DOUBLE_EQ(StackGraphX(r, 0.75), kStackGraphLeft);
    EXPECT_DOUBLE_EQ(StackGraphX(r, 2.25), kStackGraphRight);
    EXPECT_DOUBLE_EQ(StackGraphY(axis, 13.0), kStackGraphTop);

    RecordingCanvas canvas;
    DrawStackPlot(canvas, r, "2 m six element");
    // Ten computed points, each ringed; joined 0-1 and 3-4 ... 9-10.
    int rings = 0;
    for (const DrawnItem& c : canvas.OfKind(DrawnItem::Kind::Circle))
        if (c.colour == PaletteColour::Blue) ++rings;
    EXPECT_EQ(rings, 10);
    const std::vector<DrawnItem> joins = canvas.LinesIn(PaletteColour::Blue);
    ASSERT_EQ(joins.size(), 8u);
    EXPECT_DOUBLE_EQ(joins[0].x2, StackGraphX(r, r.curve[1].distanceM));
    EXPECT_DOUBLE_EQ(joins[1].x1, StackGraphX(r, r.curve[3].distanceM));

    // DL6WU's 1.5 m is the curve's point 5, at 11.25 dBi.
    const double x = StackGraphX(r, 1.5), y = StackGraphY(axis, 11.25);
    bool marked = false;
    for (const DrawnItem& c : canvas.OfKind(DrawnItem::Kind::Circle))
        if (c.colour == PaletteColour::LightRed && std::abs(c.x1 - x) < 1e-6 && std::abs(c.y1 - y) < 1e-4) marked = true;
    EXPECT_TRUE(marked);
    ASSERT_NE(canvas.FindText("DL6WU"), nullptr);
    EXPECT_EQ(canvas.FindText("DL6WU")->colour, PaletteColour::LightRed);
    EXPECT_NE(canvas.FindText("1 beam + 3.0 dB"), nullptr);

    EXPECT_TRUE(canvas.HasTextAt("1 beam: 9.00 dBi, F/B 11.0 dB, -3 dB beamwidth E 47.9, H 58.0 deg", 25.6, 1));
    EXPECT_TRUE(canvas.HasTextAt("DL6WU distance: E plane 1.80 m, H plane 1.50 m", 26.8, 1));
    EXPECT_TRUE(canvas.HasTextAt("2 beams one above the other, 1.50 m (DL6WU): 11.50 dBi (+2.50 dB), F/B 15.0 dB",
                                 28.0, 1));
    // Everything stays on the 640 x 400 picture.
    for (const DrawnItem& t : canvas.Texts()) {
        EXPECT_LE(t.x1 + canvas.TextWidth(t.text), 640.0) << t.text;
        EXPECT_LE(t.y1 + canvas.TextHeight(t.text), 400.0) << t.text;
    }
}

}  // namespace
}  // namespace elemira
