/*
 * Fits the plot picture into a requested area and wraps DrawPlot as a drawing that first clears
 * the canvas and sets the plot's units, font and text colour. The layout is always
 * kPlotPicturePixels, so texts keep the size they have in the default picture.
 */
#include "render/plot_picture.h"

#include "plots/picture_format.h"

namespace elemira {

PictureGeometry PlotPictureGeometry(QSize area, double devicePixelRatio) {
    // The area is clamped to the smallest and largest sizes first, and then fitted to the plot's
    // shape.
    const QSize bounded = area.expandedTo(QSize(kMinPicturePixelsWide, kMinPicturePixelsHigh))
                              .boundedTo(QSize(kMaxPicturePixelsWide, kMaxPicturePixelsHigh));
    return {FitPictureSize(kPlotPicturePixels, bounded), kPlotPicturePixels, devicePixelRatio};
}

PictureDrawing PlotDrawing(PlotKind kind, const PlotSource& source) {
    // kind and source are captured by value, so the lambda holds its own PlotSource.
    return [kind, source](Canvas& canvas) {
        canvas.Clear();
        canvas.SetScale(kPlotWidthUnits, kPlotHeightUnits);
        canvas.SetFontSize(8.0);
        canvas.SetTextColour(PaletteColour::Black);
        DrawPlot(canvas, kind, source);
    };
}

QImage RenderPlotImage(PlotKind kind, const PlotSource& source, double devicePixelRatio, QSize area) {
    return RenderPictureImage(PlotDrawing(kind, source), PlotPictureGeometry(area, devicePixelRatio));
}

RunResult SavePlotPicture(PlotKind kind, const PlotSource& source, PictureFormat format, const std::string& path,
                          QSize area) {
    // No ratio is passed, so saved files use 1.0; the trimmed caption becomes the SVG title.
    return SavePicture(PlotDrawing(kind, source), PlotPictureGeometry(area), format,
                       QString::fromStdString(PlotCaption(kind)).trimmed(), path);
}

}  // namespace elemira
