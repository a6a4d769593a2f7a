/*
 * Turns a picture drawing into pixels or SVG text and then into a file. FitPictureSize chooses the
 * size, and each render function runs the drawing once on a new image or SVG canvas built from the
 * geometry. SavePicture picks the render by format and hands the bytes to WriteTextFile. Text
 * drawing needs a QGuiApplication, so that is checked first.
 */
#include "render/picture_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>

#include "core/text_file_writer.h"
#include "render/image_canvas.h"
#include "render/svg_canvas.h"

namespace elemira {

QSize FitPictureSize(QSize reference, QSize area) {
    // With an empty reference there is no shape to keep, so the area itself is used, never smaller
    // than 1 x 1.
    if (reference.isEmpty()) return area.expandedTo(QSize(1, 1));
    // For example, reference 600 x 400 into area 1200 x 1000 is limited by width (factor 2, not
    // 2.5), giving 1200 x 800.
    return reference.scaled(area.expandedTo(QSize(1, 1)), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

QImage RenderPictureImage(const PictureDrawing& draw, const PictureGeometry& geometry) {
    ImageCanvas canvas(geometry.pixels, geometry.ratio, geometry.layout);
    draw(canvas);
    return canvas.Image();
}

QByteArray RenderPictureSvg(const PictureDrawing& draw, const PictureGeometry& geometry, const QString& title) {
    SvgCanvas canvas(geometry.pixels, geometry.layout, title, geometry.ratio);
    draw(canvas);
    return canvas.Finish();
}

RunResult SavePicture(const PictureDrawing& draw, const PictureGeometry& geometry, PictureFormat format,
                      const QString& title, const std::string& path) {
    // qobject_cast rejects a plain QCoreApplication, not only a missing instance.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return RunResult::Fail("The picture cannot be drawn: the program runs without the Qt GUI platform");
    QByteArray bytes;
    if (format == PictureFormat::Svg) {
        bytes = RenderPictureSvg(draw, geometry, title);
    } else {
        const QImage image = RenderPictureImage(draw, geometry);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // A failed PNG encode empties the bytes, so it is reported below as a write failure.
        if (!image.save(&buffer, "PNG")) bytes.clear();
    }
    if (bytes.isEmpty() ||
        !WriteTextFile(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return RunResult::Fail("The file " + path + " could not be written");
    return RunResult::Ok();
}

}  // namespace elemira
