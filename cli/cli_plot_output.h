#pragma once
// What the plotting subcommands do after their command ran: report a PNG
// that could not be saved and write the --csv export of the plot shown.

#include "cli/cli_command.h"
#include "ui/plot_window.h"

namespace elemira::cli {

// 0 when the picture (if asked for) was saved and the CSV (if asked for)
// written; otherwise the message on stderr and 1.
int FinishPlotOutputs(const CliArgs& args, const AppContext& ctx, const ImagePlotPresenter& plots, PlotKind kind);

}  // namespace elemira::cli
