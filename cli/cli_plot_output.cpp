#include "cli/cli_plot_output.h"


#include <iostream>

#include "cli/picture_module_loader.h"
#include "core/program_dir.h"
#include "plots/csv_export.h"
#include "render/picture_module.h"

namespace elemira::cli {

namespace {

// A whole number of at most five digits, the whole text.
std::optional<int> WholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::optional<std::pair<int, int>> PictureSize(const CliArgs& args) {
    const auto size = args.Get("--size");
    if (!size) return std::pair{kMinPicturePixelsWide, kMinPicturePixelsHigh};
    const std::size_t x = size->find_first_of("xX");
    if (x != std::string::npos) {
        const auto width = WholeNumber(size->substr(0, x));
        const auto height = WholeNumber(size->substr(x + 1));
        if (width && height && *width >= kMinPicturePixelsWide && *width <= kMaxPicturePixelsWide &&
            *height >= kMinPicturePixelsHigh && *height <= kMaxPicturePixelsHigh)
            return std::pair{*width, *height};
    }
    std::cerr << "elemira-cli: --size takes WIDTHxHEIGHT in pixels, from " << kMinPicturePixelsWide << 'x'
              << kMinPicturePixelsHigh << " to " << kMaxPicturePixelsWide << 'x' << kMaxPicturePixelsHigh << '\n';
    return std::nullopt;
}

RunResult SavePlotPicture(PlotKind kind, const PlotSource& source, PictureFormat format, const std::string& path,
                          std::pair<int, int> sizePx) {
    std::string why;
    const auto save = reinterpret_cast<SavePlotPictureFunction>(PictureModuleSymbol(kSavePlotPictureSymbol, why));
    if (save == nullptr) return RunResult::Fail(why);
    char message[512] = {};
    if (save(static_cast<int>(kind), static_cast<int>(format), sizePx.first, sizePx.second, &source.design,
             &source.options, &source.series, source.references.data(), source.references.size(), path.c_str(), message,
             sizeof message) != 0)
        return RunResult::Ok();
    return RunResult::Fail(message);
}

ImagePlotPresenter PicturePresenter(const CliArgs& args) {
    const std::pair<int, int> size =
        PictureSize(args).value_or(std::pair{kMinPicturePixelsWide, kMinPicturePixelsHigh});
    ImagePlotPresenter plots([size](PlotKind kind, const PlotSource& source, PictureFormat format,
                                    const std::string& path) { return SavePlotPicture(kind, source, format, path, size); });
    if (auto png = args.Get("--png")) plots.pictures.push_back({PictureFormat::Png, *png});
    if (auto svg = args.Get("--svg")) plots.pictures.push_back({PictureFormat::Svg, *svg});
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
