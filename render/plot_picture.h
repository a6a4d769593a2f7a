#pragma once
// A plot as a picture without a window: 600 x 400 pixels for the 640 x 400
// units of the plot picture, as the plot window first shows it, or larger
// (a maximised window, a picture file of a chosen size), or that many
// device-independent pixels times devicePixelRatio (printing).

#include <QImage>
#include <QSize>

#include <string>

#include "core/run_result.h"
#include "plots/picture_format.h"
#include "plots/plot_kind.h"
#include "plots/plot_source.h"
#include "render/picture_file.h"

namespace elemira {

inline constexpr QSize kPlotPicturePixels(kPlotPictureWidthPx, kPlotPictureHeightPx);

// The plot picture as large as fits into area (held between the smallest
// and largest picture sizes) with the plot's shape kept
// (a polar pattern stays round), its texts at their own size.
PictureGeometry PlotPictureGeometry(QSize area, double devicePixelRatio = 1.0);

// What DrawPlot draws, as a picture drawing; it reads the records the
// source names when it draws, so they must outlive it.
PictureDrawing PlotDrawing(PlotKind kind, const PlotSource& source);

QImage RenderPlotImage(PlotKind kind, const PlotSource& source, double devicePixelRatio = 1.0,
                       QSize area = kPlotPicturePixels);

// Saves the plot as a PNG or SVG picture as large as fits into area,
// through a temporary file and a rename. Drawing text needs a
// QGuiApplication; without one, or when the file cannot be written, fails
// with the message to show.
RunResult SavePlotPicture(PlotKind kind, const PlotSource& source, PictureFormat format, const std::string& path,
                          QSize area = kPlotPicturePixels);

}  // namespace elemira
