// elemira-cli convergence DESIGN -o FILE: the Toolbox's convergence test,
// fifteen NEC-2 runs from 5 to 33 segments per element written to a CSV file
// ("No Seg, Gain, F/B, ZR, ZI").
#include <iostream>
#include <optional>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "nec/convergence.h"

namespace elemira::cli {
namespace {

// The output file from "-o FILE" (a single-dash word the parser leaves among
// the positional ones) or "--output FILE"; the design stays positional[0].
std::optional<std::string> OutputFile(const CliArgs& args, CliArgs& rest) {
    std::optional<std::string> output = args.Get("--output");
    rest = args;
    rest.positional.clear();
    for (std::size_t i = 0; i < args.positional.size(); ++i) {
        if (args.positional[i] == "-o") {
            if (i + 1 >= args.positional.size()) return std::nullopt;
            output = args.positional[++i];
        } else {
            rest.positional.push_back(args.positional[i]);
        }
    }
    return output;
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
    return ui.failed ? 1 : 0;
}

const CliRegistration reg{{"convergence",
                           "convergence DESIGN -o FILE [--gain dbd|dbi] [--segments N] [--conductor NAME]  "
                           "NEC-2 results at 5..33 segments per element to CSV",
                           RunConvergence, WithCommonOptions({"--output"})}};

}  // namespace
}  // namespace elemira::cli
