#pragma once
// What the plotting subcommands do after their command ran: report a PNG
// that could not be saved and write the --csv export of the plot shown.

#include "cli/cli_command.h"
#include "app/plot_commands.h"

namespace elemira::cli {

// Saves a plot as PNG through the picture module beside the program, which
// is loaded only now: runs without a picture never load Qt.
RunResult SavePlotPicture(PlotKind kind, const PlotSource& source, const std::string& path);

// The presenter of the plotting subcommands: saves the plot to --png.
ImagePlotPresenter PicturePresenter(const CliArgs& args);

// 0 when the picture (if asked for) was saved and the CSV (if asked for)
// written; otherwise the message on stderr and 1.
int FinishPlotOutputs(const CliArgs& args, const AppContext& ctx, const ImagePlotPresenter& plots, PlotKind kind);

}  // namespace elemira::cli
