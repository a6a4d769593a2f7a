// The status bar's readout of a plot point: the plot's own units for each
// plot, the curves' values at that angle or frequency, nothing off a graph.
#include "plots/plot_readout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "app/context.h"
#include "plots/polar_plot.h"
#include "support/sample_series.h"

namespace elemira {
namespace {

AppContext Sample() {
    AppContext ctx;
    ctx.design.ElementCount = 3;
    ctx.design.LineImpedance = 50.0f;
    testing::FillSampleSeries(ctx);
    ctx.options.PatternPlane = 2;
    return ctx;
}

TEST(PlotReadout, EachPlotReadsInItsOwnUnits) {
    AppContext ctx = Sample();
    const double up = kPolarCentreY - kPlotPictureAspect * kPolarOuterRadius;  // the outer ring, forward
    struct Case {
        PlotKind kind;
        int16_t graphType;
        double x, y;
        std::optional<std::string> text;
    } cases[] = {
        // Forward on the outer ring of the E plane: 0 dB; the E curve there is 0 dB too.
        {PlotKind::Polar, 0, kPolarCentreXE, up, "E plane  0.0°  0.0 dB   Classic 0.0 dB"},
        // 90 degrees on the H grid, halfway out on the linear dB scale: -30 dB.
        {PlotKind::Polar, 1, kPolarCentreXH - 80.0, kPolarCentreY, "H plane  90.0°  -30.0 dB   Classic -12.0 dB"},
        {PlotKind::Polar, 0, kPolarCentreXH, kPolarCentreY, "H plane  0.0°  below -60 dB   Classic 0.0 dB"},
        // The linear plot: 90 degrees (x 320), 30 dB down (graph y 94).
        {PlotKind::Linear, 2, 320.0, 94.0 * 1.875, "90.0°  -30.0 dB   E: Classic -24.0 dB   H: Classic -12.0 dB"},
        // The sweep's gain graph at 145 MHz (x 141), 10 dB (graph y 48).
        {PlotKind::Sweep, 0, 141.0, 48.0 * 1.875, "145.00 MHz   Gain 10.00 dBd   Classic 7.50"},
        // Its reactance graph, 25 ohms below zero at 146 MHz.
        {PlotKind::Sweep, 0, 586.0, (144.0 + 20.0) * 1.875, "146.00 MHz   X -25.0 ohms   Classic 25.0"},
        {PlotKind::Overall, 0, 316.0, 68.0 * 1.875, "145.00 MHz   VSWR 1.50   Classic 1.75"},
        {PlotKind::Overall, 0, 16.0, 164.0 * 1.875, "144.00 MHz   Matched gain 5.00 dBd   Classic 7.00"},
        // The middle of the Smith chart is the line's own impedance.
        {PlotKind::Smith, 0, 200.0, 182.0, "Z 50.0 + j0.0 ohms   VSWR 1.00"},
        // Off every graph: between the sweep's graphs, under the Smith chart.
        {PlotKind::Sweep, 0, 300.0, 48.0 * 1.875, std::nullopt},
        {PlotKind::Sweep, 0, 141.0, 96.0 * 1.875 + 5, std::nullopt},
        {PlotKind::Smith, 0, 200.0, 390.0, std::nullopt},
        {PlotKind::Linear, 2, 20.0, 94.0 * 1.875, std::nullopt},
    };
    for (const Case& c : cases) {
        ctx.options.GraphType = c.graphType;
        const auto text = PlotReadout(c.kind, ctx, c.x, c.y);
        EXPECT_EQ(text, c.text) << static_cast<int>(c.kind) << " at " << c.x << "," << c.y;
    }
}

TEST(PlotReadout, TheSmithChartReadsImpedanceAndVswrAroundTheVswr2Circle) {
    AppContext ctx = Sample();
    // |gamma| = 1/3 on the real axis to the right: z = 2, 100 ohms, VSWR 2.
    const auto right = PlotReadout(PlotKind::Smith, ctx, 200.0 + 170.0 / 3.0, 182.0);
    ASSERT_TRUE(right.has_value());
    EXPECT_EQ(*right, "Z 100.0 + j0.0 ohms   VSWR 2.00");
    // Straight up, on the rim: a pure reactance of +j50 ohms.
    const auto top = PlotReadout(PlotKind::Smith, ctx, 200.0, 182.0 - 170.0 * kPlotPictureAspect);
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(*top, "Z 0.0 + j50.0 ohms   VSWR very high");
}

TEST(PlotReadout, AWidenedGraphReadsOnItsOwnRange) {
    AppContext ctx = Sample();
    ctx.series.ClassicSweepGain[0] = -5.3f;  // the gain graph now runs from -6 to 20
    // Graph y 88 is its bottom: -6 dBd.
    EXPECT_EQ(PlotReadout(PlotKind::Sweep, ctx, 16.0, 88.0 * 1.875),
              std::optional<std::string>("144.00 MHz   Gain -6.00 dBd   Classic -5.30"));
    ctx.options.GainDisplay = 1;
    ctx.options.SweepEngine = 2;
    ctx.series.NecSweepGain[0] = 8.25f;
    EXPECT_EQ(PlotReadout(PlotKind::Sweep, ctx, 16.0, 88.0 * 1.875),
              std::optional<std::string>("144.00 MHz   Gain -6.00 dBi   Classic -5.30   Nec 2 8.25"));
}

}  // namespace
}  // namespace elemira
