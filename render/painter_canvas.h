#pragma once
// The Qt side of the drawing seam: a Canvas that draws with a QPainter, on a
// bitmap (render/image_canvas.h) or into an SVG drawing (render/svg_canvas.h).
// Both draw the same strokes and texts from the same commands.
//
// The plot picture is 600 x 400 pixels for 640 x 400 units, so a vertical
// unit is 640/600 times a horizontal one: exactly the aspect the polar plot
// corrects for, and its rings pass through the curve points of the same
// level. A larger picture of the same aspect draws every line and curve at
// its size, still one pixel wide.
//
// Text keeps its size in pixels on a larger picture, so that a pattern on a
// large screen is read as easily as on a small one. Its cells (the width and
// height of "H" that lay out the texts) are those of the picture the layout
// was made for, counted in user units, so every text keeps its place in the
// picture beside the graph it labels: a label's cell is wider than its
// letters, and a text placed against the right edge by its width stays
// inside the picture. Within a text, each phrase (words joined by single
// blanks) starts in its own cell, as blanks lay out columns in the plots.
//
// The font is Liberation Mono (metric-compatible with Courier New). Its text
// cells are those the plot layouts were made for: 1.52 pixels of height per
// point, and the whole-pixel advance a 96-dpi screen gave the classic font
// (7 pixels at 8 points, 5 at 7, a pixel being 1.06 units), the face being
// narrowed to match (by the painter, since font engines round small sizes
// to whole pixels). The 8-point "H" cell is then about 7.42 x 13.8 units,
// and the 7-point one 5.3 x 12: row 25 of the 8-point font lies below the
// graphs, 33 rows of the 7-point font fit the picture, and four legends of
// 31 columns fit across it.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>

#include "core/canvas.h"

namespace elemira {

class PainterCanvas : public Canvas {
public:
    // pixelSize: the picture in device-independent pixels. layoutSize: the
    // picture its text layout was made for; empty means pixelSize.
    PainterCanvas(QSize pixelSize, QSize layoutSize);

    QSize PixelSize() const { return pixelSize_; }
    QSize LayoutSize() const { return layoutSize_; }
    double ScaleWidth() const { return scaleWidth_; }
    double ScaleHeight() const { return scaleHeight_; }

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
    void SetFontSize(double points) override;
    void SetPrintPosition(double x, double y) override { currentX_ = x; currentY_ = y; }
    double CurrentX() const override { return currentX_; }
    double CurrentY() const override { return currentY_; }
    void Print(std::string_view text) override;
    double TextWidth(std::string_view text) const override;
    double TextHeight(std::string_view text) const override;

    // The family the texts are drawn in.
    static QString FontFamily() { return QStringLiteral("Liberation Mono"); }

protected:
    // Runs draw with a painter on the picture, its settings fresh each time.
    virtual void Paint(const std::function<void(QPainter&)>& draw) = 0;

private:
    QPointF ToPixels(double x, double y) const;
    // Scale from the reference font to the current size: x narrows the face
    // to the classic advance, y gives the height.
    QSizeF FontScale() const;

    QSize pixelSize_;
    QSize layoutSize_;
    // Metrics are taken at a fixed 96 dpi, whatever the screen or file.
    QImage metricsDevice_;
    QFont font_;
    double scaleWidth_ = kPlotWidthUnits;
    double scaleHeight_ = kPlotHeightUnits;
    LineStyle style_ = LineStyle::Solid;
    PaletteColour textColour_ = PaletteColour::Black;
    double fontPoints_ = 8.0;
    double currentX_ = 0.0;
    double currentY_ = 0.0;
};

}  // namespace elemira
