/*
 * Draws shapes and text into an off-screen white QImage, in a space of scaleWidth_ by scaleHeight_
 * units mapped onto pixelSize_ logical pixels. Each drawing call maps its coordinates through
 * ToPixels and opens its own QPainter, so no begin or end call is needed around the calls. Print
 * keeps a current position that it moves down one line at a time, and TextWidth and TextHeight
 * report sizes in the same scale units. PictureWidget owns one canvas, paints its image and
 * reports mouse clicks in scale units.
 */
#include "ui/image_canvas.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <numbers>

namespace elemira {

namespace {

// Points drawn as on a 105 dpi screen (see the header).
constexpr double kPixelsPerPoint = 105.0 / 72.0;

QColor ToQColor(PaletteColour colour) {
    const Rgb rgb = PaletteRgb(colour);
    return QColor(rgb.r, rgb.g, rgb.b);
}

QPen ThinPen(PaletteColour colour, LineStyle style) {
    QPen pen(ToQColor(colour));
    pen.setWidthF(1.0);
    pen.setCapStyle(Qt::FlatCap);
    if (style == LineStyle::Dotted) {
        // One pixel on, two off: fine dots that read as a grid, not a line.
        pen.setDashPattern({1.0, 2.0});
    }
    return pen;
}

// Latin-1 maps each byte to one character, so single-byte text converts byte for byte.
QString ToQString(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ImageCanvas::ImageCanvas(QSize pixelSize, qreal devicePixelRatio) : pixelSize_(pixelSize) {
    // A ratio below 1 is raised to 1. The image holds ratio times as many pixels each way, while
    // pixelSize_ stays in logical pixels for all the scaling.
    const qreal ratio = std::max<qreal>(1.0, devicePixelRatio);
    image_ = QImage(pixelSize * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    // Fix the image's resolution, so that font sizes do not follow a screen.
    image_.setDotsPerMeterX(3780);  // 96 dpi
    image_.setDotsPerMeterY(3780);
    Clear();
}

void ImageCanvas::Clear() {
    image_.fill(Qt::white);
    currentX_ = 0.0;
    currentY_ = 0.0;
}

void ImageCanvas::SetScale(double width, double height) {
    // A zero or negative scale is ignored and the old one kept, since ToPixels divides by these
    // values.
    if (width > 0.0 && height > 0.0) {
        scaleWidth_ = width;
        scaleHeight_ = height;
    }
}

QPointF ImageCanvas::ToPixels(double x, double y) const {
    // Example: with 400 pixels across a scale width of 1000, x = 250 maps to 100 pixels.
    return QPointF(x * pixelSize_.width() / scaleWidth_, y * pixelSize_.height() / scaleHeight_);
}

QFont ImageCanvas::Font() const {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // 96 dpi image: a point size of p*105/96 gives p*105/72 pixels.
    font.setPointSizeF(fontPoints_ * kPixelsPerPoint * 72.0 / 96.0);
    return font;
}

void ImageCanvas::Line(double x1, double y1, double x2, double y2, PaletteColour colour) {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ThinPen(colour, style_));
    painter.drawLine(ToPixels(x1, y1), ToPixels(x2, y2));
}

void ImageCanvas::Point(double x, double y, PaletteColour colour) {
    QPainter painter(&image_);
    const QPointF p = ToPixels(x, y);
    // A one-pixel square centred on the mapped point.
    painter.fillRect(QRectF(p.x() - 0.5, p.y() - 0.5, 1.0, 1.0), ToQColor(colour));
}

void ImageCanvas::Box(double x1, double y1, double x2, double y2, PaletteColour outline,
                      bool filled, PaletteColour fill) {
    QPainter painter(&image_);
    painter.setPen(ThinPen(outline, style_));
    painter.setBrush(filled ? QBrush(ToQColor(fill)) : QBrush(Qt::NoBrush));
    // normalized lets the two corners come in either order.
    painter.drawRect(QRectF(ToPixels(x1, y1), ToPixels(x2, y2)).normalized());
}

void ImageCanvas::Bar(double x1, double y1, double x2, double y2, PaletteColour colour) {
    QPainter painter(&image_);
    painter.fillRect(QRectF(ToPixels(x1, y1), ToPixels(x2, y2)).normalized(), ToQColor(colour));
}

void ImageCanvas::Circle(double cx, double cy, double radius, PaletteColour colour) {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ThinPen(colour, style_));
    painter.setBrush(Qt::NoBrush);
    // The radius is scaled by the horizontal scale only and used for both axes, so the circle
    // stays round in pixels even when the two scales differ.
    const double r = radius * pixelSize_.width() / scaleWidth_;
    painter.drawEllipse(ToPixels(cx, cy), r, r);
}

void ImageCanvas::Arc(double cx, double cy, double radius, double startRad, double endRad,
                      PaletteColour colour) {
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ThinPen(colour, style_));
    const double r = radius * pixelSize_.width() / scaleWidth_;
    const QPointF c = ToPixels(cx, cy);
    // Qt counts arcs anticlockwise in 1/16 degree, as the Canvas does.
    const double toSixteenths = 180.0 / std::numbers::pi * 16.0;
    painter.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r),
                    static_cast<int>(std::lround(startRad * toSixteenths)),
                    static_cast<int>(std::lround((endRad - startRad) * toSixteenths)));
}

void ImageCanvas::SetFontSize(double points) {
    if (points > 0.0) fontPoints_ = points;
}

void ImageCanvas::Print(std::string_view text) {
    {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QFont font = Font();
        painter.setFont(font);
        painter.setPen(ToQColor(textColour_));
        const QFontMetricsF metrics(font, &image_);
        const QPointF topLeft = ToPixels(currentX_, currentY_);
        // drawText takes a baseline, so adding the ascent makes currentY_ the top of the text
        // line.
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), ToQString(text));
    }
    // After each Print the position returns to the left edge and moves down one line height in
    // scale units.
    currentX_ = 0.0;
    currentY_ += TextHeight(text);
}

double ImageCanvas::TextWidth(std::string_view text) const {
    const QFontMetricsF metrics(Font(), &image_);
    // Converts the pixel advance back into scale units, the inverse of ToPixels.
    return metrics.horizontalAdvance(ToQString(text)) * scaleWidth_ / pixelSize_.width();
}

// The text is not used: every line counts as one font height.
double ImageCanvas::TextHeight(std::string_view) const {
    const QFontMetricsF metrics(Font(), &image_);
    return metrics.height() * scaleHeight_ / pixelSize_.height();
}

PictureWidget::PictureWidget(QSize pixelSize, QWidget* parent)
    : QWidget(parent),
      canvas_(pixelSize, parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio()) {
    setFixedSize(pixelSize);
    // The image covers the whole widget, so Qt need not clear the background before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(canvas_.PixelSize())), canvas_.Image());
}

void PictureWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // Turns the click's logical pixel position back into scale units, the inverse of ToPixels.
    emit clicked(p.x() * canvas_.ScaleWidth() / canvas_.PixelSize().width(),
                 p.y() * canvas_.ScaleHeight() / canvas_.PixelSize().height());
}

}  // namespace elemira
