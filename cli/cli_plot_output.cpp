#include "cli/cli_plot_output.h"

#include <dlfcn.h>

#include <iostream>

#include "core/program_dir.h"
#include "plots/csv_export.h"
#include "render/picture_module.h"

namespace elemira::cli {

RunResult SavePlotPicture(PlotKind kind, const PlotSource& source, const std::string& path) {
    // Loaded once and kept: a process draws at most a few pictures.
    static void* module = dlopen((ExecutableDir() + kPictureModuleFile).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* why = dlerror();
        return RunResult::Fail(std::string("The picture module cannot be loaded: ") + (why ? why : kPictureModuleFile));
    }
    const auto save = reinterpret_cast<SavePlotPngFunction>(dlsym(module, kSavePlotPngSymbol));
    if (save == nullptr) return RunResult::Fail(std::string("The picture module has no ") + kSavePlotPngSymbol);
    char message[512] = {};
    if (save(static_cast<int>(kind), &source.design, &source.options, &source.series, path.c_str(), message,
             sizeof message) != 0)
        return RunResult::Ok();
    return RunResult::Fail(message);
}

ImagePlotPresenter PicturePresenter(const CliArgs& args) {
    ImagePlotPresenter plots(SavePlotPicture);
    plots.pngPath = args.Get("--png").value_or("");
    return plots;
}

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
