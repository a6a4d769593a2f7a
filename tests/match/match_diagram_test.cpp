/*
 * Tests the match diagram drawing by recording everything it draws on a canvas whose text sizes
 * are fixed, then checking the recorded items, their positions, counts and clearances.
 * MatchPicture gives every character the same cell, and TextCell rebuilds a printed text's
 * rectangle from that same cell, so the tests measure text exactly as the drawing code did.
 * Overlap, SegmentCrosses and ShapeTouches then test recorded shapes against those rectangles.
 * Drawn makes a fresh picture for one diagram index, with a default antenna of 25 - j20.5 ohms.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "match/match_diagram.h"
#include "match_test_support.h"
#include "support/recording_canvas.h"

namespace elemira {
namespace {

using testing::DrawnItem;
using Kind = DrawnItem::Kind;

// The matcher's picture as shown, 345 x 209 pixels for 5175 x 3135 units
// (15 units a pixel) with the 7-point fixed-pitch font: 5 pixels a
// character and about 12 pixels a line, a text cell of 75 x 181 units.
class MatchPicture : public testing::RecordingCanvas {
public:
    // Width grows by one cell per character: "(Ohms)" is 6 x 75 = 450 units wide.
    static constexpr double kCellWidth = 75.0;
    static constexpr double kCellHeight = 181.0;
    double TextWidth(std::string_view text) const override { return kCellWidth * static_cast<double>(text.size()); }
    // The height is the same for any text, so one line always takes 181 units.
    double TextHeight(std::string_view) const override { return kCellHeight; }
};

// Picture units with y growing down the page, so top is less than bottom.
struct Rect {
    double left, top, right, bottom;
};

// Takes the text's x1, y1 as its top-left corner: "Zline" at 2150, 2100 covers 2150..2525 across
// and 2100..2281 down.
Rect TextCell(const DrawnItem& text) {
    return {text.x1, text.y1, text.x1 + MatchPicture::kCellWidth * static_cast<double>(text.text.size()),
            text.y1 + MatchPicture::kCellHeight};
}

bool Overlap(const Rect& a, const Rect& b) {
    // Strict comparisons, so two rectangles that only share an edge do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether the segment meets the rectangle's inside (Liang-Barsky clipping).
bool SegmentCrosses(double x1, double y1, double x2, double y2, const Rect& r) {
    // t0 and t1 bound the part of the segment, as a fraction from 0 to 1 along it, that lies
    // inside the rectangle.
    double t0 = 0.0, t1 = 1.0;
    const double dx = x2 - x1, dy = y2 - y1;
    // The four entries are the left, right, top and bottom edges.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x1 - r.left, r.right - x1, y1 - r.top, r.bottom - y1};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this edge: lying outside it, or exactly on it, rules the
        // segment out; otherwise this edge sets no limit.
        if (p[i] == 0.0) {
            if (q[i] <= 0.0) return false;
            continue;
        }
        // Example: (0,0) to (100,0) against {10,-5,20,5} gives t = 0.1 at the left edge and 0.2 at
        // the right, so 0.1..0.2 of the segment lies inside.
        const double t = q[i] / p[i];
        // A negative p means the segment enters across this edge, so t raises the start; a
        // positive p means it leaves, so t lowers the end.
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // An empty or single-point interval means the segment at most grazes a corner or edge,
        // which does not count as crossing.
        if (t0 >= t1) return false;
    }
    return true;
}

// Whether a drawn shape touches the rectangle.
bool ShapeTouches(const DrawnItem& item, const Rect& r) {
    // Any other kind, the clear included, never touches anything.
    switch (item.kind) {
        case Kind::Line: return SegmentCrosses(item.x1, item.y1, item.x2, item.y2, r);
        case Kind::Box:
        case Kind::Bar:
            // The corners may be recorded in either order, so they are sorted into a proper
            // rectangle first.
            return Overlap({std::min(item.x1, item.x2), std::min(item.y1, item.y2), std::max(item.x1, item.x2),
                            std::max(item.y1, item.y2)},
                           r);
        case Kind::Arc:  // upper half circle
            // The arc is bounded by the box of its upper half: from centre minus radius up to the
            // centre's own y.
            return Overlap({item.x1 - item.radius, item.y1 - item.radius, item.x1 + item.radius, item.y1}, r);
        default: return false;
    }
}

// The default antenna gives the impedance text "Za = 25.0 - J 20.5 OHMS" that later tests look
// for.
Design Antenna(float r = 25.0f, float x = -20.5f) { return testing::DrivenElement(r, x); }

MatchPicture Drawn(int index, const Design& design = Antenna()) {
    // A new picture each call, so no items from an earlier drawing remain.
    MatchPicture picture;
    DrawMatchDiagram(picture, index, design);
    return picture;
}

size_t Count(const MatchPicture& picture, Kind kind) { return picture.OfKind(kind).size(); }

std::vector<std::string> TextsOf(const MatchPicture& picture) {
    std::vector<std::string> out;
    for (const DrawnItem& t : picture.Texts()) out.push_back(t.text);
    return out;
}

TEST(DrawArrow, BarbsAt45DegreesPointingBack) {
    MatchPicture picture;
    DrawArrow(picture, 0, 0, 100, 0);
    const auto lines = picture.OfKind(Kind::Line);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].x2, 100);
    // Along +x the barbs go back 75 and 75 to either side.
    EXPECT_EQ(lines[1].x1, 100);
    // From the tip at 100 the barb goes back 75 to 25 and 75 to the side, so it is 75 x sqrt 2
    // long at 45 degrees.
    EXPECT_EQ(lines[1].x2, 25);
    EXPECT_EQ(lines[1].y2, 75);
    EXPECT_EQ(lines[2].x2, 25);
    EXPECT_EQ(lines[2].y2, -75);

    // Straight down the page (y grows): the barbs rise to either side of the tip.
    MatchPicture down;
    DrawArrow(down, 3800, 1350, 3800, 1500);
    const auto d = down.OfKind(Kind::Line);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_DOUBLE_EQ(d[1].x2, 3800 - 75);
    EXPECT_DOUBLE_EQ(d[1].y2, 1500 - 75);
    EXPECT_DOUBLE_EQ(d[2].x2, 3800 + 75);
    EXPECT_DOUBLE_EQ(d[2].y2, 1500 - 75);

    // A slanting arrow: each barb 75 sqrt 2 long, 45 degrees off the line.
    MatchPicture slant;
    DrawArrow(slant, 1650, 740, 2350, 300);
    const auto s = slant.OfKind(Kind::Line);
    for (int i : {1, 2}) {
        const double bx = s[i].x2 - 2350, by = s[i].y2 - 300;
        EXPECT_NEAR(std::hypot(bx, by), 75 * std::sqrt(2.0), 1e-9);
        // Cosine of the angle between the barb and the reversed direction (-700, 440); it must be
        // cos 45 degrees.
        const double back = (bx * -700 + by * 440) / (std::hypot(bx, by) * std::hypot(700, 440));
        EXPECT_NEAR(back, std::cos(std::numbers::pi / 4), 1e-12);
    }

    // A point has no direction: the line alone, no barbs of no number.
    MatchPicture point;
    DrawArrow(point, 10, 10, 10, 10);
    // With zero length there is no direction, so only the shaft is drawn.
    EXPECT_EQ(Count(point, Kind::Line), 1u);
}

TEST(DrawDimension, ArrowheadsByMode) {
    struct Case {
        int mode;
        size_t lines;
        bool headAtEnd, headAtStart;
    };
    // Each drawn head adds two lines to the shaft. Mode 1 heads the end, 2 the start, 3 both, and
    // 7 draws the same as 3.
    for (const Case& c : {Case{0, 1, false, false}, Case{1, 3, true, false}, Case{2, 3, false, true},
                          Case{3, 6, true, true}, Case{7, 6, true, true}}) {
        MatchPicture picture;
        DrawDimension(picture, 2450, 2200, 4100, 2200, c.mode);
        const auto lines = picture.OfKind(Kind::Line);
        EXPECT_EQ(lines.size(), c.lines) << c.mode;
        auto barbsAt = [&](double x) {
            return std::count_if(lines.begin(), lines.end(), [&](const DrawnItem& l) {
                // Barbs start on the dimension's line at the tip and end off it; the shaft stays
                // on y 2200 and so is not counted.
                return l.x1 == x && l.y1 == 2200 && l.y2 != 2200;
            });
        };
        EXPECT_EQ(barbsAt(4100), c.headAtEnd ? 2 : 0) << c.mode;
        EXPECT_EQ(barbsAt(2450), c.headAtStart ? 2 : 0) << c.mode;
    }
}

TEST(MatchImpedanceText, SignOfTheReactance) {
    // A negative reactance is shown as " - J" with its size; zero is shown as "+ J 0.", and 36.126
    // is rounded to 36.13.
    EXPECT_EQ(MatchImpedanceText(25.0f, -20.5f), "Za = 25.0 - J 20.5 OHMS");
    EXPECT_EQ(MatchImpedanceText(25.0f, 0.0f), "Za = 25.0 + J 0. OHMS");
    EXPECT_EQ(MatchImpedanceText(36.126f, 12.345f), "Za = 36.13 + J 12.35 OHMS");
}

TEST(DrawMatchDiagram, EachTypeItsHeaderFigureAndLabels) {
    struct Figure {
        const char* title;
        const char* feedLabel;
        double labelY;
        size_t boxes, bars, arcs;
        std::vector<std::string> labels;
    };
    // Rows are in diagram index order, 0 to 9, as the loop below relies on.
    const Figure figures[] = {
        {"     Capacitor Match ", "ZLine", 2100, 2, 2, 0, {"C(pF)"}},
        {"     Inductor Match ", "Zline", 2100, 2, 0, 3, {"L(uH)"}},
        {"     Hairpin Match ", "Zline", 2100, 2, 0, 0, {"L(M)", "S(M)", "Diam rod(M)"}},
        {"     Folded Dipole Match ", "Zline", 2300, 5, 4, 0, {"L arm(M)", "D arm(M)", "S(M)", "C(pF)", "C(pF)"}},
        {"     TEE Match ", "Zline", 2300, 5, 4, 0, {"L arm(M)", "D arm(M)", "S(M)", "C(pF)", "C(pF)"}},
        {"     Gamma Match ", "Zline", 2300, 3, 2, 0, {"L arm(M)", "D arm(M)", "S(M)", "C(pF)"}},
        {"     Omega Match ", "Zline", 2300, 3, 4, 0, {"C2(pF)", "L arm(M)", "D arm(M)", "S(M)", "C1(pF)"}},
        {"     Direct Connection", "Zline", 2100, 2, 0, 0, {}},
        {"     TEE (No C) Match ", "Zline", 2300, 5, 0, 0, {"L arm(M)", "D arm(M)", "S(M)"}},
        {"     Gamma (No C) Match ", "Zline", 2300, 3, 0, 0, {"L arm(M)", "D arm(M)", "S(M)"}},
    };
    for (int i = 0; i < 10; ++i) {
        const Figure& f = figures[i];
        const MatchPicture picture = Drawn(i);
        ASSERT_FALSE(picture.items.empty());
        // Every drawing starts by clearing the picture.
        EXPECT_EQ(picture.items.front().kind, Kind::Clear) << i;
        EXPECT_EQ(MatchDiagramTitle(i), f.title);

        // Text order: the two header lines, the impedance, the type's labels in drawing order,
        // then the feed label and "(Ohms)".
        std::vector<std::string> expected = {"     Elemira 5.0 QZ0TRX", f.title, "Za = 25.0 - J 20.5 OHMS"};
        expected.insert(expected.end(), f.labels.begin(), f.labels.end());
        expected.push_back(f.feedLabel);
        expected.push_back("(Ohms)");
        EXPECT_EQ(TextsOf(picture), expected) << i;

        const DrawnItem* za = picture.FindText("Za = 25.0 - J 20.5 OHMS");
        EXPECT_EQ(za->x1, 2670);
        EXPECT_EQ(za->y1, 780);
        const DrawnItem* feed = picture.FindText(f.feedLabel);
        EXPECT_EQ(feed->x1, 2150);
        EXPECT_EQ(feed->y1, f.labelY) << i;
        const DrawnItem* ohms = picture.FindText("(Ohms)");
        EXPECT_EQ(ohms->x1, 2150);
        // "(Ohms)" is always printed 200 units under the feed label.
        EXPECT_EQ(ohms->y1, f.labelY + 200) << i;

        EXPECT_EQ(Count(picture, Kind::Box), f.boxes) << i;
        EXPECT_EQ(Count(picture, Kind::Bar), f.bars) << i;
        EXPECT_EQ(Count(picture, Kind::Arc), f.arcs) << i;
        for (const DrawnItem& box : picture.OfKind(Kind::Box)) {
            EXPECT_TRUE(box.filled);
            EXPECT_EQ(box.fill, PaletteColour::Grey);
        }
        // Every item of every type is black.
        for (const DrawnItem& item : picture.items) EXPECT_EQ(item.colour, PaletteColour::Black) << i;
    }
}

TEST(DrawMatchDiagram, ElementSplitAtTheFeedPointOrWhole) {
    for (int i = 0; i < 10; ++i) {
        const auto boxes = Drawn(i).OfKind(Kind::Box);
        // Capacitor, inductor, hairpin and direct connection leave a gap from 2150 to 2450 at the
        // feed point; the others draw one whole box.
        const bool split = i == 0 || i == 1 || i == 2 || i == 7;
        if (split) {
            EXPECT_EQ(boxes[0].x1, 300);
            EXPECT_EQ(boxes[0].x2, 2150);
            EXPECT_EQ(boxes[1].x1, 2450);
            EXPECT_EQ(boxes[1].x2, 4300);
        } else {
            EXPECT_EQ(boxes[0].x1, 300) << i;
            EXPECT_EQ(boxes[0].x2, 4300) << i;
        }
        EXPECT_EQ(boxes[0].y1, 1000);
        // The element box runs from 1000 to 1250 down, so its centre is at 1125.
        EXPECT_EQ(boxes[0].y2, 1250);
    }
}

TEST(DrawMatchDiagram, ArmDimensionsSpanTheArm) {
    // The arm length from the feed point to the arm's far end (the folded
    // dipole's to the element's end), the spacing from element centre to
    // arm centre.
    for (auto [index, armEnd] : {std::pair{3, 4300.0}, {4, 4100.0}, {5, 4100.0}, {6, 4100.0}, {8, 4100.0}}) {
        const auto lines = Drawn(index).OfKind(Kind::Line);
        auto has = [&](double x1, double y1, double x2, double y2) {
            return std::any_of(lines.begin(), lines.end(), [&](const DrawnItem& l) {
                return l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2;
            });
        };
        // The arm length dimension runs along y 2200 from the feed side at 2450.
        EXPECT_TRUE(has(2450, 2200, armEnd, 2200)) << index;
        // The spacing dimension stands at x 4450, from the element's centre at 1125 down to 1550.
        EXPECT_TRUE(has(4450, 1125, 4450, 1550)) << index;
    }
    // The hairpin's length runs beside its left rod, its spacing spans the
    // two rods where they meet the short.
    const auto hairpin = Drawn(2).OfKind(Kind::Line);
    EXPECT_TRUE(std::any_of(hairpin.begin(), hairpin.end(), [](const DrawnItem& l) {
        return l.x1 == 2150 && l.y1 == 740 && l.x2 == 2850 && l.y2 == 300;
    }));
    EXPECT_TRUE(std::any_of(hairpin.begin(), hairpin.end(), [](const DrawnItem& l) {
        // A line with the same run and rise as the length line, lying left of 2150, so it runs
        // parallel beside the left rod.
        return l.x2 - l.x1 == 700 && l.y2 - l.y1 == -440 && l.x1 < 2150;
    }));
    EXPECT_TRUE(std::any_of(hairpin.begin(), hairpin.end(), [](const DrawnItem& l) {
        // The spacing dimension across the rods at y 150.
        return l.x1 == 2850 && l.y1 == 150 && l.x2 == 3150 && l.y2 == 150;
    }));
}

TEST(DrawMatchDiagram, EveryTextInsideThePictureAndClearOfTheDrawing) {
    for (int i = 0; i < 10; ++i) {
        const MatchPicture picture = Drawn(i);
        for (const DrawnItem& text : picture.Texts()) {
            // Every text must lie wholly inside the picture, and no drawn shape may touch its
            // cell.
            const Rect cell = TextCell(text);
            EXPECT_GE(cell.left, 0) << i << " " << text.text;
            EXPECT_GE(cell.top, 0) << i << " " << text.text;
            EXPECT_LE(cell.right, kMatchPictureWidth) << i << " " << text.text;
            EXPECT_LE(cell.bottom, kMatchPictureHeight) << i << " " << text.text;
            for (const DrawnItem& shape : picture.items)
                EXPECT_FALSE(ShapeTouches(shape, cell))
                    << i << " \"" << text.text << "\" under a shape from " << shape.x1 << "," << shape.y1;
        }
        // No two texts on each other (the header's two lines are printed
        // one under the other by the canvas itself).
        const auto texts = picture.Texts();
        // Starts at 2 so that the header's two lines, stacked by the canvas itself, are not
        // compared.
        for (size_t a = 2; a < texts.size(); ++a)
            for (size_t b = a + 1; b < texts.size(); ++b)
                EXPECT_FALSE(Overlap(TextCell(texts[a]), TextCell(texts[b])))
                    << i << " \"" << texts[a].text << "\" and \"" << texts[b].text << "\"";
    }
}

TEST(DrawMatchDiagram, LeavesRoomForTheResultsAtTheLeftEdge) {
    // The matcher prints its results from the left edge: three lines from
    // 405 (up to 24 characters, "   Freq = 1296.125 (Mhz)"), and from 1950
    // up to five lines of up to 26 ("   Diam D arm = 0.0033 (M)"), or two
    // from 2350 for the capacitor, inductor and direct connection.
    const double w = MatchPicture::kCellWidth, h = MatchPicture::kCellHeight;
    for (int i = 0; i < 10; ++i) {
        // Capacitor, inductor and direct connection print only two result lines, lower down.
        const bool low = i == 0 || i == 1 || i == 7;
        const Rect results[] = {{0, 405, 24 * w, 405 + 3 * h},
                                low ? Rect{0, 2350, 26 * w, 2350 + 2 * h} : Rect{0, 1950, 26 * w, 1950 + 5 * h}};
        const MatchPicture picture = Drawn(i);
        for (const Rect& area : results) {
            for (const DrawnItem& item : picture.items)
                EXPECT_FALSE(ShapeTouches(item, area)) << i << " shape from " << item.x1 << "," << item.y1;
            for (const DrawnItem& text : picture.Texts())
                EXPECT_FALSE(Overlap(TextCell(text), area)) << i << " \"" << text.text << "\"";
        }
    }
}

TEST(DrawMatchDiagram, LongImpedanceMovesLeftToStayInside) {
    // Huge values make the impedance text longer than the room right of 2670.
    const MatchPicture picture = Drawn(5, Antenna(3.0e9f, -2.0e9f));
    const DrawnItem za = picture.Texts()[2];
    EXPECT_EQ(za.text, "Za = 3000000000.0 - J 2000000000. OHMS");
    EXPECT_LT(za.x1, 2670);
    // Its start moves left so that the text ends exactly at the picture's right edge.
    EXPECT_DOUBLE_EQ(TextCell(za).right, kMatchPictureWidth);

    // Beyond the width of the picture it starts at the left edge.
    const MatchPicture huge = Drawn(5, Antenna(3.0e38f, -3.0e38f));
    // When the text is wider than the whole picture, it starts at 0.
    EXPECT_EQ(huge.Texts()[2].x1, 0.0);
}

TEST(DrawMatchDiagram, RedrawClearsThePreviousPicture) {
    MatchPicture picture;
    DrawMatchDiagram(picture, 6, Antenna());
    picture.SetPrintPosition(0, 1950);
    picture.Print("   C1 = 12.3 (pF)");
    // The second drawing must clear both the first diagram and the text printed on top of it.
    DrawMatchDiagram(picture, 7, Antenna());
    EXPECT_EQ(picture.FindText("   C1 = 12.3 (pF)"), nullptr);
    EXPECT_EQ(picture.FindText("C2(pF)"), nullptr);
    EXPECT_NE(picture.FindText("     Direct Connection"), nullptr);

    // An index outside the ten types: a clear picture and nothing more.
    DrawMatchDiagram(picture, 100, Antenna());
    EXPECT_TRUE(picture.Texts().empty());
    EXPECT_EQ(Count(picture, Kind::Line), 0u);
    EXPECT_EQ(Count(picture, Kind::Box), 0u);
}

}  // namespace
}  // namespace elemira
