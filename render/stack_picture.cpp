/*
 * Draws the stacking plot at the fixed plot picture size, either as an image at a given device
 * pixel ratio or as a PNG file through SavePicture.
 */
#include "render/stack_picture.h"

#include "plots/plot_kind.h"
#include "plots/stack_plot.h"
#include "render/image_canvas.h"
#include "render/picture_file.h"

namespace elemira {

QImage RenderStackImage(const StackResult& result, const std::string& title, double devicePixelRatio) {
    ImageCanvas canvas(QSize(kPlotPictureWidthPx, kPlotPictureHeightPx), devicePixelRatio);
    DrawStackPlot(canvas, result, title);
    return canvas.Image();
}

RunResult SaveStackPng(const StackResult& result, const std::string& title, const std::string& path) {
    // The reference capture holds because SavePicture runs the drawing before it returns; the
    // empty layout lays texts out for the pixel size itself.
    return SavePicture([&](Canvas& canvas) { DrawStackPlot(canvas, result, title); },
                       PictureGeometry{QSize(kPlotPictureWidthPx, kPlotPictureHeightPx), QSize(), 1.0},
                       PictureFormat::Png, QString::fromStdString(title), path);
}

}  // namespace elemira
