/*
 * Draws the tolerance histograms at the fixed plot picture size, either as an image at a given
 * device pixel ratio or as a PNG file.
 */
#include "render/tolerance_picture.h"

#include "plots/plot_kind.h"
#include "plots/tolerance_histograms.h"
#include "render/image_canvas.h"
#include "render/picture_file.h"

namespace elemira {

QImage RenderToleranceImage(const ToleranceSummary& summary, const std::string& title, double devicePixelRatio) {
    ImageCanvas canvas(QSize(kPlotPictureWidthPx, kPlotPictureHeightPx), devicePixelRatio);
    DrawToleranceHistograms(canvas, summary, title);
    return canvas.Image();
}

RunResult SaveTolerancePng(const ToleranceSummary& summary, const std::string& title, const std::string& path) {
    // The lambda captures summary and title by reference, which holds because SavePicture draws
    // before it returns; the empty layout means texts are laid out for the 1.0-ratio pixel size.
    return SavePicture([&](Canvas& canvas) { DrawToleranceHistograms(canvas, summary, title); },
                       PictureGeometry{QSize(kPlotPictureWidthPx, kPlotPictureHeightPx), QSize(), 1.0},
                       PictureFormat::Png, QString::fromStdString(title), path);
}

}  // namespace elemira
