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
#include "core/text_reader.h"

namespace elemira::cli {
namespace {

// --json: the rows of the CSV just written, read back, as numbers; the
// file stays the record, the JSON is what a script reads.
bool PrintRowsAsJson(const std::string& path) {
    const auto text = ReadWholeFile(path);
    if (!text) return false;
    JsonWriter json;
    json.BeginObject().Key("file").String(path).Key("runs").BeginArray();
    bool header = true;
    for (std::size_t at = 0; at < text->size();) {
        std::size_t end = text->find('\n', at);
        if (end == std::string::npos) end = text->size();
        const std::string line = text->substr(at, end - at);
        at = end + 1;
        if (header || line.find(',') == std::string::npos) {
            header = false;
            continue;
        }
        double v[5] = {};
        const char* p = line.c_str();
        for (double& value : v) {
            char* next = nullptr;
            value = std::strtod(p, &next);
            p = *next == ',' ? next + 1 : next;
        }
        json.BeginObject().Key("segments").Integer(static_cast<long long>(v[0]));
        json.Key("gain").Number(static_cast<float>(v[1])).Key("fb").Number(static_cast<float>(v[2]));
        json.Key("r").Number(static_cast<float>(v[3])).Key("x").Number(static_cast<float>(v[4])).EndObject();
    }
    json.EndArray().EndObject();
    std::cout << json.Text() << '\n';
    return true;
}

int RunConvergence(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    CliArgs rest;
    const std::optional<std::string> output = OutputFile(args, rest);
    if (!output || output->empty()) {
        std::cerr << "elemira-cli convergence: name the CSV file with -o FILE\n";
        return 2;
    }
    if (!LoadCliContext(rest, ctx, ui)) return 1;
    if (!ConvergenceTestToFile(ctx, ui, *output)) return 1;
    if (ui.failed) return 1;
    if (args.Has("--json") && !PrintRowsAsJson(*output)) {
        std::cerr << "elemira-cli: cannot read back '" << *output << "'\n";
        return 1;
    }
    return 0;
}

const CliRegistration reg{{"convergence",
                           "convergence DESIGN -o FILE [--gain dbd|dbi] [--segments N] [--conductor NAME] [--json]  "
                           "NEC-2 results at 5..33 segments per element to CSV",
                           RunConvergence, WithCommonOptions({"--output"}), {"--json"}}};

}  // namespace
}  // namespace elemira::cli
