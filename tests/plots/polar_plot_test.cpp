// The polar pattern plot: the radii of both scales, the grids, the mirrored
// curves and the planes drawn, the legends of both engines, and its texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/context.h"
#include "plots/polar_plot.h"
#include "support/recording_canvas.h"

namespace elemira {
namespace {

using testing::DrawnItem;
using testing::RecordingCanvas;

constexpr double kAspect = 600.0 / 640.0;

AppContext PolarContext() {
    AppContext ctx;
    ctx.design.ElementCount = 5;
    ctx.design.Title = "Five on 2m";
    ctx.design.FrequencyMHz = 144.3f;
    ctx.design.ResultModel = "Classic";
    ctx.design.ResultSegments = " 21";
    for (int j = 0; j < kPatternPoints; ++j) {
        ctx.series.ClassicPatternE[j] = 60.0f - 0.2f * j;
        ctx.series.ClassicPatternH[j] = 60.0f - 0.1f * j;
        ctx.series.NecPatternE[j] = 60.0f - 0.25f * j;
        ctx.series.NecPatternH[j] = 60.0f - 0.15f * j;
    }
    return ctx;
}

std::vector<DrawnItem> CirclesAround(const RecordingCanvas& canvas, double cx, PaletteColour colour) {
    std::vector<DrawnItem> out;
    for (const auto& item : canvas.OfKind(DrawnItem::Kind::Circle))
        if (item.x1 == cx && item.y1 == 200.0 && item.colour == colour) out.push_back(item);
    return out;
}

TEST(PolarRadius, LogScaleShrinksBy089Every2dB) {
    EXPECT_DOUBLE_EQ(PolarRadius(60.0f, 0), 160.0);
    EXPECT_NEAR(PolarRadius(58.0f, 0), 160.0 * 0.89, 1e-9);
    EXPECT_NEAR(PolarRadius(0.0f, 0), 4.85, 0.005);  // 60 dB down is not at the centre
    EXPECT_NEAR(PolarMinus3dBRadius(0), 134.3, 0.05);
    for (int i = 0; i <= 5; ++i)
        EXPECT_NEAR(PolarRingRadius(i, 0), 160.0 * std::pow(0.89, 5.0 * i), 1e-9);
}

TEST(PolarRadius, LinearScaleIsProportionalToTheLevel) {
    EXPECT_DOUBLE_EQ(PolarRadius(60.0f, 1), 160.0);
    EXPECT_DOUBLE_EQ(PolarRadius(0.0f, 1), 0.0);
    EXPECT_DOUBLE_EQ(PolarMinus3dBRadius(1), 152.0);
    for (int i = 0; i <= 5; ++i) EXPECT_NEAR(PolarRingRadius(i, 1), 160.0 * (60 - 10 * i) / 60, 1e-9);
}

TEST(CentreText, PadsCutsAndRoundsHalfBlanksToEven) {
    EXPECT_EQ(CentreText("", 5), "     ");
    EXPECT_EQ(CentreText("ABCDE", 5), "ABCDE");
    EXPECT_EQ(CentreText("ABCDEFG", 5), "ABCDE");
    EXPECT_EQ(CentreText("AB", 6), "  AB  ");
    EXPECT_EQ(CentreText("A", 4), "  A ");     // 1.5 blanks round to 2
    EXPECT_EQ(CentreText("ABC", 4), "ABC ");   // 0.5 blank rounds to 0
    EXPECT_EQ(CentreText("AB", 7), "  AB   "); // 2.5 rounds to 2
    EXPECT_EQ(CentreText(" ", 27), std::string(27, ' '));
    EXPECT_EQ(CentreText("A title far longer than the field", 27), "A title far longer than the");
}

class PolarGrid : public ::testing::TestWithParam<int16_t> {};

TEST_P(PolarGrid, RingsAndMinus3dBCirclesAroundBothCentres) {
    const int16_t graphType = GetParam();
    AppContext ctx = PolarContext();
    ctx.options.GraphType = graphType;
    ctx.options.ShowMinus3dB = true;
    RecordingCanvas canvas;
    DrawPolarPlot(ctx, canvas);

    for (double cx : {160.0, 480.0}) {
        const auto rings = CirclesAround(canvas, cx, PaletteColour::LightBlue);
        ASSERT_EQ(rings.size(), 6u);
        for (int i = 0; i <= 5; ++i) {
            EXPECT_NEAR(rings[i].radius, PolarRingRadius(i, graphType), 1e-9);
            EXPECT_EQ(rings[i].style, LineStyle::Solid);
        }
        const auto minus3 = CirclesAround(canvas, cx, PaletteColour::LightRed);
        ASSERT_EQ(minus3.size(), 1u);
        EXPECT_NEAR(minus3[0].radius, graphType == 0 ? 134.3 : 152.0, 0.05);
        EXPECT_EQ(minus3[0].style, LineStyle::Dotted);
    }
    EXPECT_TRUE(canvas.HasTextAt("    -3db ", 21.5, 37));

    // Spokes: 4 main and 8 thirty-degree ones in light blue, 24 dotted grey
    // ten-degree ones, on each grid.
    const auto blue = canvas.LinesIn(PaletteColour::LightBlue);
    const auto grey = canvas.LinesIn(PaletteColour::Grey);
    EXPECT_EQ(blue.size(), 2u * (4 + 8));
    EXPECT_EQ(grey.size(), 2u * 24);
    for (const auto& spoke : grey) EXPECT_EQ(spoke.style, LineStyle::Dotted);
    // The 90-degree main spoke of the E grid runs right from the centre to r0.
    const bool rightSpoke = std::any_of(blue.begin(), blue.end(), [&](const DrawnItem& l) {
        return l.x1 == 480.0 && l.y1 == 200.0 && std::abs(l.x2 - 640.0) < 1e-6 && std::abs(l.y2 - 200.0) < 1e-6;
    });
    EXPECT_TRUE(rightSpoke);
    // The 30-degree spoke starts at r5 and looks round: vertical distances shrink by 600/640.
    const double r0 = PolarRingRadius(0, graphType), r5 = PolarRingRadius(5, graphType);
    const double a = 3.141592654 / 6;
    const bool thirty = std::any_of(blue.begin(), blue.end(), [&](const DrawnItem& l) {
        return std::abs(l.x1 - (160 + r5 * std::sin(a))) < 1e-6 &&
               std::abs(l.y1 - (200 - kAspect * r5 * std::cos(a))) < 1e-6 &&
               std::abs(l.x2 - (160 + r0 * std::sin(a))) < 1e-6 &&
               std::abs(l.y2 - (200 - kAspect * r0 * std::cos(a))) < 1e-6;
    });
    EXPECT_TRUE(thirty);
}

INSTANTIATE_TEST_SUITE_P(BothScales, PolarGrid, ::testing::Values(int16_t{0}, int16_t{1}));

TEST(PolarPlot, NoMinus3dBCircleWhenSwitchedOff) {
    AppContext ctx = PolarContext();
    ctx.options.ShowMinus3dB = false;
    RecordingCanvas canvas;
    DrawPolarPlot(ctx, canvas);
    EXPECT_TRUE(CirclesAround(canvas, 160.0, PaletteColour::LightRed).empty());
    EXPECT_TRUE(canvas.LinesIn(PaletteColour::LightRed).empty());
    EXPECT_EQ(canvas.FindText("    -3db "), nullptr);
}

TEST(PolarCurves, BothHalvesAreMirrorImagesAndPassThroughTheirRings) {
    std::array<float, 251> h{}, e{};
    h.fill(50.0f);  // 10 dB down all round: on ring r1
    e.fill(60.0f);
    RecordingCanvas canvas;
    DrawPolarCurves(canvas, h, e, PaletteColour::Black, 1, 2);
    const auto lines = canvas.LinesIn(PaletteColour::Black);
    ASSERT_EQ(lines.size(), 240u * 4);
    const double r1 = PolarRingRadius(1, 1);
    for (const auto& l : lines) {
        const double cx = l.x1 < 320 ? 160.0 : 480.0;
        const double r = cx == 160.0 ? r1 : 160.0;
        const double dx = l.x2 - cx, dy = (l.y2 - 200.0) / kAspect;
        EXPECT_NEAR(std::hypot(dx, dy), r, 1e-9);
    }
    // With one plane, each line is followed by its mirror about the centre's vertical.
    for (int16_t plane : {0, 1}) {
        RecordingCanvas one;
        DrawPolarCurves(one, h, e, PaletteColour::Black, 1, plane);
        const auto mirrored = one.LinesIn(PaletteColour::Black);
        ASSERT_EQ(mirrored.size(), 480u);
        const double cx = plane == 0 ? 480.0 : 160.0;
        for (size_t i = 0; i + 1 < mirrored.size(); i += 2) {
            EXPECT_GT(mirrored[i].x2 - cx, -1e-6);  // right half first
            EXPECT_NEAR(mirrored[i + 1].x1 - cx, -(mirrored[i].x1 - cx), 1e-9);
            EXPECT_NEAR(mirrored[i + 1].x2 - cx, -(mirrored[i].x2 - cx), 1e-9);
            EXPECT_EQ(mirrored[i + 1].y1, mirrored[i].y1);
            EXPECT_EQ(mirrored[i + 1].y2, mirrored[i].y2);
        }
    }
    // Forward is up and backward down: point 0 at the top, point 240 at the bottom.
    EXPECT_NEAR(lines.front().y1, 200.0 - kAspect * r1, 1e-9);
    EXPECT_NEAR(lines.back().y2, 200.0 + kAspect * 160.0, 1e-9);
}

TEST(PolarCurves, PlaneSelectsTheGridsThatGetACurve) {
    std::array<float, 251> h{}, e{};
    h.fill(40.0f);
    e.fill(40.0f);
    for (int16_t plane : {0, 1, 2}) {
        RecordingCanvas canvas;
        DrawPolarCurves(canvas, h, e, PaletteColour::Green, 0, plane);
        const auto lines = canvas.LinesIn(PaletteColour::Green);
        const auto onLeft = std::count_if(lines.begin(), lines.end(), [](const DrawnItem& l) { return l.x1 < 320; });
        const auto onRight = static_cast<long>(lines.size()) - onLeft;
        SCOPED_TRACE(plane);
        EXPECT_EQ(onLeft, plane == 0 ? 0 : 480);   // H plane, left grid
        EXPECT_EQ(onRight, plane == 1 ? 0 : 480);  // E plane, right grid
    }
}

TEST(PolarPlot, ClassicEngineTexts) {
    AppContext ctx = PolarContext();
    // The beamwidths shown are where the cuts cross -3 dB, found between
    // the computed points, whatever step value is stored: the E plane
    // falls 0.08 dB a point, to 57 half-way between points 37 and 38
    // (28.125 degrees, 56.25 across, 56.3 to a tenth), the H plane 0.1 dB
    // a point, to 57 on point 30 (45 across).
    for (int j = 0; j < kPatternPoints; ++j) ctx.series.ClassicPatternE[j] = 60.0f - 0.08f * j;
    ctx.series.ClassicBeamwidthE = static_cast<float>(57.0 * 3.141592654 / 180);
    ctx.series.ClassicBeamwidthH = static_cast<float>(45.0 * 3.141592654 / 180);
    RecordingCanvas canvas;
    DrawPolarPlot(ctx, canvas);
    EXPECT_TRUE(canvas.HasTextAt(" ELEMIRA  Version 5.0", 0, 0));
    EXPECT_TRUE(canvas.HasTextAt(std::string(30, ' ') + "        Five on 2m         " + "  ", 1, 0));
    EXPECT_TRUE(canvas.HasTextAt("                    0 DEG    " + std::string(27, ' ') + "       0 DEG ", 2.5, 0));
    EXPECT_TRUE(canvas.HasTextAt("                  H PATTERN           10 dB PER DIV.         E PATTERN     ", 25.5, 0));
    EXPECT_TRUE(canvas.HasTextAt("     3DB BEAMWIDTHS  E = 56.3 (DEG)   H= 45. (DEG)      Classic Model", 27, 0));
    EXPECT_TRUE(canvas.HasTextAt("144.3 Mhz", 4, 40));
    EXPECT_TRUE(canvas.LinesIn(PaletteColour::Green).empty());
    EXPECT_EQ(canvas.items[0].kind, DrawnItem::Kind::Clear);
    EXPECT_EQ(canvas.items[1].kind, DrawnItem::Kind::Scale);
    EXPECT_EQ(canvas.items[1].x1, 640.0);
    EXPECT_EQ(canvas.items[1].y1, 400.0);
}

TEST(PolarPlot, NecEngineEPlaneOnlyShowsAZeroHBeamwidth) {
    AppContext ctx = PolarContext();
    ctx.options.PatternEngine = 1;
    ctx.options.PatternPlane = 0;
    ctx.design.ResultModel = "Nec 2";
    // The E cut falls 0.25 dB a point: 57 on point 12, 18 degrees across.
    // The H plane was not cut: its stored 0 shows, whatever old levels
    // its series holds.
    ctx.series.NecBeamwidthE = static_cast<float>(18.0 * 3.141592654 / 180);
    ctx.series.NecBeamwidthH = 0.0f;
    RecordingCanvas canvas;
    DrawPolarPlot(ctx, canvas);
    EXPECT_TRUE(canvas.HasTextAt("     3DB BEAMWIDTHS  E = 18. (DEG)   H= 0. (DEG)      Nec 2 Using  21 segs.", 27, 0));
    const auto curve = canvas.LinesIn(PaletteColour::Black);
    ASSERT_FALSE(curve.empty());
    for (const auto& l : curve) EXPECT_GT(l.x1, 320.0);  // only the E grid has a curve
    // The NEC-2 series were drawn: point 1 of its E curve is 0.25 dB down.
    EXPECT_NEAR(curve.front().x2 - 480.0, PolarRadius(59.75f, 0) * std::sin(3.141592654 / 240), 1e-9);
}

TEST(PolarPlot, BothEnginesLabelBothCurvesAndGiveEachEnginesBeamwidths) {
    AppContext ctx = PolarContext();
    ctx.options.PatternEngine = 2;
    ctx.options.PatternPlane = 2;
    ctx.design.ResultModel = "Nec 2";
    ctx.series.ClassicBeamwidthE = static_cast<float>(22.5 * 3.141592654 / 180);
    ctx.series.ClassicBeamwidthH = static_cast<float>(45.0 * 3.141592654 / 180);
    ctx.series.NecBeamwidthE = static_cast<float>(18.0 * 3.141592654 / 180);
    ctx.series.NecBeamwidthH = static_cast<float>(30.0 * 3.141592654 / 180);
    RecordingCanvas canvas;
    DrawPolarPlot(ctx, canvas);
    // Each engine's beamwidths with its model, the Classic model's first,
    // each line marked by a short line in its curves' colour in its blank
    // start, level with the middle of its row. The cuts fall 0.2, 0.1, 0.25
    // and 0.15 dB a point: 57 on points 15, 30, 12 and 20.
    EXPECT_TRUE(canvas.HasTextAt("     3DB BEAMWIDTHS  E = 22.5 (DEG)   H= 45. (DEG)      Classic Model", 27, 0));
    EXPECT_TRUE(canvas.HasTextAt("     3DB BEAMWIDTHS  E = 18. (DEG)   H= 30. (DEG)      Nec 2 Using  21 segs.", 28, 0));
    const double cellW = canvas.TextWidth("H"), cellH = canvas.TextHeight("H");
    const auto black = canvas.LinesIn(PaletteColour::Black);
    ASSERT_EQ(black.size(), 961u);  // the Classic curves and their mark
    const auto green = canvas.LinesIn(PaletteColour::Green);
    ASSERT_EQ(green.size(), 962u);  // the NEC-2 curves, the legend line and the mark
    struct Mark {
        DrawnItem line;
        double row;
    };
    for (const Mark& m : {Mark{black.back(), 27.0}, Mark{green.back(), 28.0}}) {
        EXPECT_EQ(m.line.y1, (m.row + 0.5) * cellH);
        EXPECT_EQ(m.line.y2, m.line.y1);
        EXPECT_GE(m.line.x1, 0.0);
        EXPECT_LE(m.line.x2, 5.0 * cellW);  // within the five blanks before "3DB"
    }
    // The NEC-2 legend in the middle, as with one engine's plot.
    const DrawnItem legend = green[green.size() - 2];
    EXPECT_EQ(legend.x1, 295.0);
    EXPECT_EQ(legend.y1, 340.0);
    EXPECT_EQ(legend.x2, 345.0);
    EXPECT_EQ(legend.y2, 340.0);
    EXPECT_TRUE(canvas.HasTextAt("   Nec 2", 23.5, 37));
    // Green is drawn over black.
    size_t lastBlack = 0, firstGreen = canvas.items.size();
    for (size_t i = 0; i < canvas.items.size(); ++i) {
        if (canvas.items[i].kind != DrawnItem::Kind::Line) continue;
        if (canvas.items[i].colour == PaletteColour::Black) lastBlack = i;
        if (canvas.items[i].colour == PaletteColour::Green) firstGreen = std::min(firstGreen, i);
    }
    EXPECT_LT(lastBlack, firstGreen);
}

TEST(PolarPlot, LongTitleIsCutTo27Characters) {
    AppContext ctx = PolarContext();
    ctx.design.Title = "An Extremely Long Yagi Title For Twenty Metres";
    RecordingCanvas canvas;
    DrawPolarPlot(ctx, canvas);
    EXPECT_TRUE(canvas.HasTextAt(std::string(30, ' ') + "An Extremely Long Yagi Titl" + "  ", 1, 0));
}

}  // namespace
}  // namespace elemira
