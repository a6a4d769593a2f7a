#include "cli/cli_compare.h"

#include <filesystem>
#include <iostream>

namespace elemira::cli {

bool UsableCompareFlag(const CliArgs& args) {
    const auto name = args.Get("--compare");
    if (!name || !name->empty()) return true;
    std::cerr << "elemira-cli: --compare needs the name of a design file\n";
    return false;
}

bool LoadComparison(const CliArgs& args, CliComparison& comparison) {
    const auto name = args.Get("--compare");
    if (!name) return true;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*name, ec)) {
        std::cerr << "elemira-cli: no design file '" << *name << "' to compare with\n";
        return false;
    }
    ComparedDesignFile file = ReadComparedDesign(*name);
    if (!file.design) {
        std::cerr << "elemira-cli: " << file.message << '\n';
        return false;
    }
    const auto absolute = std::filesystem::absolute(*name, ec);
    file.design->FilePath = ec ? *name : absolute.lexically_normal().string();
    comparison.other = std::move(file.design);
    return true;
}

void CompareWhenShown(ImagePlotPresenter& plots, CliComparison& comparison, UserInterface& ui) {
    if (!comparison.other) return;
    plots.referencesFor = [&comparison, &ui](PlotKind kind, AppContext& ctx) -> std::optional<std::vector<PlotReference>> {
        comparison.run = RunForComparison(ctx, ui, kind, *comparison.other);
        if (!comparison.run->ok) return std::nullopt;
        return std::vector<PlotReference>{
            {ComparedDesignLabel(comparison.run->design), comparison.run->series, ctx.options, kComparedDesignColour}};
    };
}

}  // namespace elemira::cli
