// elemira-cli show DESIGN.yag [--json] [--png FILE]: the design as the main
// window shows it, or as JSON; with --png also the antenna drawn to scale.
#include <iostream>

#include "cli/cli_antenna_picture.h"
#include "cli/cli_command.h"
#include "cli/cli_common.h"
#include "cli/cli_design_json.h"
#include "app/main_window_texts.h"
#include "cli/cli_window_text.h"

namespace elemira::cli {
namespace {

void PrintText(const AppContext& ctx) {
    MainWindowTexts texts;
    BuildMainWindowTexts(ctx, texts);
    std::cout << "Title: " << texts.title << '\n'
              << "Source: " << texts.source << '\n'
              << texts.fileLine << '\n'
              << texts.lastSavedLine << '\n'
              << "Comments: " << texts.comments << '\n'
              << "Frequency:" << texts.frequency << ' ' << texts.mhz << '\n';
    PrintElementTable(ctx.design, texts, std::cout);
    PrintResultLines(texts, std::cout);
    PrintIfAny(texts.boom, std::cout);
    PrintIfAny(texts.match, std::cout);
}

void PrintJson(const AppContext& ctx) {
    JsonWriter json;
    WriteDesignJson(json, ctx.design);
    std::cout << json.Text() << '\n';
}

int RunShow(const CliArgs& args, AppContext& ctx, CliUi& ui) {
    if (!LoadCliContext(args, ctx, ui)) return 1;
    if (args.Has("--json"))
        PrintJson(ctx);
    else
        PrintText(ctx);
    // The design is printed even when its picture cannot be drawn; the run
    // then ends with 1.
    if (const auto png = args.Get("--png")) {
        const RunResult saved = SaveAntennaPicture(ctx.design, *png);
        if (!saved) {
            std::cerr << saved.message << '\n';
            return 1;
        }
    }
    return 0;
}

const CliRegistration reg{{"show",
                           "show DESIGN.yag [--json] [--png FILE] print the design as the main window shows it; "
                           "--png draws the antenna to scale",
                           RunShow, WithCommonOptions({"--png"}), {"--json"}}};

}  // namespace
}  // namespace elemira::cli
