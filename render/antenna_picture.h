#pragma once
// The antenna drawn to scale as a picture without a window, for the
// command line's show --png.

#include <QImage>

#include <string>

#include "core/design.h"
#include "core/run_result.h"

namespace elemira {

// The drawing of plots/antenna_drawing.h on kAntennaPictureWidthPx x
// kAntennaPictureHeightPx pixels, one user unit a pixel. focusedElement is
// highlighted (0 for none).
QImage RenderAntennaImage(const Design& design, int focusedElement = 0, double devicePixelRatio = 1.0);

// Saves that picture as PNG through a temporary file and a rename; fails
// with the message to show without a QGuiApplication or when the file
// cannot be written.
RunResult SaveAntennaPng(const Design& design, const std::string& path);

}  // namespace elemira
