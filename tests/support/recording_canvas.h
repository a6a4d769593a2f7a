#pragma once
// A Canvas for tests: records every primitive with its user coordinates, so a
// test can check the geometry of a plot without pixels.
//
// Its font metrics are fixed: every character cell is 7.42 units wide and 13.5
// units high at 8 points, in proportion to the font size, about what the
// picture's fixed-pitch font gives on the 640 x 400 plot picture (the width
// is the picture's own: 86 columns fit across it).

#include <string>
#include <string_view>
#include <vector>

#include "core/canvas.h"

namespace elemira::testing {

struct DrawnItem {
    enum class Kind { Clear, Scale, Line, Point, Box, Bar, Circle, Arc, Text };
    Kind kind = Kind::Line;
    // Line, Box, Bar: (x1,y1)-(x2,y2). Point, Text: (x1,y1), also in (x2,y2).
    // Circle, Arc: centre (x1,y1), also in (x2,y2). Scale: width x1, height y1.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0, startRad = 0, endRad = 0;
    PaletteColour colour = PaletteColour::Black;  // line, outline or text colour
    LineStyle style = LineStyle::Solid;
    bool filled = false;
    PaletteColour fill = PaletteColour::Grey;
    std::string text;
    double fontPoints = 0;
};

class RecordingCanvas : public Canvas {
public:
    static constexpr double kCellWidthAt8 = 7.42;
    static constexpr double kCellHeightAt8 = 13.5;

    // Everything drawn since the last Clear (which starts a new recording).
    std::vector<DrawnItem> items;

    void Clear() override;
    void SetScale(double width, double height) override;
    void SetLineStyle(LineStyle style) override { style_ = style; }
    void Line(double x1, double y1, double x2, double y2, PaletteColour colour) override;
    void Point(double x, double y, PaletteColour colour) override;
    void Box(double x1, double y1, double x2, double y2, PaletteColour outline, bool filled,
             PaletteColour fill) override;
    void Bar(double x1, double y1, double x2, double y2, PaletteColour colour) override;
    void Circle(double cx, double cy, double radius, PaletteColour colour) override;
    void Arc(double cx, double cy, double radius, double startRad, double endRad,
             PaletteColour colour) override;
    void SetTextColour(PaletteColour colour) override { textColour_ = colour; }
    void SetFontSize(double points) override { fontPoints_ = points; }
    void SetPrintPosition(double x, double y) override { x_ = x; y_ = y; }
    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void Print(std::string_view text) override;
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;

    double CellWidth() const { return kCellWidthAt8 * fontPoints_ / 8.0; }
    double CellHeight() const { return kCellHeightAt8 * fontPoints_ / 8.0; }

    // Queries for tests.
    std::vector<DrawnItem> OfKind(DrawnItem::Kind kind) const;
    std::vector<DrawnItem> LinesIn(PaletteColour colour) const;
    std::vector<DrawnItem> PointsIn(PaletteColour colour) const;
    std::vector<DrawnItem> Texts() const { return OfKind(DrawnItem::Kind::Text); }
    // The first text printed that equals text exactly; nullptr when none.
    const DrawnItem* FindText(std::string_view text) const;
    // Whether a text equal to text was printed at the cell (row, column) of a
    // font of the given size.
    bool HasTextAt(std::string_view text, double row, double column, double fontPoints = 8.0) const;

private:
    void Add(DrawnItem item);
    LineStyle style_ = LineStyle::Solid;
    PaletteColour textColour_ = PaletteColour::Black;
    double fontPoints_ = 8.0;
    double x_ = 0, y_ = 0;
};

}  // namespace elemira::testing
