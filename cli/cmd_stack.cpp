// elemira-cli stack DESIGN --count 2|4 [--layout vertical|horizontal|box]
// [--distance M] [--engine nec2] [--json] [--png FILE]: Calculate, Stacking
// without the window. DL6WU's distance per plane from the beam's own -3 dB
// beamwidths, then the stack computed by NEC-2 at that distance (or at
// --distance) and from 0.5 to 1.5 times it. Two beams stand one above the
// other unless --layout says otherwise; four stand in a box.
#include <cmath>
#include <iostream>
#include <optional>

#include "app/stack_command.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/picture_module_loader.h"
#include "core/number_text.h"
#include "render/stack_picture_module.h"

namespace elemira::cli {
namespace {

RunResult SaveStackPicture(const StackResult& result, const std::string& title, const std::string& path) {
    std::string why;
    const auto save = reinterpret_cast<SaveStackPngFunction>(PictureModuleSymbol(kSaveStackPngSymbol, why));
    if (save == nullptr) return RunResult::Fail(why);
    char message[512] = {};
    if (save(&result, title.c_str(), path.c_str(), message, sizeof message) != 0) return RunResult::Ok();
    return RunResult::Fail(message);
}

// Levels relative to the forward gain in dB (0 forward, -60 the floor), to
// the 0.01 dB nec2c gives its gains in.
void JsonCut(JsonWriter& json, const char* key, const std::array<float, 251>& levels) {
    json.Key(key).BeginArray();
    for (int j = 0; j < kPatternPoints; ++j) json.Number(std::round((levels[j] - 60.0) * 100.0) / 100.0 + 0.0);
    json.EndArray();
}

// A distance DL6WU's rule could not give is null.
void JsonDistance(JsonWriter& json, const char* key, float metres) {
    json.Key(key);
    if (metres > 0.0f)
        json.Number(metres);
    else
        json.Null();
}

void PrintJson(const StackResult& r) {
    JsonWriter json;
    json.BeginObject()
        .Key("count").Integer(r.count)
        .Key("layout").String(StackLayoutWord(r.layout))
        .Key("beamwidth_e").Number(r.beamwidthEDeg)
        .Key("beamwidth_h").Number(r.beamwidthHDeg);
    JsonDistance(json, "distance_e", r.distanceEM);
    JsonDistance(json, "distance_h", r.distanceHM);
    json.Key("distance").Number(r.distanceM);
    if (r.layout == StackLayout::Box) json.Key("distance_side").Number(r.sideDistanceM);
    json.Key("gain_single").Number(r.gainSingle)
        .Key("gain_stack").Number(r.gainStack)
        .Key("fb_stack").Number(r.fbStack)
        .Key("gain_unit").String(r.gainDbi ? "dBi" : "dBd")
        .Key("curve").BeginArray();
    for (const StackCurvePoint& p : r.curve) {
        json.BeginObject().Key("distance").Number(p.distanceM).Key("gain");
        if (p.computed)
            json.Number(p.gain);
        else
            json.Null();
        json.EndObject();
    }
    json.EndArray();
    JsonCut(json, "pattern_e", r.stackE);
    JsonCut(json, "pattern_h", r.stackH);
    json.EndObject();
    std::cout << json.Text() << '\n';
}

int RunStackCommand(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    StackRequest request;
    const auto count = args.Get("--count");
    if (!count) {
        std::cerr << "elemira-cli: stack needs --count 2 or --count 4\n";
        return 2;
    }
    if (*count != "2" && *count != "4") {
        std::cerr << "elemira-cli: --count must be 2 or 4, not '" << *count << "'\n";
        return 2;
    }
    request.count = *count == "2" ? 2 : 4;
    request.layout = request.count == 4 ? StackLayout::Box : StackLayout::Vertical;
    if (const auto layout = args.Get("--layout")) {
        const auto chosen = StackLayoutFromWord(*layout);
        if (!chosen) {
            std::cerr << "elemira-cli: --layout must be vertical, horizontal or box, not '" << *layout << "'\n";
            return 2;
        }
        request.layout = *chosen;
    }
    std::optional<double> distance;
    if (!CliNumber(args, "--distance", distance)) return 2;
    if (distance) {
        if (!(*distance > 0.0)) {
            std::cerr << "elemira-cli: --distance must be more than 0 m\n";
            return 2;
        }
        request.distanceM = static_cast<float>(*distance);
    }
    // The stack is a NEC-2 calculation: the Classic model holds one boom.
    if (const auto engine = args.Get("--engine"); engine && *engine != "nec2") {
        std::cerr << "elemira-cli: stack computes with --engine nec2 only: the Classic model holds one beam\n";
        return 2;
    }
    if (!LoadCliContext(args, ctx, ui)) return 1;

    const StackOutcome outcome = RunStack(ctx, ui, request);
    if (!outcome.status) {
        if (!outcome.shown) std::cerr << "elemira-cli: " << outcome.status.message << '\n';
        return 1;
    }
    const StackResult& r = outcome.result;
    int status = 0;
    if (const auto png = args.Get("--png")) {
        if (const RunResult saved = SaveStackPicture(r, ctx.design.Title, *png); !saved) {
            std::cerr << "elemira-cli: " << saved.message << '\n';
            status = 1;
        }
    }
    if (args.Has("--json")) {
        PrintJson(r);
        return status;
    }
    for (const std::string& line : StackSummaryLines(r)) std::cout << line << '\n';
    std::cout << "Distance (m)  Gain (" << (r.gainDbi ? "dBi" : "dBd") << ")\n";
    for (const StackCurvePoint& p : r.curve)
        std::cout << PadRight(FormatMask(p.distanceM, "0.000"), 14) << (p.computed ? FormatMask(p.gain, "#0.00") : "-")
                  << '\n';
    return status;
}

const CliRegistration reg{{"stack",
                           "stack DESIGN --count 2|4 [--layout vertical|horizontal|box] [--distance M] "
                           "[--engine nec2] [--json] [--png FILE]  DL6WU stacking distance and the stack by NEC-2",
                           RunStackCommand, WithCommonOptions({"--count", "--layout", "--distance", "--png"}),
                           {"--json"}}};

}  // namespace
}  // namespace elemira::cli
