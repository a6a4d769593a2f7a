// The Smith chart of a sweep: where impedances land on it, what it is
// normalised to, and how a sweep with gaps and unreliable points is drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "app/context.h"
#include "plots/smith_chart.h"
#include "support/recording_canvas.h"

namespace elemira {
namespace {

using testing::DrawnItem;
using testing::RecordingCanvas;

const SmithLayout kLayout;
constexpr double kAspect = 600.0 / 640.0;  // vertical units drawn as long as horizontal ones

struct PointCase {
    const char* name;
    double r, x, z0;
    double gammaRe, gammaIm;  // where it must land, as a reflection coefficient
};

// Rows: the reference impedance at the centre, a short circuit at the left
// edge, pure reactances on the rim, and the points of the VSWR 2 circle.
const PointCase kPoints[] = {
    {"50 ohms on 50", 50, 0, 50, 0, 0},
    {"75 ohms on 75", 75, 0, 75, 0, 0},
    {"short circuit", 0, 0, 50, -1, 0},
    {"+j50 on 50", 0, 50, 50, 0, 1},
    {"-j50 on 50", 0, -50, 50, 0, -1},
    {"+j25 on 50", 0, 25, 50, -0.6, 0.8},
    {"100 ohms, VSWR 2", 100, 0, 50, 1.0 / 3.0, 0},
    {"25 ohms, VSWR 2", 25, 0, 50, -1.0 / 3.0, 0},
};

TEST(SmithChart, ImpedancesLandWhereTheirReflectionCoefficientIs) {
    for (const PointCase& c : kPoints) {
        SCOPED_TRACE(c.name);
        const auto p = SmithPoint(kLayout, c.r, c.x, c.z0);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, kLayout.centreX + kLayout.radius * c.gammaRe, 1e-9);
        EXPECT_NEAR(p->y, kLayout.centreY - kLayout.radius * kAspect * c.gammaIm, 1e-9);
    }
    // A pure reactance of any size lies on the rim, as seen on the device.
    for (double x : {-500.0, -3.0, 7.0, 1e4}) {
        const auto p = SmithPoint(kLayout, 0, x, 50);
        ASSERT_TRUE(p);
        const double dx = p->x - kLayout.centreX, dy = (p->y - kLayout.centreY) / kAspect;
        EXPECT_NEAR(std::hypot(dx, dy), kLayout.radius, 1e-9) << x;
    }
    EXPECT_FALSE(SmithPoint(kLayout, -1, 0, 50));  // negative resistance: off the chart
    EXPECT_FALSE(SmithPoint(kLayout, std::numeric_limits<double>::quiet_NaN(), 0, 50));
    EXPECT_FALSE(SmithPoint(kLayout, 50, 0, 0));
}

AppContext SweepOf(const std::vector<float>& r, const std::vector<float>& x) {
    AppContext ctx;
    ctx.design.ElementCount = 3;
    ctx.design.Title = "Smith";
    ctx.design.FrequencyMHz = 145.0f;
    ctx.options.SweepEngine = 0;
    ctx.series.RangeFromMHz = 144.0f;
    ctx.series.RangeToMHz = 146.0f;  // 51 points, 0.04 MHz apart
    for (int k = 0; k < kMaxSweepPoints; ++k) {
        ctx.series.ClassicSweepR[k] = r[static_cast<size_t>(k) % r.size()];
        ctx.series.ClassicSweepX[k] = x[static_cast<size_t>(k) % x.size()];
    }
    return ctx;
}

std::vector<DrawnItem> CurveItems(const RecordingCanvas& canvas, PaletteColour colour) {
    std::vector<DrawnItem> out;
    for (const auto& item : canvas.items)
        if ((item.kind == DrawnItem::Kind::Line || item.kind == DrawnItem::Kind::Point) && item.colour == colour)
            out.push_back(item);
    return out;
}

TEST(SmithChart, NormalisedToTheLineImpedanceOrFiftyOhms) {
    AppContext ctx = SweepOf({50}, {0});
    EXPECT_EQ(SmithReferenceOhm(ctx), 50.0f);
    ctx.design.LineImpedance = 75.0f;
    EXPECT_EQ(SmithReferenceOhm(ctx), 75.0f);
    ctx.design.LineImpedance = std::numeric_limits<float>::infinity();
    EXPECT_EQ(SmithReferenceOhm(ctx), 50.0f);

    // 75 ohms on a 75-ohm line: every point at the centre.
    ctx = SweepOf({75}, {0});
    ctx.design.LineImpedance = 75.0f;
    RecordingCanvas canvas;
    DrawSmithChart(ctx, canvas);
    const auto curve = CurveItems(canvas, PaletteColour::Blue);
    ASSERT_EQ(curve.size(), 51u);  // a dot and 50 lines
    for (const auto& item : curve) {
        EXPECT_NEAR(item.x2, kLayout.centreX, 1e-9);
        EXPECT_NEAR(item.y2, kLayout.centreY, 1e-9);
    }
    EXPECT_NE(canvas.FindText("Zin normalised to 75.0 ohms"), nullptr);
}

TEST(SmithChart, GridRimVswrTwoCircleAndLabels) {
    AppContext ctx = SweepOf({50}, {0});
    RecordingCanvas canvas;
    DrawSmithChart(ctx, canvas);
    const auto circles = canvas.OfKind(DrawnItem::Kind::Circle);
    auto find = [&](PaletteColour colour, double radius) -> const DrawnItem* {
        for (const auto& c : circles)
            if (c.colour == colour && std::abs(c.radius - radius) < 1e-9) return &c;
        return nullptr;
    };
    const DrawnItem* rim = find(PaletteColour::LightBlue, kLayout.radius);
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(rim->style, LineStyle::Solid);
    const DrawnItem* vswr2 = find(PaletteColour::Red, kLayout.radius / 3);
    ASSERT_NE(vswr2, nullptr);
    EXPECT_EQ(vswr2->style, LineStyle::Dotted);
    EXPECT_NEAR(vswr2->x1, kLayout.centreX, 1e-9);
    // The r = 1 circle passes through the centre and the right edge.
    const DrawnItem* unit = find(PaletteColour::Grey, kLayout.radius / 2);
    ASSERT_NE(unit, nullptr);
    EXPECT_NEAR(unit->x1, kLayout.centreX + kLayout.radius / 2, 1e-9);
    // Band ends and the design frequency in MHz, with the sweep's label mask.
    EXPECT_NE(canvas.FindText("144.00"), nullptr);
    EXPECT_NE(canvas.FindText("146.00"), nullptr);
    EXPECT_NE(canvas.FindText("(o) Design 145.00 MHz"), nullptr);
    EXPECT_TRUE(canvas.HasTextAt(" Classic", 26, 4));
}

TEST(SmithChart, TheDesignFrequencyIsMarkedBetweenItsNeighbours) {
    // R rises 2 ohms a point: 50 ohms at 145 MHz (point 25).
    std::vector<float> r;
    for (int k = 0; k < kMaxSweepPoints; ++k) r.push_back(static_cast<float>(2 * k));
    AppContext ctx = SweepOf(r, {0});
    ctx.design.FrequencyMHz = 145.02f;  // halfway between points 25 (50 ohms) and 26 (52 ohms)
    RecordingCanvas canvas;
    DrawSmithChart(ctx, canvas);
    const auto expected = SmithPoint(kLayout, 51.0, 0.0, 50.0);
    int marks = 0;
    for (const auto& c : canvas.OfKind(DrawnItem::Kind::Circle))
        if (c.colour == PaletteColour::Blue) {
            ++marks;
            EXPECT_NEAR(c.x1, expected->x, 0.05);
            EXPECT_NEAR(c.y1, expected->y, 1e-9);
        }
    EXPECT_EQ(marks, 2);  // the mark's two rings

    ctx.design.FrequencyMHz = 150.0f;  // outside the sweep: no mark
    DrawSmithChart(ctx, canvas);
    for (const auto& c : canvas.OfKind(DrawnItem::Kind::Circle)) EXPECT_NE(c.colour, PaletteColour::Blue);
}

TEST(SmithChart, ASweepWithGapsBreaksTheCurveAndDotsUnreliablePoints) {
    AppContext ctx = SweepOf({50, 60, 40}, {10, -10});
    ctx.series.ClassicSweepStatus[10] = SweepPointStatus::LeftOut;
    ctx.series.ClassicSweepR[10] = 0.0f;
    ctx.series.ClassicSweepStatus[30] = SweepPointStatus::Unreliable;
    RecordingCanvas canvas;
    DrawSmithChart(ctx, canvas);
    const auto curve = CurveItems(canvas, PaletteColour::Blue);
    // Points 0..9: dot and 9 lines; 11..50: dot and 39 lines.
    ASSERT_EQ(curve.size(), 50u);
    EXPECT_EQ(curve[0].kind, DrawnItem::Kind::Point);
    EXPECT_EQ(curve[10].kind, DrawnItem::Kind::Point);
    const auto p11 = SmithPoint(kLayout, ctx.series.ClassicSweepR[11], ctx.series.ClassicSweepX[11], 50);
    EXPECT_NEAR(curve[10].x1, p11->x, 1e-9);
    EXPECT_NEAR(curve[10].y1, p11->y, 1e-9);
    int dotted = 0;
    for (const auto& item : curve) dotted += item.style == LineStyle::Dotted ? 1 : 0;
    EXPECT_EQ(dotted, 2);  // into and out of point 30
    // The left-out point's zero is not drawn: nothing at the short circuit.
    for (const auto& item : curve) EXPECT_GT(item.x1, kLayout.centreX - kLayout.radius + 1);
}

TEST(SmithChart, BothEnginesEachDrawTheirCurve) {
    AppContext ctx = SweepOf({50}, {0});
    ctx.options.SweepEngine = 2;
    for (int k = 0; k < kMaxSweepPoints; ++k) {
        ctx.series.NecSweepR[k] = 0.0f;  // a short circuit: the left edge
        ctx.series.NecSweepX[k] = 0.0f;
    }
    RecordingCanvas canvas;
    DrawSmithChart(ctx, canvas);
    const auto nec = CurveItems(canvas, PaletteColour::Green);
    ASSERT_EQ(nec.size(), 51u);
    EXPECT_NEAR(nec.back().x2, kLayout.centreX - kLayout.radius, 1e-9);
    EXPECT_EQ(CurveItems(canvas, PaletteColour::Blue).size(), 51u);
}

}  // namespace
}  // namespace elemira
