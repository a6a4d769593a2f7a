// The band curves of a whole-beam optimisation: each point where its
// frequency and value put it, the start dotted grey and the best solid, the
// VSWR asked for as a dotted line, a VSWR off the scale at the top, and
// nothing drawn for what is not known yet.
#include "plots/band_curves.h"

#include <gtest/gtest.h>

#include "support/recording_canvas.h"

namespace elemira {
namespace {

using testing::DrawnItem;
using testing::RecordingCanvas;

BandCurvesData Data() {
    BandCurvesData d;
    d.mhz = {144.0f, 145.0f, 146.0f};
    d.startGainDb = {10.2f, 10.4f, 10.6f};
    d.startVswr = {3.0f, 1.8f, 12.0f};
    d.bestGainDb = {11.0f, 11.2f, 11.4f};
    d.bestVswr = {1.3f, 1.1f, 1.45f};
    d.maxVswr = 1.5f;
    return d;
}

double GainY(double v, double low, double high) { return kGainBottom - (kGainBottom - kGainTop) * (v - low) / (high - low); }
double VswrY(double v, double low, double high) { return kVswrBottom - (kVswrBottom - kVswrTop) * (v - low) / (high - low); }

TEST(BandCurves, RangesRoundToTheirStepsAndNeverCollapse) {
    EXPECT_EQ(CurveRange({10.2f, 11.4f}, -1000, 0.5), std::make_pair(10.0, 11.5));
    EXPECT_EQ(CurveRange({1.1f, 1.45f}, 1.0, 0.25), std::make_pair(1.0, 1.5));
    EXPECT_EQ(CurveRange({2.0f, 2.0f}, 1.0, 0.25), std::make_pair(2.0, 2.25));
    EXPECT_EQ(CurveRange({}, 1.0, 0.25), std::make_pair(1.0, 1.25));
}

TEST(BandCurves, EachPointStandsAtItsFrequencyAndValue) {
    RecordingCanvas canvas;
    DrawBandCurves(canvas, Data());
    // Gain 10.0 .. 11.5; VSWR 1.0 .. 5.0 (the start's 12 shows at 5).
    const auto best = canvas.LinesIn(PaletteColour::LightBlue);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_DOUBLE_EQ(best[0].x1, kCurvesLeft);
    EXPECT_NEAR(best[0].y1, GainY(11.0, 10.0, 11.5), 1e-4);
    EXPECT_DOUBLE_EQ(best[1].x2, kCurvesRight);
    EXPECT_NEAR(best[1].y2, GainY(11.4, 10.0, 11.5), 1e-4);
    EXPECT_EQ(best[0].style, LineStyle::Solid);

    const auto bestVswr = canvas.LinesIn(PaletteColour::LightRed);
    ASSERT_EQ(bestVswr.size(), 2u);
    EXPECT_DOUBLE_EQ(bestVswr[0].x2, 0.5 * (kCurvesLeft + kCurvesRight));
    EXPECT_NEAR(bestVswr[0].y2, VswrY(1.1, 1.0, 5.0), 1e-4);

    // The start, dotted grey: gain and VSWR, the VSWR of 12 at the top.
    const auto start = canvas.LinesIn(PaletteColour::Grey);
    ASSERT_EQ(start.size(), 4u);
    for (const DrawnItem& l : start) EXPECT_EQ(l.style, LineStyle::Dotted);
    EXPECT_NEAR(start[3].y2, kVswrTop, 1e-4);

    // The VSWR asked for, dotted across the graph.
    bool limit = false;
    for (const DrawnItem& l : canvas.LinesIn(PaletteColour::Black))
        limit = limit || (l.style == LineStyle::Dotted && l.x1 == kCurvesLeft && l.x2 == kCurvesRight &&
                          std::abs(l.y1 - VswrY(1.5, 1.0, 5.0)) < 1e-4 && l.y1 == l.y2);
    EXPECT_TRUE(limit);
    EXPECT_TRUE(canvas.FindText("Gain dBi"));
    EXPECT_TRUE(canvas.FindText("144.000 MHz"));
    EXPECT_TRUE(canvas.FindText("146.000 MHz"));
}

TEST(BandCurves, WhatIsNotKnownYetIsNotDrawn) {
    BandCurvesData d;
    d.mhz = {144.0f, 146.0f};
    RecordingCanvas canvas;
    DrawBandCurves(canvas, d);
    EXPECT_TRUE(canvas.LinesIn(PaletteColour::LightBlue).empty());
    EXPECT_TRUE(canvas.LinesIn(PaletteColour::Grey).empty());
    EXPECT_EQ(canvas.OfKind(DrawnItem::Kind::Box).size(), 2u);  // the two frames
    EXPECT_FALSE(canvas.FindText("-1000.0"));                    // and no scale yet
    RecordingCanvas empty;
    DrawBandCurves(empty, BandCurvesData{});  // no band at all: frames only
    EXPECT_EQ(empty.OfKind(DrawnItem::Kind::Box).size(), 2u);
}

}  // namespace
}  // namespace elemira
