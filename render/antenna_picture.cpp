#include "render/antenna_picture.h"

#include "plots/antenna_drawing.h"
#include "render/picture_file.h"

namespace elemira {

namespace {

const QSize kAntennaPixels(kAntennaPictureWidthPx, kAntennaPictureHeightPx);

// The drawing keeps its own copy of the design: a picture may be drawn
// again later (a resized window), after the caller's record has changed.
PictureDrawing AntennaDrawingOf(const Design& design, int focusedElement) {
    return [design, focusedElement](Canvas& canvas) {
        DrawAntenna(canvas, design, focusedElement, kAntennaPictureWidthPx, kAntennaPictureHeightPx);
    };
}

}  // namespace

QImage RenderAntennaImage(const Design& design, int focusedElement, double devicePixelRatio) {
    return RenderPictureImage(AntennaDrawingOf(design, focusedElement),
                              PictureGeometry{kAntennaPixels, kAntennaPixels, devicePixelRatio});
}

RunResult SaveAntennaPng(const Design& design, const std::string& path) {
    return SavePicture(AntennaDrawingOf(design, 0), PictureGeometry{kAntennaPixels, kAntennaPixels, 1.0},
                       PictureFormat::Png, QString::fromStdString(design.Title), path);
}

}  // namespace elemira
