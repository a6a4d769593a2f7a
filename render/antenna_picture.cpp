#include "render/antenna_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include "core/text_file_writer.h"
#include "plots/antenna_drawing.h"
#include "render/image_canvas.h"

namespace elemira {

QImage RenderAntennaImage(const Design& design, int focusedElement, double devicePixelRatio) {
    const QSize size(kAntennaPictureWidthPx, kAntennaPictureHeightPx);
    ImageCanvas canvas(size, devicePixelRatio);
    DrawAntenna(canvas, design, focusedElement, size.width(), size.height());
    return canvas.Image();
}

RunResult SaveAntennaPng(const Design& design, const std::string& path) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return RunResult::Fail("The antenna cannot be drawn: the program runs without the Qt GUI platform");
    const QImage image = RenderAntennaImage(design);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") ||
        !WriteTextFile(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return RunResult::Fail("The file " + path + " could not be written");
    return RunResult::Ok();
}

}  // namespace elemira
