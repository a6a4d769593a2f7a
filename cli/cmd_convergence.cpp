// elemira-cli convergence DESIGN -o FILE: the Toolbox's convergence test,
// fifteen NEC-2 runs from 5 to 33 segments per element written to a CSV file
// ("No Seg, Gain, F/B, ZR, ZI").
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "app/convergence.h"
#include "core/number_text.h"

namespace elemira::cli {
namespace {

// --json: the runs as numbers, each as the CSV file shows it (the file
// stays the record; the JSON is what a script reads).
void PrintRowsAsJson(const std::string& path, const std::vector<ConvergenceRow>& rows) {
    const auto shown = [](float value) { return static_cast<float>(std::strtod(TrimmedNumberText(value).c_str(), nullptr)); };
    JsonWriter json;
    json.BeginObject().Key("file").String(path).Key("runs").BeginArray();
    for (const ConvergenceRow& row : rows) {
        json.BeginObject().Key("segments").Integer(row.segments);
        json.Key("gain").Number(shown(row.gain)).Key("fb").Number(shown(row.fb));
        json.Key("r").Number(shown(row.r)).Key("x").Number(shown(row.x)).EndObject();
    }
    json.EndArray().EndObject();
    std::cout << json.Text() << '\n';
}

int RunConvergence(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    CliArgs rest;
    const std::optional<std::string> output = OutputFile(args, rest);
    if (!output || output->empty()) {
        std::cerr << "elemira-cli convergence: name the CSV file with -o FILE\n";
        return 2;
    }
    if (!LoadCliContext(rest, ctx, ui)) return 1;
    std::vector<ConvergenceRow> rows;
    if (!ConvergenceTestToFile(ctx, ui, *output, &rows)) return 1;
    if (ui.failed) return 1;
    if (args.Has("--json")) PrintRowsAsJson(*output, rows);
    return 0;
}

const CliRegistration reg{{"convergence",
                           "convergence DESIGN -o FILE [--gain dbd|dbi] [--segments N] [--conductor NAME] [--json]  "
                           "NEC-2 results at 5..33 segments per element to CSV",
                           RunConvergence, WithCommonOptions({"--output"}), {"--json"}}};

}  // namespace
}  // namespace elemira::cli
