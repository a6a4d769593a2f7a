#pragma once
// The tolerance histograms as a picture without a window: 600 x 400 pixels
// for the 640 x 400 units they are drawn in, as the tolerance window shows
// them.

#include <QImage>

#include <string>

#include "core/run_result.h"
#include "core/tolerance_summary.h"

namespace elemira {

QImage RenderToleranceImage(const ToleranceSummary& summary, const std::string& title, double devicePixelRatio = 1.0);

// Saves the picture as PNG through a temporary file and a rename. Needs a
// QGuiApplication; without one, or when the file cannot be written, fails
// with the message to show.
RunResult SaveTolerancePng(const ToleranceSummary& summary, const std::string& title, const std::string& path);

}  // namespace elemira
