#include "render/stack_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include "core/text_file_writer.h"
#include "plots/plot_kind.h"
#include "plots/stack_plot.h"
#include "render/image_canvas.h"

namespace elemira {

QImage RenderStackImage(const StackResult& result, const std::string& title, double devicePixelRatio) {
    ImageCanvas canvas(QSize(kPlotPictureWidthPx, kPlotPictureHeightPx), devicePixelRatio);
    DrawStackPlot(canvas, result, title);
    return canvas.Image();
}

RunResult SaveStackPng(const StackResult& result, const std::string& title, const std::string& path) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return RunResult::Fail("The picture cannot be drawn: the program runs without the Qt GUI platform");
    const QImage image = RenderStackImage(result, title);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") ||
        !WriteTextFile(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return RunResult::Fail("The file " + path + " could not be written");
    return RunResult::Ok();
}

}  // namespace elemira
