#pragma once
// What the plotting subcommands do after their command ran: report a
// picture that could not be saved and write the --csv export of the plot
// shown.
//
// Picture options of the plotting subcommands:
//   --png FILE        the plot as a PNG bitmap
//   --svg FILE        the plot as an SVG drawing
//   --size WxH        picture size in pixels (600x400 when absent); the plot
//                     keeps its shape and fills as much of it as it can

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "app/plot_commands.h"

namespace elemira::cli {

// The --size of a picture in pixels, {600, 400} when absent. Nothing, after
// a message on stderr, when the value is not two whole numbers joined by x
// within 600x400 to 6000x4000 (a usage error: the command exits 2).
std::optional<std::pair<int, int>> PictureSize(const CliArgs& args);

// Saves a plot as PNG or SVG through the picture module beside the program,
// which is loaded only now: runs without a picture never load Qt.
RunResult SavePlotPicture(PlotKind kind, const PlotSource& source, PictureFormat format, const std::string& path,
                          std::pair<int, int> sizePx);

// The presenter of the plotting subcommands: saves the plot to --png and
// --svg at --size (check that with PictureSize first).
ImagePlotPresenter PicturePresenter(const CliArgs& args);

// 0 when the pictures (if asked for) were saved and the CSV (if asked for)
// written; otherwise the message on stderr and 1.
int FinishPlotOutputs(const CliArgs& args, const AppContext& ctx, const ImagePlotPresenter& plots, PlotKind kind);

}  // namespace elemira::cli
