// elemira-cli scale DESIGN --freq F --diam D [--method lawson|dl6wu] -o OUT:
// Toolbox, Scale without the window. The two answers are typed into the
// scale prompts as a user would; the scaled and recalculated design is saved
// as File, Save As would save it, under exactly the name given. The design
// file holds no match: --arm-diam and --spacing give the match's arm (or rod)
// diameter and spacing, which are scaled with the design as the matcher's are
// and printed.
#include <array>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <utility>

#include "app/design_commands.h"
#include "app/main_window_texts.h"
#include "app/scale_command.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_window_text.h"
#include "core/number_text.h"

namespace elemira::cli {
namespace {

struct MatchGiven {
    bool armDiameter = false;
    bool spacing = false;
};

void PrintJson(const Design& d, const std::string& file, MatchGiven match) {
    JsonWriter json;
    json.BeginObject().Key("file").String(file);
    const struct {
        const char* key;
        const std::array<float, kMaxElements + 1>& values;
    } arrays[] = {{"lengths", d.ElementLength}, {"spacings", d.ElementSpacing}, {"diameters", d.ElementDiameter}};
    for (const auto& a : arrays) {
        json.Key(a.key).BeginArray();
        for (int i = 1; i <= d.ElementCount; ++i) json.Number(a.values[i]);
        json.EndArray();
    }
    json.Key("gain").Number(d.ResultGain)
        .Key("fb").Number(d.ResultFB)
        .Key("zin_r").Number(d.ResultZinR)
        .Key("zin_x").Number(d.ResultZinX);
    if (match.armDiameter) json.Key("match_arm_diameter").Number(d.MatchParam3);
    if (match.spacing) json.Key("match_spacing").Number(d.MatchParam2);
    json.EndObject();
    std::cout << json.Text() << '\n';
}

void PrintText(const AppContext& ctx, MatchGiven match) {
    MainWindowTexts texts;
    BuildMainWindowTexts(ctx, texts);
    std::cout << texts.fileLine << '\n'
              << texts.lastSavedLine << '\n'
              << "Frequency:" << texts.frequency << ' ' << texts.mhz << '\n';
    PrintElementTable(ctx.design, texts, std::cout);
    PrintResultLines(texts, std::cout);
    if (match.armDiameter) std::cout << "Match arm diameter: " << TrimmedNumberText(ctx.design.MatchParam3) << " m\n";
    if (match.spacing) std::cout << "Match spacing: " << TrimmedNumberText(ctx.design.MatchParam2) << " m\n";
}

int RunScale(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    CliArgs rest;
    const std::optional<std::string> output = OutputFile(args, rest);
    const auto freq = args.Get("--freq");
    const auto diam = args.Get("--diam");
    if (!freq || !diam || freq->empty() || diam->empty()) {
        std::cerr << "elemira-cli: scale needs --freq MHZ and --diam METRES\n";
        return 2;
    }
    if (!output || output->empty()) {
        std::cerr << "elemira-cli: scale needs the file of the scaled design: -o FILE\n";
        return 2;
    }
    // Typed into the prompts as given, once each is known to be a number.
    std::optional<double> freqValue, diamValue, armValue, spacingValue;
    if (!CliNumber(args, "--freq", freqValue) || !CliNumber(args, "--diam", diamValue) ||
        !CliNumber(args, "--arm-diam", armValue) || !CliNumber(args, "--spacing", spacingValue))
        return 2;
    for (const auto& [flag, value] : {std::pair{"--arm-diam", armValue}, std::pair{"--spacing", spacingValue}}) {
        if (value && !(*value > 0.0 && *value < 1e30)) {
            std::cerr << "elemira-cli: scale " << flag << " must be a positive number of metres\n";
            return 2;
        }
    }
    const std::optional<int16_t> method = ChoiceFlag(args, "--method", "lawson", "dl6wu", -1);
    if (!method) return 2;
    if (!LoadCliContext(rest, ctx, ui)) return 1;
    if (*method >= 0) ctx.options.ScalingMethod = *method;
    const MatchGiven match{armValue.has_value(), spacingValue.has_value()};
    if (armValue) ctx.design.MatchParam3 = static_cast<float>(*armValue);
    if (spacingValue) ctx.design.MatchParam2 = static_cast<float>(*spacingValue);

    ui.inputAnswers = {*freq, *diam};
    const bool scaled = ScaleDesign(ctx, ui);
    if (ui.failed) return 1;
    if (!scaled) {
        // The prompts take -9999 for Cancel.
        std::cerr << "elemira-cli: the scale prompts read the answers as Cancel; nothing was scaled\n";
        return 1;
    }
    // The design takes the full path, as from the save dialog; the FILE line shows it.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(*output, ec);
    if (!SaveDesignTo(ctx, ui, ec ? *output : absolute.lexically_normal().string())) return 1;
    if (ui.failed || ctx.design.Unsaved) return 1;

    if (args.Has("--json"))
        PrintJson(ctx.design, *output, match);
    else
        PrintText(ctx, match);
    return 0;
}

const CliRegistration reg{{"scale",
                           "scale DESIGN --freq F --diam D [--method lawson|dl6wu] [--arm-diam D] [--spacing S] "
                           "-o OUT.yag [--json]  the design moved to a new frequency and element diameter, "
                           "recalculated and saved, with the match's arm diameter and spacing scaled alike",
                           RunScale,
                           WithCommonOptions({"--freq", "--diam", "--method", "--arm-diam", "--spacing", "--output"}),
                           {"--json"}}};

}  // namespace
}  // namespace elemira::cli
