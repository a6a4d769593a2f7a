// elemira-cli import FILE [--format maa|nec|yagiuda] -o OUT.yag [--json]:
// File, Import without the window. A MMANA-GAL file, a NEC-2 deck or a
// yagiuda input file read as a design (the format from --format, else the
// extension, else the content) and saved as a design file as File, Save As
// saves it. A file refused exits 1 with the line and the reason.
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>

#include "app/design_commands.h"
#include "app/import_command.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_design_json.h"
#include "core/design_state.h"
#include "core/number_text.h"

namespace elemira::cli {
namespace {

void PrintJson(const ImportedFile& imported, const Design& d) {
    JsonWriter json;
    json.BeginObject()
        .Key("format").String(FormatKey(imported.format))
        .Key("elements").Integer(d.ElementCount)
        .Key("frequency").Number(d.FrequencyMHz)
        .Key("notes").BeginArray();
    for (const std::string& note : imported.result.notes) json.String(note);
    json.EndArray().Key("file").String(d.FilePath).Key("design");
    WriteDesignJson(json, d);
    json.EndObject();
    std::cout << json.Text() << '\n';
}

void PrintText(const ImportedFile& imported, const Design& d, const std::string& from) {
    std::cout << "Imported " << d.ElementCount << " elements at" << NumberText(d.FrequencyMHz) << " MHz from the "
              << FormatName(imported.format) << " " << from << '\n';
    for (const std::string& note : imported.result.notes) std::cout << "Not kept: " << note << '\n';
    std::cout << d.FilePath << '\n';
}

int RunImport(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    CliArgs rest;
    const std::optional<std::string> output = OutputFile(args, rest);
    if (!output || output->empty()) {
        std::cerr << "elemira-cli: import needs the design file to write: -o OUT.yag\n";
        return 2;
    }
    if (rest.positional.size() != 1) {
        std::cerr << "elemira-cli: import takes one file to import\n";
        return 2;
    }
    std::optional<DesignFormat> format;
    if (const auto key = args.Get("--format")) {
        format = FormatFromKey(*key);
        if (!format) {
            std::cerr << "elemira-cli: --format must be maa, nec or yagiuda, not '" << *key << "'\n";
            return 2;
        }
    }
    const std::string& from = rest.positional[0];
    const ImportedFile imported = ImportDesignFile(from, format);
    if (!imported.result.Ok()) {
        std::cerr << "elemira-cli: " << ImportRefusalText(from, *imported.result.refusal) << '\n';
        return 1;
    }
    ctx.design = StartUpDesign();
    AdoptImportedDesign(ctx, imported, from);

    // The window's save dialog answers with a full path, which the FILE line shows.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(*output, ec);
    ui.fileAnswers = {ec ? *output : absolute.lexically_normal().string()};
    SaveDesignAs(ctx, ui);
    if (ui.failed || ctx.design.Unsaved) return 1;

    if (args.Has("--json"))
        PrintJson(imported, ctx.design);
    else
        PrintText(imported, ctx.design, from);
    return 0;
}

const CliRegistration reg{{"import",
                           "import FILE [--format maa|nec|yagiuda] -o OUT.yag [--json]  a MMANA-GAL file, NEC-2 deck "
                           "or yagiuda input file read as a design and saved",
                           RunImport, {"--format", "--output"}, {"--json"}}};

}  // namespace
}  // namespace elemira::cli
