#pragma once
// Pictures as files: a drawing (the same commands that draw the picture on
// the screen) rendered at a chosen size as a PNG bitmap or an SVG drawing,
// and written through a temporary file and a rename.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

#include "core/canvas.h"
#include "core/run_result.h"
#include "plots/picture_format.h"

namespace elemira {

// Draws the whole picture, from a clear canvas.
using PictureDrawing = std::function<void(Canvas&)>;

// How large a picture is drawn. pixels: its size in device-independent
// pixels; layout: the size its texts were laid out for (they keep the pixel
// size they have there; empty means pixels); ratio: device pixels per pixel
// of a bitmap (an SVG is declared that many times its pixels).
struct PictureGeometry {
    QSize pixels;
    QSize layout;
    double ratio = 1.0;
};

// The largest picture of the shape of reference that fits into area, in
// whole pixels.
QSize FitPictureSize(QSize reference, QSize area);

QImage RenderPictureImage(const PictureDrawing& draw, const PictureGeometry& geometry);
QByteArray RenderPictureSvg(const PictureDrawing& draw, const PictureGeometry& geometry, const QString& title);

// Renders in the format asked for and writes the file. Fails with the
// message to show when Qt's GUI platform is missing (texts need it) or the
// file cannot be written.
RunResult SavePicture(const PictureDrawing& draw, const PictureGeometry& geometry, PictureFormat format,
                      const QString& title, const std::string& path);

}  // namespace elemira
