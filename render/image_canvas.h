#pragma once
// A canvas that paints on a QImage kept between repaints (shown by
// ui/picture_widget.h, saved as PNG by render/picture_file.h). The image is
// made devicePixelRatio times larger than the picture's pixels, so that it
// stays sharp on high-DPI screens and on paper. Drawing: see
// render/painter_canvas.h.

#include <QImage>

#include "render/painter_canvas.h"

namespace elemira {

class ImageCanvas : public PainterCanvas {
public:
    // pixelSize: the picture in device-independent pixels; layoutSize: the
    // picture its text layout was made for (empty: pixelSize).
    explicit ImageCanvas(QSize pixelSize = QSize(600, 400), qreal devicePixelRatio = 1.0,
                         QSize layoutSize = QSize());

    const QImage& Image() const { return image_; }

protected:
    void Paint(const std::function<void(QPainter&)>& draw) override;

private:
    QImage image_;
};

}  // namespace elemira
