#include "cli/cli_plot_output.h"

#include <iostream>

#include "plots/csv_export.h"

namespace elemira::cli {

int FinishPlotOutputs(const CliArgs& args, const AppContext& ctx, const ImagePlotPresenter& plots, PlotKind kind) {
    if (!plots.saved) {
        std::cerr << plots.saved.message << '\n';
        return 1;
    }
    if (auto csv = args.Get("--csv")) {
        const RunResult exported = ExportPlotCsv(ctx, PlotTag(kind), *csv);
        if (!exported) {
            std::cerr << exported.message << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace elemira::cli
