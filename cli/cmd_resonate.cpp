// elemira-cli resonate DESIGN --reactance X: Calculate, Auto Optimise,
// Resonate without the prompt: the driven element's length moved in 1 mm
// steps until the input reactance comes as close as it can to X ohms. In
// the JSON, initial and final are the search's figure of merit,
// 10000 - |reactance - X|.
#include <cmath>
#include <iostream>
#include <optional>

#include "app/resonate.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_search_output.h"
#include "core/number_text.h"
#include "core/text_reader.h"

namespace elemira::cli {
namespace {

int Usage(const std::string& text) {
    std::cerr << "elemira-cli resonate: " << text << '\n';
    return 2;
}

int RunResonate(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    CliArgs rest;
    const std::optional<std::string> output = OutputFile(args, rest);
    for (const std::string& word : args.positional)
        if (word == "-o" && !output) return Usage("-o needs a file name");
    const auto typed = args.Get("--reactance");
    if (!typed) return Usage("give the reactance wanted with --reactance X (ohms)");
    // The whole text must be one number: "10,4" is not 10 ohms.
    std::optional<double> value;
    if (!CliNumber(args, "--reactance", value)) return 2;
    if (!(std::fabs(*value) <= 1e30))
        return Usage("--reactance takes a number of ohms, not '" + *typed + "'");
    const double wanted = *value;

    if (!LoadCliContext(rest, ctx, ui)) return 1;
    ui.messagesAreFailures = false;
    const float start = ctx.design.ElementLength[2];
    const SearchRecord record = ResonateDriven(ctx, ui, static_cast<float>(wanted));
    if (!record.initialValue) return 1;
    if (output && !WriteOutputDesign(*output, ctx)) return 1;
    if (args.Has("--json")) {
        std::cout << SearchRecordJson(record, ctx.design, output) << '\n';
    } else {
        std::cout << "Driven element length " << TrimmedNumberText(start) << " m now "
                  << TrimmedNumberText(ctx.design.ElementLength[2]) << " m\n"
                  << SearchRecordText(record, ctx);
    }
    // Ended on a failed trial, at the step limit short of the reactance
    // wanted, or without its closing calculation: the design written (if
    // asked for) is said to be the best found, and the run fails.
    if (!SearchReachedItsEnd(record)) return SearchEndedEarly("resonate", record, output);
    return 0;
}

const CliRegistration reg{{"resonate",
                           "resonate DESIGN --reactance X [--engine classic|nec2] [-o OUT.yag] [--json]  "
                           "Resonate: the driven element's length for an input reactance of X ohms",
                           RunResonate, WithCommonOptions({"--reactance", "--output"}), {"--json"}}};

}  // namespace
}  // namespace elemira::cli
