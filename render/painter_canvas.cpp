#include "render/painter_canvas.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace elemira {

namespace {

// Font height in pixels per point (see the header).
constexpr double kPixelsPerPoint = 1.52;
// Size of the reference font that is scaled to every text size.
constexpr int kReferenceEmPixels = 100;

// The whole-pixel advance a 96-dpi screen gave the classic fixed-pitch font
// (0.6 em rounded: 7 pixels at 8 points, 5 at 7), in our pixels. A classic
// pixel is taken as 1.06 horizontal units (0.99375 of our pixels), a shade
// wider than on the classic 609-pixel picture, so that the labels at column
// 80 of the linear plot clear its right axis at x 590 and still end inside
// the picture.
double ClassicAdvancePixels(double points) {
    const double em = std::round(points * 96.0 / 72.0);
    return std::max(1.0, std::round(0.6 * em)) * 0.99375;
}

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

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Text is drawn with a large unhinted reference font scaled down by the
// painter: font engines round small pixel sizes to whole pixels, which would
// move every text cell of a layout.
QFont ReferenceFont() {
    QFont font(PainterCanvas::FontFamily());
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(kReferenceEmPixels);
    return font;
}

}  // namespace

PainterCanvas::PainterCanvas(QSize pixelSize, QSize layoutSize)
    : pixelSize_(pixelSize.expandedTo(QSize(1, 1))),
      layoutSize_(layoutSize.isEmpty() ? pixelSize_ : layoutSize),
      metricsDevice_(1, 1, QImage::Format_RGB32),
      font_(ReferenceFont()) {
    metricsDevice_.setDotsPerMeterX(3780);  // 96 dpi
    metricsDevice_.setDotsPerMeterY(3780);
}

void PainterCanvas::Clear() {
    Paint([this](QPainter& painter) { painter.fillRect(QRect(QPoint(0, 0), pixelSize_), Qt::white); });
    currentX_ = 0.0;
    currentY_ = 0.0;
}

void PainterCanvas::SetScale(double width, double height) {
    if (width > 0.0 && height > 0.0 && std::isfinite(width) && std::isfinite(height)) {
        scaleWidth_ = width;
        scaleHeight_ = height;
    }
}

QPointF PainterCanvas::ToPixels(double x, double y) const {
    return QPointF(x * pixelSize_.width() / scaleWidth_, y * pixelSize_.height() / scaleHeight_);
}

QSizeF PainterCanvas::FontScale() const {
    const QFontMetricsF metrics(font_, &metricsDevice_);
    const double em = fontPoints_ * kPixelsPerPoint;
    return QSizeF(ClassicAdvancePixels(fontPoints_) / metrics.horizontalAdvance(QLatin1Char('H')),
                  em / kReferenceEmPixels);
}

void PainterCanvas::Line(double x1, double y1, double x2, double y2, PaletteColour colour) {
    Paint([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(ThinPen(colour, style_));
        painter.drawLine(ToPixels(x1, y1), ToPixels(x2, y2));
    });
}

void PainterCanvas::Point(double x, double y, PaletteColour colour) {
    Paint([&](QPainter& painter) {
        const QPointF p = ToPixels(x, y);
        painter.fillRect(QRectF(p.x() - 0.5, p.y() - 0.5, 1.0, 1.0), ToQColor(colour));
    });
}

void PainterCanvas::Box(double x1, double y1, double x2, double y2, PaletteColour outline, bool filled,
                        PaletteColour fill) {
    Paint([&](QPainter& painter) {
        painter.setPen(ThinPen(outline, style_));
        painter.setBrush(filled ? QBrush(ToQColor(fill)) : QBrush(Qt::NoBrush));
        painter.drawRect(QRectF(ToPixels(x1, y1), ToPixels(x2, y2)).normalized());
    });
}

void PainterCanvas::Bar(double x1, double y1, double x2, double y2, PaletteColour colour) {
    Paint([&](QPainter& painter) {
        painter.fillRect(QRectF(ToPixels(x1, y1), ToPixels(x2, y2)).normalized(), ToQColor(colour));
    });
}

void PainterCanvas::Circle(double cx, double cy, double radius, PaletteColour colour) {
    Paint([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(ThinPen(colour, style_));
        painter.setBrush(Qt::NoBrush);
        const double r = radius * pixelSize_.width() / scaleWidth_;
        painter.drawEllipse(ToPixels(cx, cy), r, r);
    });
}

void PainterCanvas::Arc(double cx, double cy, double radius, double startRad, double endRad,
                        PaletteColour colour) {
    Paint([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(ThinPen(colour, style_));
        const double r = radius * pixelSize_.width() / scaleWidth_;
        const QPointF c = ToPixels(cx, cy);
        // Qt counts arcs anticlockwise in 1/16 degree, as the Canvas does.
        const double toSixteenths = 180.0 / std::numbers::pi * 16.0;
        painter.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r),
                        static_cast<int>(std::lround(startRad * toSixteenths)),
                        static_cast<int>(std::lround((endRad - startRad) * toSixteenths)));
    });
}

void PainterCanvas::SetFontSize(double points) {
    if (points > 0.0 && std::isfinite(points)) fontPoints_ = points;
}

namespace {

// The layouts place texts in columns of a fixed-pitch font, often by blanks
// inside one text ("  0 DEG" ... "  0 DEG" above two circles). On a picture
// wider than its layout each phrase (words joined by single blanks) starts
// in the cell it was laid out in, its letters at their own size; a run of
// two or more blanks only moves the next phrase along.
std::vector<std::pair<int, QString>> Phrases(const QString& text) {
    std::vector<std::pair<int, QString>> phrases;
    int start = -1;
    for (int i = 0; i <= text.size(); ++i) {
        const bool gap = i == text.size() || (text[i] == ' ' && (i + 1 == text.size() || text[i + 1] == ' '));
        if (gap && start >= 0) {
            phrases.emplace_back(start, text.mid(start, i - start));
            start = -1;
        } else if (!gap && start < 0 && text[i] != ' ') {
            start = i;
        }
    }
    return phrases;
}

}  // namespace

void PainterCanvas::Print(std::string_view text) {
    Paint([&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font_);
        painter.setPen(ToQColor(textColour_));
        const QFontMetricsF metrics(font_, &metricsDevice_);
        const QSizeF scale = FontScale();
        const QString line = ToQString(text);
        // One cell of the layout, in pixels of this picture.
        const double cellPixels = ClassicAdvancePixels(fontPoints_) * pixelSize_.width() / layoutSize_.width();
        painter.translate(ToPixels(currentX_, currentY_));
        if (pixelSize_.width() == layoutSize_.width()) {
            painter.scale(scale.width(), scale.height());
            painter.drawText(QPointF(0.0, metrics.ascent()), line);
            return;
        }
        for (const auto& [column, phrase] : Phrases(line)) {
            painter.save();
            painter.translate(column * cellPixels, 0.0);
            painter.scale(scale.width(), scale.height());
            painter.drawText(QPointF(0.0, metrics.ascent()), phrase);
            painter.restore();
        }
    });
    currentX_ = 0.0;
    currentY_ += TextHeight(text);
}

// Measured in pixels of the text's own size, counted in the user units of
// the layout picture (see the header).
double PainterCanvas::TextWidth(std::string_view text) const {
    const QFontMetricsF metrics(font_, &metricsDevice_);
    const double pixels = metrics.horizontalAdvance(ToQString(text)) * FontScale().width();
    return pixels * scaleWidth_ / layoutSize_.width();
}

double PainterCanvas::TextHeight(std::string_view) const {
    const QFontMetricsF metrics(font_, &metricsDevice_);
    const double pixels = metrics.height() * FontScale().height();
    return pixels * scaleHeight_ / layoutSize_.height();
}

}  // namespace elemira
