// elemira-cli basic DESIGN: gain, front-to-back ratio and input impedance of
// the design at its frequency, as the main window shows them after
// Calculate, Basic.
#include <iostream>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "app/main_window_texts.h"
#include "core/number_text.h"
#include "core/result_reliability.h"
#include "app/basic_calculation.h"

namespace elemira::cli {
namespace {

void PrintIfAny(const std::string& line) {
    if (!line.empty()) std::cout << line << '\n';
}

void PrintJson(const AppContext& ctx) {
    const Design& d = ctx.design;
    JsonWriter json;
    json.BeginObject()
        .Key("gain").Number(d.ResultGain)
        .Key("gain_unit").String(ctx.options.GainDisplay == 1 ? "dBi" : "dBd")
        .Key("fb").Number(d.ResultFB)
        .Key("zin_r").Number(d.ResultZinR)
        .Key("zin_x").Number(d.ResultZinX)
        .Key("model").String(d.ResultModel)
        .Key("segments");
    // "1" for the Classic model, the NEC-2 segment count with its sign blank,
    // "" when nothing was calculated.
    if (d.ResultSegments.find_first_not_of(' ') == std::string::npos)
        json.Null();
    else
        json.Integer(static_cast<long long>(LeadingNumber(d.ResultSegments)));
    json.Key("conductor").String(d.ResultConductor);
    json.Key("unreliable").Bool(UnreliableClassicResult(d));
    if (d.ResultModel == "Nec 2") json.Key("efficiency").Number(d.ResultEfficiency);
    json.EndObject();
    std::cout << json.Text() << '\n';
}

int RunBasic(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    if (!LoadCliContext(args, ctx, ui)) return 1;
    // A design file carries no results: start from none, so a failed run
    // cannot pass for a result.
    ctx.design.ResultGain = ctx.design.ResultFB = ctx.design.ResultZinR = ctx.design.ResultZinX = 0.0f;
    ctx.design.ResultModel = "NONE";
    ctx.design.ResultSegments.clear();
    ctx.design.ResultConductor.clear();
    BasicCalculation(ctx, ui);
    if (ui.failed) return 1;
    // A collapsed Classic result is still the model's answer: shown, with
    // the warning, and the run succeeds.
    if (UnreliableClassicResult(ctx.design))
        std::cerr << "elemira-cli basic: warning: " << UnreliableResultMessage(ctx.design.ResultZinR) << '\n';
    if (args.Has("--json")) {
        PrintJson(ctx);
        return 0;
    }
    MainWindowTexts texts;
    BuildMainWindowTexts(ctx, texts);
    PrintIfAny(texts.gain);
    PrintIfAny(texts.fb);
    PrintIfAny(texts.zin);
    PrintIfAny(texts.engine);
    PrintIfAny(texts.efficiency);
    PrintIfAny(texts.reliability);
    return 0;
}

const CliRegistration reg{{"basic",
                           "basic DESIGN [--precision single|double] [--gain dbd|dbi] [--engine classic|nec2] "
                           "[--segments N] [--conductor NAME] [--json]  gain, F/B and input impedance",
                           RunBasic, WithCommonOptions({}), {"--json"}}};

}  // namespace
}  // namespace elemira::cli
