#pragma once
// The drawing seam between the plots (and the match diagram) and whatever
// shows them: a Qt image in the desktop program, a recorder in the tests.
//
// Everything is in the picture's user units, set by SetScale: by default 640
// units across and 400 down, origin at the top left, y growing downwards.
// The units need not be square on the device. The plot picture is laid out
// so that a vertical unit is about 7 % taller than a horizontal one
// (kPlotPictureAspect): the polar plot shrinks its vertical distances by
// that factor so its patterns look round, and Circle and Arc are always round
// on the device, their radius counted in horizontal units.
//
// Text is printed with its top left corner at the print position (CurrentX,
// CurrentY). After a Print the position moves to the left edge (x 0) of the
// next line, as a terminal would. Text cells for layouts come from the
// width and height of the letter "H" in the current font (LocateText).

#include <cstdint>
#include <string_view>

namespace elemira {

// The classic 16-colour palette; the number is the colour's palette code, as
// the plots name their curve colours (curve k of the linear plot is code k).
enum class PaletteColour : uint8_t {
    Black = 0,         // 0,0,0
    Blue = 1,          // 0,0,128 (dark blue)
    Green = 2,         // 0,128,0 (dark green)
    Cyan = 3,          // 0,128,128 (dark cyan)
    Red = 4,           // 128,0,0 (dark red)
    Magenta = 5,       // 128,0,128
    Brown = 6,         // 128,128,0
    LightGrey = 7,     // 192,192,192
    Grey = 8,          // 128,128,128
    LightBlue = 9,     // 0,0,255
    LightGreen = 10,   // 0,255,0
    LightCyan = 11,    // 0,255,255
    LightRed = 12,     // 255,0,0
    LightMagenta = 13, // 255,0,255
    Yellow = 14,       // 255,255,0
    White = 15,        // 255,255,255
};

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb PaletteRgb(PaletteColour colour) {
    constexpr Rgb table[16] = {
        {0, 0, 0},     {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
        {128, 0, 0},   {128, 0, 128}, {128, 128, 0}, {192, 192, 192},
        {128, 128, 128}, {0, 0, 255}, {0, 255, 0},   {0, 255, 255},
        {255, 0, 0},   {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    return table[static_cast<int>(colour) & 15];
}

// Palette code 0..15 to colour; other codes wrap, as the palette has 16 entries.
constexpr PaletteColour PaletteCode(int code) { return static_cast<PaletteColour>(code & 15); }

enum class LineStyle : uint8_t { Solid, Dotted };

// Size of the plot picture in user units, and the height of a vertical unit
// relative to a horizontal one as shown: 600/640 of a vertical distance looks
// as long as the same horizontal distance.
inline constexpr double kPlotWidthUnits = 640.0;
inline constexpr double kPlotHeightUnits = 400.0;
inline constexpr double kPlotPictureAspect = 600.0 / 640.0;

class Canvas {
public:
    virtual ~Canvas() = default;

    // White picture, print position at the top left corner. Keeps the
    // scale, line style, text colour and font size.
    virtual void Clear() = 0;
    // The picture spans width x height user units (origin top left).
    virtual void SetScale(double width, double height) = 0;
    // Style of the lines, circles and arcs drawn from now on.
    virtual void SetLineStyle(LineStyle style) = 0;

    // A one-pixel line between two points.
    virtual void Line(double x1, double y1, double x2, double y2, PaletteColour colour) = 0;
    // A single dot.
    virtual void Point(double x, double y, PaletteColour colour) = 0;
    // A rectangle outline; its inside is filled with fill when the box is
    // filled, else left as it is.
    virtual void Box(double x1, double y1, double x2, double y2, PaletteColour outline,
                     bool filled = false, PaletteColour fill = PaletteColour::Grey) = 0;
    // A rectangle filled solid in one colour.
    virtual void Bar(double x1, double y1, double x2, double y2, PaletteColour colour) = 0;
    // A circle, round on the device, radius in horizontal units.
    virtual void Circle(double cx, double cy, double radius, PaletteColour colour) = 0;
    // Part of such a circle from startRad to endRad, angles counted
    // anticlockwise as seen from the right-hand direction (0 to pi is the
    // upper half).
    virtual void Arc(double cx, double cy, double radius, double startRad, double endRad,
                     PaletteColour colour) = 0;

    virtual void SetTextColour(PaletteColour colour) = 0;
    // Font size in points of the picture's one font (a fixed-pitch face).
    virtual void SetFontSize(double points) = 0;
    virtual void SetPrintPosition(double x, double y) = 0;
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    // Prints at the print position in the text colour, then moves the print
    // position to the start of the next line.
    virtual void Print(std::string_view text) = 0;
    // Size of a sample string in the current font, in user units.
    virtual double TextWidth(std::string_view text) const = 0;
    virtual double TextHeight(std::string_view text) const = 0;
};

// Moves the print position to a text cell: x = column x the width of "H",
// y = row x the height of "H" in the current font. Rows and columns may be
// fractional.
inline void LocateText(Canvas& canvas, double row, double column) {
    canvas.SetPrintPosition(column * canvas.TextWidth("H"), row * canvas.TextHeight("H"));
}

// LocateText followed by Print: the common way the plots place a text.
inline void PrintAt(Canvas& canvas, double row, double column, std::string_view text) {
    LocateText(canvas, row, column);
    canvas.Print(text);
}

}  // namespace elemira
