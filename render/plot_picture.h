#pragma once
// A plot as a picture without a window: 600 x 400 pixels for the 640 x 400
// units of the plot picture, as the plot window shows it, or that many
// device-independent pixels times devicePixelRatio (printing).

#include <QImage>

#include <string>

#include "core/run_result.h"
#include "plots/plot_kind.h"
#include "plots/plot_source.h"

namespace elemira {

QImage RenderPlotImage(PlotKind kind, const PlotSource& source, double devicePixelRatio = 1.0);

// Saves the plot as a PNG picture of 600 x 400 pixels through a temporary
// file and a rename. Drawing text needs a QGuiApplication; without one, or
// when the file cannot be written, fails with the message to show.
RunResult SavePlotPng(PlotKind kind, const PlotSource& source, const std::string& path);

}  // namespace elemira
