#include "render/plot_picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

#include "core/text_file_writer.h"
#include "render/image_canvas.h"

namespace elemira {

QImage RenderPlotImage(PlotKind kind, const PlotSource& source, double devicePixelRatio) {
    ImageCanvas canvas(QSize(kPlotPictureWidthPx, kPlotPictureHeightPx), devicePixelRatio);
    canvas.SetScale(kPlotWidthUnits, kPlotHeightUnits);
    canvas.SetFontSize(8.0);
    canvas.SetTextColour(PaletteColour::Black);
    DrawPlot(canvas, kind, source);
    return canvas.Image();
}

RunResult SavePlotPng(PlotKind kind, const PlotSource& source, const std::string& path) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return RunResult::Fail("The plot cannot be drawn: the program runs without the Qt GUI platform");
    const QImage image = RenderPlotImage(kind, source);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG") ||
        !WriteTextFile(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        return RunResult::Fail("The file " + path + " could not be written");
    return RunResult::Ok();
}

}  // namespace elemira
