// elemira-cli convergence DESIGN -o FILE: the Toolbox's convergence test,
// fifteen NEC-2 runs from 5 to 33 segments per element written to a CSV file
// ("No Seg, Gain, F/B, ZR, ZI").
#include <iostream>
#include <optional>

#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "app/convergence.h"

namespace elemira::cli {
namespace {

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
                           RunConvergence, WithCommonOptions({"--output"}), {}}};

}  // namespace
}  // namespace elemira::cli
