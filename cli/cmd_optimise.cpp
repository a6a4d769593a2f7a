// elemira-cli optimise DESIGN --for gain|fb|sidelobes: Calculate, Auto
// Optimise, Gain / Front to Back / Pattern without the window. The flags
// answer the AutoForm; those left out take its presets (element 3, or the
// driven element of a two-element design; length; E plane; largest
// sidelobe). The --engine flag chooses the engine of every calculation, the
// trials' included.
#include <iostream>
#include <optional>

#include "app/optimisers.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_search_output.h"
#include "core/number_text.h"
#include "core/text_reader.h"

namespace elemira::cli {
namespace {

int Usage(const std::string& text) {
    std::cerr << "elemira-cli optimise: " << text << '\n';
    return 2;
}

int RunOptimise(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    CliArgs rest;
    const std::optional<std::string> output = OutputFile(args, rest);
    for (const std::string& word : args.positional)
        if (word == "-o" && !output) return Usage("-o needs a file name");

    const auto target = args.Get("--for");
    OptimiseTarget what;
    if (!target) return Usage("say what to optimise with --for gain|fb|sidelobes");
    if (*target == "gain")
        what = OptimiseTarget::Gain;
    else if (*target == "fb")
        what = OptimiseTarget::FrontToBack;
    else if (*target == "sidelobes")
        what = OptimiseTarget::Sidelobes;
    else
        return Usage("--for takes gain, fb or sidelobes, not '" + *target + "'");

    if (!LoadCliContext(rest, ctx, ui)) return 1;

    // The dialog's presets, then the flags over them.
    const AutoFormSetup setup = AutoFormSetupFor(what, ctx.design.ElementCount);
    AutoFormChoice choice;
    choice.entry = setup.selectedEntry;
    choice.varySpacing = false;
    choice.hPlane = false;
    choice.averageSidelobe = false;
    if (const auto element = args.Get("--element")) {
        // The whole text one whole number: "3,4" is not element 3.
        TextReader reader(*element);
        int n = 0;
        double extra = 0.0;
        if (!reader.ReadInt(n) || n < 1 || reader.ReadDouble(extra) || element->find(',') != std::string::npos)
            return Usage("--element takes an element number from 1, not '" + *element + "'");
        choice.entry = n - 1;
    }
    if (const auto vary = args.Get("--vary")) {
        if (*vary != "length" && *vary != "spacing")
            return Usage("--vary takes length or spacing, not '" + *vary + "'");
        choice.varySpacing = *vary == "spacing";
    }
    if (const auto plane = args.Get("--plane")) {
        if (*plane != "e" && *plane != "h") return Usage("--plane takes e or h, not '" + *plane + "'");
        choice.hPlane = *plane == "h";
    }
    if (const auto metric = args.Get("--metric")) {
        if (*metric != "largest" && *metric != "average")
            return Usage("--metric takes largest or average, not '" + *metric + "'");
        choice.averageSidelobe = *metric == "average";
    }

    // Messages of the run go to stderr; whether the run failed is read from
    // its outcome, not from them.
    ui.messagesAreFailures = false;
    const bool known = choice.entry >= 0 && choice.entry < ctx.design.ElementCount && choice.entry < kMaxElements;
    const float start = known ? VariedValue(ctx.design, ChosenVariable(choice)) : 0.0f;
    const OptimiseOutcome outcome = RunOptimiser(ctx, ui, what, choice);
    if (!outcome.ran || !outcome.record.initialValue) return 1;
    // A search that ended early still leaves the best design found: it is
    // written when asked for, and the run says so and fails.
    if (output && !WriteOutputDesign(*output, ctx)) return 1;
    if (args.Has("--json")) {
        std::cout << SearchRecordJson(outcome.record, ctx.design, output) << '\n';
    } else {
        const bool spacing = outcome.variable.dimension == VariedDimension::Spacing;
        std::cout << outcome.closingMessage << '\n'
                  << "Element " << outcome.variable.element << (spacing ? " spacing " : " length ")
                  << TrimmedNumberText(start) << " m now " << TrimmedNumberText(outcome.record.finalX) << " m\n"
                  << SearchRecordText(outcome.record, ctx);
    }
    if (!SearchReachedItsEnd(outcome.record)) return SearchEndedEarly("optimise", outcome.record, output);
    return 0;
}

const CliRegistration reg{{"optimise",
                           "optimise DESIGN --for gain|fb|sidelobes [--element N] [--vary length|spacing] "
                           "[--plane e|h] [--metric largest|average] [--engine classic|nec2] [-o OUT.yag] [--json]  "
                           "Auto Optimise: one element's length or spacing in 1 mm steps",
                           RunOptimise,
                           WithCommonOptions({"--for", "--element", "--vary", "--plane", "--metric", "--output"}), {"--json"}}};

}  // namespace
}  // namespace elemira::cli
