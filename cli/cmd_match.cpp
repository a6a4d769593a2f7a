// elemira-cli match DESIGN --type TYPE: designs the matching network as the
// matcher's Calculate does, from the inputs given and, for those left out,
// the values the matcher proposes for the type. Exit 1, with the message on
// stderr, when the network cannot be designed.
#include <iostream>
#include <optional>

#include "app/main_window_texts.h"
#include "app/matcher_calculate.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_match.h"
#include "core/number_text.h"
#include "files/design_file.h"
#include "match/match_result_lines.h"

namespace elemira::cli {
namespace {

void NumberOrNull(JsonWriter& json, const char* key, std::optional<float> value) {
    json.Key(key);
    if (value)
        json.Number(*value);
    else
        json.Null();
}

void PrintJson(const Design& d, const MatcherCalculation& calc, const CliUi& ui, const std::string* file) {
    JsonWriter json;
    json.BeginObject().Key("match_type").String(d.MatchType).Key("status").Number(calc.outcome.result.MatchStatus);
    NumberOrNull(json, "suggested_reactance", calc.TargetReactance);
    json.Key("param1").Number(d.MatchParam1)
        .Key("param2").Number(d.MatchParam2)
        .Key("param3").Number(d.MatchArmDiameter())
        .Key("param4").Number(d.MatchParam4)
        .Key("param5").Number(d.MatchParam5)
        .Key("line_impedance").Number(d.LineImpedance)
        .Key("step_up_ratio").Number(d.StepUpRatio)
        .Key("section_z0").Number(d.MatchSectionZ0)
        .Key("zin_r").Number(d.ResultZinR)
        .Key("zin_x").Number(d.ResultZinX);
    if (!ui.shownMessages.empty()) json.Key("message").String(ui.shownMessages.back());
    if (file != nullptr) json.Key("file").String(*file);
    json.EndObject();
    std::cout << json.Text() << '\n';
}

void PrintText(MatchKind kind, const Design& d, const MatcherCalculation& calc) {
    std::cout << MatchLine(d) << '\n';
    const std::optional<float> suggestion = calc.DriverAdjusted ? std::nullopt : calc.TargetReactance;
    for (const MatchResultBlock& block : MatchResultBlocks(kind, d, calc.outcome.result.MatchStatus, suggestion))
        for (const std::string& line : block.lines) std::cout << line.substr(line.find_first_not_of(' ')) << '\n';
}

int RunMatch(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    CliArgs rest;
    const std::optional<std::string> output = OutputFile(args, rest);
    const auto type = args.Get("--type");
    if (!type) {
        std::cerr << "elemira-cli match: name the network with --type\n";
        return 2;
    }
    std::string problem;
    const std::optional<CliMatchRequest> request = ParseMatchRequest(*type, args, problem);
    if (!request) {
        std::cerr << "elemira-cli match: " << problem << '\n';
        return 2;
    }
    if (!LoadCliContext(rest, ctx, ui)) return 1;

    SetUpCliMatch(*request, ctx, ui);
    if (ui.failed) return 1;  // the design could not be calculated; its message is shown
    const MatcherCalculation calc = MatcherCalculate(ctx, ui, request->kind, request->autoAdjust);
    const bool designed = calc.outcome.Succeeded();
    // The design with its match, written before anything is printed, so the
    // JSON names the file only once it is there.
    const bool write = designed && !ui.failed && output && !output->empty();
    if (write && !WriteDesignFile(*output, ctx.design)) {
        std::cerr << "elemira-cli match: cannot write '" << *output << "'\n";
        return 1;
    }
    if (args.Has("--json"))
        PrintJson(ctx.design, calc, ui, write ? &*output : nullptr);
    else if (designed)
        PrintText(request->kind, ctx.design, calc);
    if (!designed) {
        if (ui.shownMessages.empty()) std::cerr << "elemira-cli match: the match could not be designed from these values\n";
        // Only the antenna's reactance stood in the way.
        if (calc.TargetReactance && !args.Has("--json"))
            std::cerr << "Suggested Antenna Reactance: " << TrimmedNumberText(*calc.TargetReactance)
                      << " ohms (--auto-adjust resonates the driven element to it)\n";
        return 1;
    }
    if (ui.failed) return 1;
    return 0;
}

const CliRegistration reg{
    {"match",
     "match DESIGN --type cap|ind|hairpin|folded|tee|gamma|omega|direct|teenoc|gammanoc [--line Z] "
     "[--arm-diam D] [--spacing S] [--c2 PF] [--auto-adjust] [--json] [-o OUT.yag]  design the matching network",
     RunMatch, WithCommonOptions({"--type", "--line", "--arm-diam", "--spacing", "--c2", "--output"}),
     {"--json", "--auto-adjust"}}};

}  // namespace
}  // namespace elemira::cli
