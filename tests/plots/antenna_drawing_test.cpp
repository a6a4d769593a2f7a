// The antenna drawn to scale: every element at its spacing and shown length
// on one scale for both directions, the driven and the focused element
// marked, and the figures written under the drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/design.h"
#include "plots/antenna_drawing.h"
#include "support/recording_canvas.h"

namespace elemira {
namespace {

using testing::DrawnItem;
using testing::RecordingCanvas;

constexpr double kWidth = 620, kHeight = 130;
// The drawing area: 14 units either side, 6 above, and the 16-unit text line
// with a 6-unit gap below: 592 x 102 units, centred on y 57.
constexpr double kAreaWidth = 592, kAreaHeight = 102, kCentreY = 57;

Design Beam(const std::vector<float>& spacing, const std::vector<float>& length) {
    Design d;
    d.ElementCount = static_cast<int16_t>(spacing.size());
    d.FrequencyMHz = 144.0f;
    for (size_t i = 0; i < spacing.size(); ++i) {
        d.ElementSpacing[i + 1] = spacing[i];
        d.ElementLength[i + 1] = length[i];
        d.ElementDiameter[i + 1] = 0.006f;
    }
    return d;
}

// The element bars (the boom is the one wider than tall), left to right.
std::vector<DrawnItem> ElementBars(const RecordingCanvas& canvas) {
    std::vector<DrawnItem> bars;
    for (const auto& item : canvas.OfKind(DrawnItem::Kind::Bar))
        if (item.y2 - item.y1 > item.x2 - item.x1 && item.colour != PaletteColour::LightBlue) bars.push_back(item);
    return bars;
}

void ExpectElementEnds(const DrawnItem& bar, double x, double top, double bottom) {
    EXPECT_NEAR((bar.x1 + bar.x2) / 2, x, 1e-9);
    EXPECT_NEAR(bar.y1, top, 1e-9);
    EXPECT_NEAR(bar.y2, bottom, 1e-9);
}

TEST(AntennaDrawing, ThreeElementsOnTwentyMetresAreScaledByTheLongestElement) {
    // 10.6 m of reflector against a 4 m boom: the height sets the scale.
    const Design d = Beam({0.0f, 2.0f, 4.0f}, {10.6f, 10.2f, 9.6f});
    RecordingCanvas canvas;
    DrawAntenna(canvas, d, 0, kWidth, kHeight);
    const double scale = kAreaHeight / static_cast<double>(10.6f);
    const double x0 = 14 + (kAreaWidth - 4.0 * scale) / 2;
    const auto bars = ElementBars(canvas);
    ASSERT_EQ(bars.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const double half = 0.5 * d.ElementLength[i + 1] * scale;
        ExpectElementEnds(bars[i], x0 + d.ElementSpacing[i + 1] * scale, kCentreY - half, kCentreY + half);
    }
    // The reflector spans the whole height of the drawing area.
    EXPECT_NEAR(bars[0].y1, 6.0, 1e-9);
    EXPECT_NEAR(bars[0].y2, 108.0, 1e-9);
    EXPECT_EQ(bars[0].colour, PaletteColour::Blue);
    EXPECT_EQ(bars[1].colour, PaletteColour::Red);  // the driven element
    ASSERT_EQ(canvas.OfKind(DrawnItem::Kind::Circle).size(), 1u);  // its feed point
    EXPECT_NEAR(canvas.OfKind(DrawnItem::Kind::Circle)[0].x1, x0 + 2.0 * scale, 1e-9);
    ASSERT_NE(canvas.FindText("Boom 4.000 m   Longest element 10.600 m (Ref.)"), nullptr);
}

TEST(AntennaDrawing, TwentyFourElementsAreScaledByTheBoom) {
    std::vector<float> spacing, length;
    for (int i = 0; i < 24; ++i) {
        spacing.push_back(static_cast<float>(i) * 0.45f);
        length.push_back(i == 0 ? 1.03f : 0.99f - 0.004f * static_cast<float>(i));
    }
    const Design d = Beam(spacing, length);
    RecordingCanvas canvas;
    DrawAntenna(canvas, d, 0, kWidth, kHeight);
    const double boom = static_cast<double>(spacing.back());
    const double scale = kAreaWidth / boom;
    ASSERT_LT(1.03 * scale, kAreaHeight);  // the boom, not the elements, sets the scale
    const auto bars = ElementBars(canvas);
    ASSERT_EQ(bars.size(), 24u);
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const double half = 0.5 * d.ElementLength[i + 1] * scale;
        ExpectElementEnds(bars[i], 14 + d.ElementSpacing[i + 1] * scale, kCentreY - half, kCentreY + half);
    }
    EXPECT_NEAR((bars[23].x1 + bars[23].x2) / 2, 14 + kAreaWidth, 1e-9);
    ASSERT_NE(canvas.FindText("Boom 10.350 m   Longest element 1.030 m (Ref.)"), nullptr);
}

TEST(AntennaDrawing, BoomCorrectionLengthensEveryDrawnElementAndIsWritten) {
    Design d = Beam({0.0f, 0.5f, 1.0f}, {1.0f, 0.96f, 0.9f});
    d.BoomDiameter = 0.02f;
    d.BoomCorrectionFactor = 0.5f;  // 10 mm longer as shown
    RecordingCanvas canvas;
    DrawAntenna(canvas, d, 0, kWidth, kHeight);
    const double shownLongest = static_cast<double>(d.DisplayedLength(1));
    const double scale = kAreaHeight / shownLongest;
    const auto bars = ElementBars(canvas);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_NEAR(bars[2].y2 - bars[2].y1, static_cast<double>(d.DisplayedLength(3)) * scale, 1e-9);
    EXPECT_NEAR(bars[2].y2 - bars[2].y1, (0.9 + 0.01) * scale, 1e-5);
    // The boom is drawn as thick as it is.
    const auto all = canvas.OfKind(DrawnItem::Kind::Bar);
    const auto boom = std::find_if(all.begin(), all.end(), [](const DrawnItem& b) { return b.colour == PaletteColour::Grey; });
    ASSERT_NE(boom, all.end());
    EXPECT_NEAR(boom->y2 - boom->y1, 0.02 * scale, 1e-5);
    EXPECT_NE(canvas.FindText("Boom 1.000 m   Longest element 1.010 m (Ref.)   Boom correction +10.0 mm"), nullptr);
}

TEST(AntennaDrawing, TheTextLineInMillimetresAndInches) {
    Design d = Beam({0.0f, 0.5f, 1.0f}, {1.0f, 0.96f, 0.9f});
    d.BoomDiameter = 0.02f;
    d.BoomCorrectionFactor = 0.5f;
    // 1 m = 39.370 in, 1.01 m = 39.764 in, 10 mm = 0.394 in.
    const struct {
        LengthUnit unit;
        const char* text;
    } cases[] = {
        {LengthUnit::Millimetres, "Boom 1000.0 mm   Longest element 1010.0 mm (Ref.)   Boom correction +10.0 mm"},
        {LengthUnit::Inches, "Boom 39.370 in   Longest element 39.764 in (Ref.)   Boom correction +0.394 in"},
    };
    for (const auto& c : cases) {
        RecordingCanvas canvas;
        DrawAntenna(canvas, d, 0, kWidth, kHeight, c.unit);
        EXPECT_NE(canvas.FindText(c.text), nullptr) << c.text;
    }
}

TEST(AntennaDrawing, TheFocusedElementIsFramedAndNamed) {
    const Design d = Beam({0.0f, 0.5f, 1.0f}, {1.0f, 0.96f, 0.9f});
    RecordingCanvas canvas;
    DrawAntenna(canvas, d, 3, kWidth, kHeight);
    const double scale = kAreaHeight / 1.0;
    const double x3 = 14 + (kAreaWidth - 1.0 * scale) / 2 + 1.0 * scale;
    std::vector<DrawnItem> frames;
    for (const auto& box : canvas.OfKind(DrawnItem::Kind::Box))
        if (box.colour == PaletteColour::LightBlue) frames.push_back(box);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].style, LineStyle::Dotted);
    EXPECT_NEAR((frames[0].x1 + frames[0].x2) / 2, x3, 1e-9);
    const DrawnItem* name = canvas.FindText("D1 0.900 m at 1.000 m");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->colour, PaletteColour::LightBlue);

    // No focus, or a focus past the last element: nothing framed.
    for (int focus : {0, 4, -1}) {
        DrawAntenna(canvas, d, focus, kWidth, kHeight);
        for (const auto& box : canvas.OfKind(DrawnItem::Kind::Box))
            EXPECT_NE(box.colour, PaletteColour::LightBlue) << focus;
    }
}

TEST(AntennaDrawing, ADesignWithoutElementsOrWithBadNumbersNeverDrawsNonsense) {
    RecordingCanvas canvas;
    DrawAntenna(canvas, Design{}, 0, kWidth, kHeight);
    EXPECT_NE(canvas.FindText("No elements to draw yet"), nullptr);
    EXPECT_TRUE(ElementBars(canvas).empty());

    // One element, no boom: drawn in the middle; a NaN length is left out.
    Design d = Beam({0.0f, 0.5f}, {1.0f, 0.0f});
    d.ElementLength[2] = std::numeric_limits<float>::quiet_NaN();
    DrawAntenna(canvas, d, 2, kWidth, kHeight);
    const auto bars = ElementBars(canvas);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_NEAR((bars[0].x1 + bars[0].x2) / 2, 14 + kAreaWidth / 2, 1e-9);
    for (const auto& item : canvas.items) {
        EXPECT_TRUE(std::isfinite(item.x1) && std::isfinite(item.y1) && std::isfinite(item.x2) && std::isfinite(item.y2));
    }
}

}  // namespace
}  // namespace elemira

namespace elemira {
namespace {

// With a boom correction the figures fill the text line: the focused
// element's figures move to the top right corner instead of overwriting them.
TEST(AntennaDrawing, FocusFiguresNeverOverwriteTheBoomFigures) {
    std::vector<float> spacing, length;
    for (int i = 0; i < 24; ++i) {
        spacing.push_back(static_cast<float>(i) * 0.45f);
        length.push_back(1.0f);
    }
    Design d = Beam(spacing, length);
    for (const float boom : {0.0f, 0.025f}) {
        SCOPED_TRACE(boom);
        d.BoomDiameter = boom;
        d.BoomCorrectionFactor = 0.5f;
        RecordingCanvas canvas;
        DrawAntenna(canvas, d, 2, kWidth, kHeight);
        const auto texts = canvas.Texts();
        ASSERT_EQ(texts.size(), 2u);
        const DrawnItem& figures = texts[0];
        const DrawnItem& focus = texts[1];
        EXPECT_EQ(focus.text, boom == 0 ? "Drv. 1.000 m at 0.450 m" : "Drv. 1.013 m at 0.450 m");
        const bool sameLine = std::abs(focus.y1 - figures.y1) < 1e-9;
        if (sameLine) { EXPECT_GT(focus.x1, figures.x1 + canvas.TextWidth(figures.text)); }
        EXPECT_EQ(sameLine, boom == 0);
        EXPECT_LE(focus.x1 + canvas.TextWidth(focus.text), kWidth);
    }
}

}  // namespace
}  // namespace elemira
