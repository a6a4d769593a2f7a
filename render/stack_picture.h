#pragma once
// The stacking picture without a window: 600 x 400 pixels for the 640 x 400
// units it is drawn in, as the stacking window shows it.

#include <QImage>

#include <string>

#include "core/run_result.h"
#include "core/stack_result.h"

namespace elemira {

QImage RenderStackImage(const StackResult& result, const std::string& title, double devicePixelRatio = 1.0);

// Saves the picture as PNG through a temporary file and a rename. Needs a
// QGuiApplication; without one, or when the file cannot be written, fails
// with the message to show.
RunResult SaveStackPng(const StackResult& result, const std::string& title, const std::string& path);

}  // namespace elemira
