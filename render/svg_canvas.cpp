#include "render/svg_canvas.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace elemira {

SvgCanvas::SvgCanvas(QSize pixelSize, QSize layoutSize, const QString& title, double zoom)
    : PainterCanvas(pixelSize, layoutSize), buffer_(&bytes_) {
    const double scale = std::isfinite(zoom) ? std::max(1.0, zoom) : 1.0;
    generator_.setOutputDevice(&buffer_);
    generator_.setSize((QSizeF(PixelSize()) * scale).toSize());
    generator_.setViewBox(QRect(QPoint(0, 0), PixelSize()));
    // Lengths in the file are the screen's pixels, as the image canvas's.
    generator_.setResolution(96);
    generator_.setTitle(title);
    generator_.setDescription(QStringLiteral("Elemira 5.0"));
    painter_.begin(&generator_);
    Clear();
}

SvgCanvas::~SvgCanvas() {
    if (painter_.isActive()) painter_.end();
}

void SvgCanvas::Paint(const std::function<void(QPainter&)>& draw) {
    if (!painter_.isActive()) return;
    // One painter writes the whole document; each stroke starts from its
    // plain settings, as on a fresh painter.
    painter_.save();
    draw(painter_);
    painter_.restore();
}

QByteArray SvgCanvas::Finish() {
    if (painter_.isActive()) painter_.end();
    // Where Liberation Mono is missing, a document shows the texts in the
    // face it was made to match, or at least in a fixed-pitch one, so the
    // columns of the layout stay aligned.
    QString text = QString::fromUtf8(bytes_);
    text.replace("font-family=\"" + FontFamily() + "\"", "font-family=\"" + FontFamily() + ", Courier New, monospace\"");
    // Qt gives the size in millimetres, which renderers turn back into
    // pixels at 90 or at 96 per inch; in pixels it is the same everywhere.
    static const QRegularExpression size(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    text.replace(size, QStringLiteral("<svg width=\"%1\" height=\"%2\"")
                           .arg(generator_.size().width())
                           .arg(generator_.size().height()));
    return text.toUtf8();
}

}  // namespace elemira
