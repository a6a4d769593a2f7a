#pragma once
// Edit, Copy of the plot window and the matcher's diagram: the picture goes
// on the clipboard as an image, for pasting into a document.

#include <QImage>

#include "render/image_canvas.h"

namespace elemira {

// Replaces the clipboard's contents with a copy of the picture at its full
// pixel size. Nothing happens for an empty picture.
void CopyPictureToClipboard(const QImage& picture);
void CopyPictureToClipboard(const ImageCanvas& picture);

}  // namespace elemira
