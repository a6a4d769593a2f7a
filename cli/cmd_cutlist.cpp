// elemira-cli cutlist DESIGN [--units m|mm|in] [--boom D --boom-method
// nbs|dl6wu] [--overhang M] [--gap M] [--json|--csv FILE]: what to cut and
// where to drill, in the builder's unit. The flags' lengths are in metres
// as everywhere on the command line; the list itself is in --units (metres
// when absent), and its JSON says which.
#include <iostream>
#include <optional>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "core/text_file_writer.h"
#include "tools/boom_correction.h"
#include "tools/cut_list_text.h"

namespace elemira::cli {
namespace {

void PrintJson(const CutList& list) {
    JsonWriter json;
    json.BeginObject().Key("units").String(UnitSymbol(list.unit)).Key("elements").BeginArray();
    for (const CutListElement& e : list.elements) {
        json.BeginObject().Key("name").String(e.name).Key("cut_length").Number(e.cutLength).Key("half_length");
        if (e.split)
            json.Number(e.halfLength);
        else
            json.Null();
        json.Key("diameter").Number(e.diameter).Key("position").Number(e.position).EndObject();
    }
    json.EndArray().Key("boom_length").Number(list.boomLength).Key("material").BeginArray();
    for (const CutListMaterial& rod : list.material)
        json.BeginObject()
            .Key("diameter").Number(rod.diameter)
            .Key("total_length").Number(rod.totalLength)
            .Key("pieces").Integer(rod.pieces)
            .EndObject();
    json.EndArray().Key("boom_correction").Number(list.boomCorrection).EndObject();
    std::cout << json.Text() << '\n';
}

// --overhang and --gap in metres; 0 when absent.
bool LengthFlag(const CliArgs& args, const std::string& flag, float& metres) {
    std::optional<double> value;
    if (!CliNumber(args, flag, value)) return false;
    metres = value ? static_cast<float>(*value) : 0.0f;
    return true;
}

int RunCutList(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    LengthUnit unit = LengthUnit::Metres;
    if (const auto units = args.Get("--units")) {
        const auto chosen = UnitFromSymbol(*units);
        if (!chosen) {
            std::cerr << "elemira-cli: --units must be m, mm or in, not '" << *units << "'\n";
            return 2;
        }
        unit = *chosen;
    }
    std::optional<double> boom;
    if (!CliNumber(args, "--boom", boom)) return 2;
    const std::optional<int16_t> method = ChoiceFlag(args, "--boom-method", "nbs", "dl6wu", -1);
    if (!method) return 2;
    if (*method >= 0 && !boom) {
        std::cerr << "elemira-cli: --boom-method needs --boom D, the boom diameter in metres\n";
        return 2;
    }
    CutListRequest request;
    request.unit = unit;
    if (!LengthFlag(args, "--overhang", request.overhangM) || !LengthFlag(args, "--gap", request.feedGapM)) return 2;
    if (!LoadCliContext(args, ctx, ui)) return 1;

    if (boom && *boom != 0.0) {
        if (!(*boom > 0.0)) {
            std::cerr << "elemira-cli: the boom diameter must be 0 (no boom) or more\n";
            return 1;
        }
        const int16_t rule = *method >= 0 ? *method : ctx.options.BoomCorrectionMethod;
        const BoomCorrection correction =
            ComputeBoomCorrection({static_cast<float>(*boom), ctx.design.FrequencyMHz, rule});
        if (!correction.ok) {
            std::cerr << "elemira-cli: " << correction.message << '\n';
            return 1;
        }
        request.boomDiameterM = correction.BoomDiameter;
        request.boomCorrectionM = correction.addedLengthM;
        request.boomMethod = rule == 1 ? "GE3SEK/DL6WU" : "NBS";
    }

    const CutList list = MakeCutList(ctx.design, request);
    if (!list.status) {
        std::cerr << "elemira-cli: " << list.status.message << '\n';
        return 1;
    }
    if (const auto csv = args.Get("--csv")) {
        if (!WriteTextFile(*csv, CutListCsv(list, ctx.design.Title))) {
            std::cerr << "elemira-cli: the file " << *csv << " could not be written\n";
            return 1;
        }
    }
    if (args.Has("--json")) {
        PrintJson(list);
        return 0;
    }
    for (const std::string& line : CutListLines(list, ctx.design.Title, ctx.design.FrequencyMHz))
        std::cout << line << '\n';
    return 0;
}

const CliRegistration reg{{"cutlist",
                           "cutlist DESIGN [--units m|mm|in] [--boom D --boom-method nbs|dl6wu] [--overhang M] "
                           "[--gap M] [--json|--csv FILE]  lengths to cut, drilling positions and material",
                           RunCutList,
                           WithCommonOptions({"--units", "--boom", "--boom-method", "--overhang", "--gap", "--csv"}),
                           {"--json"}}};

}  // namespace
}  // namespace elemira::cli
