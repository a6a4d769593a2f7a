// The tolerance picture: one bar per occupied bin standing on the axis, the
// tallest reaching the top, the design's own value marked in red where it
// lies, the 5 % line dotted, and the figures printed under each histogram.
#include "plots/tolerance_histograms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/recording_canvas.h"

namespace elemira {
namespace {

using testing::DrawnItem;
using testing::RecordingCanvas;

ToleranceSummary Summary() {
    ToleranceSummary s;
    s.trials = 100;
    s.seed = 9;
    s.lengthToleranceMm = 0.5f;
    s.spacingToleranceMm = 2.0f;
    s.failedSpacings = 2;
    s.lineOhm = 50.0f;
    for (QuantitySpread* q : {&s.gain, &s.fb, &s.vswr}) {
        q->lowEdge = 10.0;
        q->highEdge = 12.4;  // bins 0.1 wide
        q->counts[3] = 10;
        q->counts[12] = 60;
        q->counts[13] = 28;
        q->nominal = 11.25f;  // the middle of bin 12
        q->worst = 10.35f;
        q->p5 = 10.5f;
        q->median = 11.2f;
    }
    return s;
}

TEST(ToleranceHistograms, BarsNominalAndFigures) {
    RecordingCanvas canvas;
    DrawToleranceHistograms(canvas, Summary(), "6 el");
    std::vector<DrawnItem> bars;
    for (const DrawnItem& i : canvas.items)
        if (i.kind == DrawnItem::Kind::Bar) bars.push_back(i);
    ASSERT_EQ(bars.size(), 9u) << "three occupied bins in each of three panels";
    const double binWidth = kPanelWidth / kHistogramBins;
    for (int k = 0; k < 3; ++k) {
        const DrawnItem& tallest = bars[3 * k + 1];
        EXPECT_NEAR(tallest.x1, PanelLeft(k) + 12 * binWidth + 0.5, 1e-9);
        EXPECT_NEAR(tallest.y1, kBarsTop, 1e-9);
        EXPECT_NEAR(tallest.y2, kBarsBottom, 1e-9);
        EXPECT_NEAR(bars[3 * k].y1, kBarsBottom - (kBarsBottom - kBarsTop) / 6.0, 1e-9);
        // The nominal value in red, in the middle of bin 12.
        const double x = PanelLeft(k) + 12.5 * binWidth;
        const bool red = std::any_of(canvas.items.begin(), canvas.items.end(), [&](const DrawnItem& i) {
            return i.kind == DrawnItem::Kind::Line && i.colour == PaletteColour::LightRed && std::fabs(i.x1 - x) < 1e-6;
        });
        EXPECT_TRUE(red) << "panel " << k;
        const double p5 = PanelLeft(k) + 5 * binWidth;
        const bool dotted = std::any_of(canvas.items.begin(), canvas.items.end(), [&](const DrawnItem& i) {
            return i.kind == DrawnItem::Kind::Line && i.style == LineStyle::Dotted && std::fabs(i.x1 - p5) < 1e-6;
        });
        EXPECT_TRUE(dotted) << "panel " << k;
    }
    std::vector<std::string> texts;
    for (const DrawnItem& i : canvas.items)
        if (i.kind == DrawnItem::Kind::Text) texts.push_back(i.text);
    const auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
    EXPECT_TRUE(has("Tolerance analysis: 6 el"));
    EXPECT_TRUE(has("100 builds, lengths \u00b10.5 mm, spacings \u00b12 mm, seed 9"));
    EXPECT_TRUE(has("98 computed, 2 failed (2 spacings crossing)"));
    EXPECT_TRUE(has("Gain dBd"));
    EXPECT_TRUE(has("VSWR on 50 ohm"));
    EXPECT_TRUE(has("Worst    10.35"));
    EXPECT_TRUE(has("5 %      10.500"));
    EXPECT_TRUE(has("60 builds"));
}

}  // namespace
}  // namespace elemira
