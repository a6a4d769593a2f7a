#include "render/image_canvas.h"

#include <algorithm>

namespace elemira {

ImageCanvas::ImageCanvas(QSize pixelSize, qreal devicePixelRatio, QSize layoutSize)
    : PainterCanvas(pixelSize, layoutSize) {
    const qreal ratio = std::max<qreal>(1.0, devicePixelRatio);
    image_ = QImage(PixelSize() * ratio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    // Fix the image's resolution, so that font sizes do not follow a screen.
    image_.setDotsPerMeterX(3780);  // 96 dpi
    image_.setDotsPerMeterY(3780);
    Clear();
}

void ImageCanvas::Paint(const std::function<void(QPainter&)>& draw) {
    QPainter painter(&image_);
    draw(painter);
}

}  // namespace elemira
