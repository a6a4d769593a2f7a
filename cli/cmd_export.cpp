// elemira-cli export DESIGN --format maa|nec|yagiuda -o FILE [--from F --to F]:
// File, Export As without the window. The file is written under exactly the
// name given. The NEC-2 deck is the basic NEC-2 run's (the options'
// segments, conductor and plane); with --from and --to its FR card, and the
// yagiuda file's range, sweep that range in 50 steps.
#include <iostream>
#include <optional>

#include "app/export_as_command.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"

namespace elemira::cli {
namespace {

// --from and --to together, as numbers; nothing when neither is given.
// False after a usage message.
bool RangeFlags(const CliArgs& args, DesignFormat format, std::optional<ExportRange>& range) {
    std::optional<double> from, to;
    if (!CliNumber(args, "--from", from) || !CliNumber(args, "--to", to)) return false;
    if (from.has_value() != to.has_value()) {
        std::cerr << "elemira-cli: --from and --to go together\n";
        return false;
    }
    if (!from) return true;
    if (format == DesignFormat::Maa) {
        std::cerr << "elemira-cli: a MMANA-GAL file holds one frequency; --from and --to are for nec and yagiuda\n";
        return false;
    }
    range = ExportRange{static_cast<float>(*from), static_cast<float>(*to)};
    return true;
}

int RunExport(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    CliArgs rest;
    const std::optional<std::string> output = OutputFile(args, rest);
    if (!output || output->empty()) {
        std::cerr << "elemira-cli: export needs the file to write: -o FILE\n";
        return 2;
    }
    const auto key = args.Get("--format");
    const std::optional<DesignFormat> format = key ? FormatFromKey(*key) : std::nullopt;
    if (!format) {
        std::cerr << "elemira-cli: export needs --format maa, nec or yagiuda" << (key ? ", not '" + *key + "'" : "")
                  << '\n';
        return 2;
    }
    if (rest.positional.size() > 1) {
        std::cerr << "elemira-cli: export takes one design\n";
        return 2;
    }
    std::optional<ExportRange> range;
    if (!RangeFlags(args, *format, range)) return 2;
    if (!LoadCliContext(rest, ctx, ui)) return ui.usageError ? 2 : 1;

    const RunResult written = ExportDesignFile(ctx, *format, *output, range);
    if (!written) {
        std::cerr << "elemira-cli: " << written.message << '\n';
        return 1;
    }
    if (args.Has("--json")) {
        JsonWriter json;
        json.BeginObject().Key("file").String(*output).Key("format").String(FormatKey(*format)).EndObject();
        std::cout << json.Text() << '\n';
    } else {
        std::cout << *output << '\n';
    }
    return 0;
}

const CliRegistration reg{{"export",
                           "export DESIGN --format maa|nec|yagiuda -o FILE [--from F --to F] [--segments N] "
                           "[--conductor NAME] [--json]  the design as a MMANA-GAL file, NEC-2 deck or yagiuda "
                           "input file",
                           RunExport, WithCommonOptions({"--format", "--output", "--from", "--to"}), {"--json"}}};

}  // namespace
}  // namespace elemira::cli
