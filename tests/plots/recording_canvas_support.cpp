/*
 * Records every drawing call as a DrawnItem in the public items list, so tests can inspect what
 * was drawn instead of looking at pixels. Each draw method fills an item through Shape and passes
 * it to Add, which stamps the current line style on it. Print keeps a text cursor (x_, y_) that
 * moves down one cell row after each call. The query methods search the recorded items by kind,
 * colour or text.
 */
#include "support/recording_canvas.h"

#include <cmath>

namespace elemira::testing {

void RecordingCanvas::Add(DrawnItem item) {
    // The current style_ always overwrites whatever style the item carried, so each item records
    // the style in force when it was drawn.
    item.style = style_;
    items.push_back(std::move(item));
}

// Items are emptied first, so afterwards the list holds exactly one Clear marker, and the text
// cursor is back at the origin.
void RecordingCanvas::Clear() {
    items.clear();
    DrawnItem item;
    item.kind = DrawnItem::Kind::Clear;
    Add(item);
    x_ = y_ = 0;
}

void RecordingCanvas::SetScale(double width, double height) {
    DrawnItem item;
    item.kind = DrawnItem::Kind::Scale;
    item.x1 = width;
    item.y1 = height;
    Add(item);
}

namespace {

DrawnItem Shape(DrawnItem::Kind kind, double x1, double y1, double x2, double y2, PaletteColour colour) {
    DrawnItem item;
    item.kind = kind;
    item.x1 = x1;
    item.y1 = y1;
    item.x2 = x2;
    item.y2 = y2;
    item.colour = colour;
    return item;
}

}  // namespace

void RecordingCanvas::Line(double x1, double y1, double x2, double y2, PaletteColour colour) {
    Add(Shape(DrawnItem::Kind::Line, x1, y1, x2, y2, colour));
}

void RecordingCanvas::Point(double x, double y, PaletteColour colour) {
    // A point stores the same coordinates in both corners, so x2/y2 checks on it still work.
    Add(Shape(DrawnItem::Kind::Point, x, y, x, y, colour));
}

void RecordingCanvas::Box(double x1, double y1, double x2, double y2, PaletteColour outline,
                          bool filled, PaletteColour fill) {
    DrawnItem item = Shape(DrawnItem::Kind::Box, x1, y1, x2, y2, outline);
    item.filled = filled;
    item.fill = fill;
    Add(item);
}

void RecordingCanvas::Bar(double x1, double y1, double x2, double y2, PaletteColour colour) {
    Add(Shape(DrawnItem::Kind::Bar, x1, y1, x2, y2, colour));
}

void RecordingCanvas::Circle(double cx, double cy, double radius, PaletteColour colour) {
    // The centre goes in both corners; radius is kept separately.
    DrawnItem item = Shape(DrawnItem::Kind::Circle, cx, cy, cx, cy, colour);
    item.radius = radius;
    Add(item);
}

void RecordingCanvas::Arc(double cx, double cy, double radius, double startRad, double endRad,
                          PaletteColour colour) {
    DrawnItem item = Shape(DrawnItem::Kind::Arc, cx, cy, cx, cy, colour);
    item.radius = radius;
    item.startRad = startRad;
    item.endRad = endRad;
    Add(item);
}

// Text is drawn at the cursor and the cursor moves to column 0 of the next row, so successive
// Print calls land one CellHeight apart.
void RecordingCanvas::Print(std::string_view text) {
    DrawnItem item = Shape(DrawnItem::Kind::Text, x_, y_, x_, y_, textColour_);
    item.text = std::string(text);
    item.fontPoints = fontPoints_;
    Add(item);
    x_ = 0;
    y_ += CellHeight();
}

double RecordingCanvas::TextWidth(std::string_view text) const {
    // Cells are fixed width: five characters measure 5 * CellWidth().
    return CellWidth() * static_cast<double>(text.size());
}

double RecordingCanvas::TextHeight(std::string_view) const { return CellHeight(); }

std::vector<DrawnItem> RecordingCanvas::OfKind(DrawnItem::Kind kind) const {
    std::vector<DrawnItem> out;
    for (const auto& item : items)
        if (item.kind == kind) out.push_back(item);
    return out;
}

std::vector<DrawnItem> RecordingCanvas::LinesIn(PaletteColour colour) const {
    std::vector<DrawnItem> out;
    for (const auto& item : items)
        if (item.kind == DrawnItem::Kind::Line && item.colour == colour) out.push_back(item);
    return out;
}

std::vector<DrawnItem> RecordingCanvas::PointsIn(PaletteColour colour) const {
    std::vector<DrawnItem> out;
    for (const auto& item : items)
        if (item.kind == DrawnItem::Kind::Point && item.colour == colour) out.push_back(item);
    return out;
}

// The returned pointer points into items and is invalidated when items grows or is cleared.
const DrawnItem* RecordingCanvas::FindText(std::string_view text) const {
    for (const auto& item : items)
        if (item.kind == DrawnItem::Kind::Text && item.text == text) return &item;
    return nullptr;
}

bool RecordingCanvas::HasTextAt(std::string_view text, double row, double column,
                                double fontPoints) const {
    // The 8-point cell is scaled: at 16 points, row 26 column 4 means y1 = 26 * 2 * kCellHeightAt8
    // and x1 = 4 * 2 * kCellWidthAt8; fontPoints must match exactly.
    const double w = kCellWidthAt8 * fontPoints / 8.0;
    const double h = kCellHeightAt8 * fontPoints / 8.0;
    for (const auto& item : items)
        if (item.kind == DrawnItem::Kind::Text && item.text == text &&
            std::abs(item.x1 - column * w) < 1e-9 && std::abs(item.y1 - row * h) < 1e-9 &&
            item.fontPoints == fontPoints)
            return true;
    return false;
}

}  // namespace elemira::testing
